/*
 * Checks that each Milestones call becomes one fixed text line handed to every registered
 * listener, and that AppendToFile adds those lines to an existing file without replacing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/Milestones.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

// The end-to-end tests and the benchmarks wait for these lines word for word.
TEST(MilestonesTest, EachEventIsTheLineTheWaitingTestsMatch) {
    // Empty arguments keep their own forms: an empty undo name leaves a trailing space after
    // "redo", an empty panel rectangle drops the numbers, and an empty status becomes "status
    // none". Relay passes its text through unchanged.
    const std::vector<std::pair<std::function<void(const Milestones&)>, std::string>> cases = {
        {[](const Milestones& m) { m.Ready(); }, "ready"},
        {[](const Milestones& m) { m.ViewDrawn(); }, "view drawn"},
        {[](const Milestones& m) { m.ViewDrawnBehindDialog(); }, "view drawn behind a dialog"},
        {[](const Milestones& m) { m.FramesDrawn(30); }, "frames 30"},
        {[](const Milestones& m) { m.InputsHeld(2, 5u); }, "held 2 5"},
        {[](const Milestones& m) { m.WindowSized(800, 600); }, "size 800 600"},
        {[](const Milestones& m) { m.ModeChanged(-2); }, "spielZustand -2"},
        {[](const Milestones& m) { m.Gadget(41, EventKind::Change); }, "gadget 41 change"},
        {[](const Milestones& m) { m.Gadget(7, EventKind::LeftClick); }, "gadget 7 click"},
        {[](const Milestones& m) { m.Gadget(9, EventKind::GetsFocus); }, "gadget 9 focus"},
        {[](const Milestones& m) { m.ToolChosen(3); }, "tool 3"},
        {[](const Milestones& m) { m.ToolTreeShows(0); }, "tree shows 0"},
        {[](const Milestones& m) { m.BindingCaptured(12, 1030); }, "binding 12 1030"},
        {[](const Milestones& m) { m.LanguageChosen(1); }, "Sprache 1"},
        {[](const Milestones& m) { m.GraphicsStored(); }, "graphics stored"},
        {[](const Milestones& m) { m.Recovered(); }, "recovered"},
        {[](const Milestones& m) { m.TitleShows(true); }, "title unsaved"},
        {[](const Milestones& m) { m.TitleShows(false); }, "title saved"},
        {[](const Milestones& m) { m.EditItems(true, false); }, "edit items 1 0"},
        {[](const Milestones& m) { m.WorldControls(true); }, "world controls 1"},
        {[](const Milestones& m) { m.StepUndone(false, "placement"); }, "undo placement"},
        {[](const Milestones& m) { m.StepUndone(true, ""); }, "redo "},
        {[](const Milestones& m) { m.CarriedPanelShown({5, 10, 0, 200}); }, "panel carried 5 10 0 200"},
        {[](const Milestones& m) { m.CarriedPanelShown({}); }, "panel carried"},
        {[](const Milestones& m) { m.HoverReport(57); }, "hover report 57"},
        {[](const Milestones& m) { m.PointerStatus("Kachel 1 2"); }, "status Kachel 1 2"},
        {[](const Milestones& m) { m.PointerStatus(""); }, "status none"},
        {[](const Milestones& m) { m.CameraAtCentre(); }, "camera at centre"},
        {[](const Milestones& m) { m.TogglesShown(40, 1, 0); }, "toggles 40 1 0"},
        {[](const Milestones& m) { m.AutosaveBegun(4); }, "autosave begun 4"},
        {[](const Milestones& m) { m.AutosaveWritten(4); }, "autosave 4"},
        {[](const Milestones& m) { m.AutosaveFailed(5); }, "autosave failed 5"},
        {[](const Milestones& m) { m.Relay("placed tree 0 1"); }, "placed tree 0 1"},
    };
    for (const auto& [send, line] : cases) {
        // A fresh Milestones per case, so the one event must yield exactly one line.
        Milestones milestones;
        std::vector<std::string> heard;
        milestones.Listen([&](const std::string& l) { heard.push_back(l); });
        // send receives the Milestones as const, so emitting a line needs no mutable object.
        send(milestones);
        EXPECT_EQ(heard, std::vector<std::string>{line});
    }
}

// With no listener, heard() is false and events are dropped; registering any listener turns it
// true.
TEST(MilestonesTest, EveryListenerHearsEveryLineAndTheFileKeepsWhatWasThere) {
    Milestones milestones;
    EXPECT_FALSE(milestones.heard());
    milestones.Ready();  // nobody listens: nothing happens

    test::TempDir dir;
    // The file already holds a line, so the check below proves that lines are appended, not
    // written over.
    test::WriteFile(dir / "trace", "earlier run\n");
    std::vector<std::string> heard;
    // The file listener and the vector listener both receive each line, in the order the events
    // happened.
    milestones.Listen(AppendToFile((dir / "trace").string()));
    milestones.Listen([&](const std::string& line) { heard.push_back(line); });
    EXPECT_TRUE(milestones.heard());
    milestones.Ready();
    milestones.ToolChosen(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "tool 2"}));
    // Each line ends in a newline and follows directly after the earlier content.
    EXPECT_EQ(test::ReadFile(dir / "trace"), "earlier run\nready\ntool 2\n");
}

}  // namespace
}  // namespace orv::app
