/*
 * Checks that EditStateOf derives the menu switches and the window title from the editing facts,
 * and that EditStatePresenter shows a state and tells milestones only for the parts that differ
 * from the last one.
 */
#include "app/core/EditState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::app {
namespace {

TEST(EditState, TheMenuAndTitleFollowModeToolCarryAndHistory) {
    struct Case {
        const char* name;
        EditFacts facts;
        EditState state;
    } cases[] = {
        {"no world", {mode::kNoWorld, true, false, true, true, true, "/w/Welt"}, {false, false, false, false, "Editor"}},
        {"editing, unsaved",
         {mode::kEditing, false, false, true, false, true, "/w/Welt"},
         {true, false, false, true, "*Welt - Editor"}},
        {"carrying refuses undo and redo",
         {mode::kEditing, true, true, true, true, false, "/w/Welt"},
         {false, false, true, true, "Welt - Editor"}},
        {"behind a window", {mode::kWorldDialog, true, false, true, true, true, "/w/Welt"}, {false, false, false, true, "*Welt - Editor"}},
    };
    // The title is the last part of the world path followed by the given name, with a star for
    // unsaved work, and just the bare name without a world.
    for (const Case& c : cases) EXPECT_EQ(EditStateOf(c.facts, "Editor"), c.state) << c.name;
}

TEST(EditState, ShowsAndTellsOnlyWhatChanged) {
    Milestones milestones;
    std::vector<std::string> lines;
    milestones.Listen([&](const std::string& line) { lines.push_back(line); });
    std::vector<EditState> shown;
    EditStatePresenter presenter(milestones, "Editor", [&](const EditState& state) { shown.push_back(state); });

    EditFacts facts;
    presenter.Changed(facts);
    // An identical second call shows and tells nothing.
    presenter.Changed(facts);
    EXPECT_EQ(lines, (std::vector<std::string>{"title saved"}));
    facts = {mode::kEditing, false, false, false, false, false, "/w/Welt"};
    // Opening a world changes the title text, so "title saved" is told again even though the world
    // is still saved, and the world controls switch on.
    presenter.Changed(facts);
    facts.canUndo = true;
    facts.modified = true;
    presenter.Changed(facts);
    facts.carrying = true;
    // Carrying turns both edit items off, so only that line follows; four of the five calls
    // differed and were shown.
    presenter.Changed(facts);
    EXPECT_EQ(lines, (std::vector<std::string>{"title saved", "title saved", "world controls 1", "title unsaved",
                                               "edit items 1 0", "edit items 0 0"}));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back().title, "*Welt - Editor");
}

}  // namespace
}  // namespace orv::app
