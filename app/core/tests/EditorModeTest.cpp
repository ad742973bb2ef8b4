#include "app/core/EditorMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::app {
namespace {

struct Heard {
    Heard() {
        milestones.Listen([this](const std::string& line) { lines.push_back(line); });
        mode.OnChanged([this] { changes.push_back(mode.spielZustand()); });
    }
    Milestones milestones;
    EditorMode mode{milestones};
    std::vector<std::string> lines;
    std::vector<std::int64_t> changes;
};

// A world opened behind a secondary window and released again: the listeners hear each
// change at once, the milestones only where the loop settles the mode after windows.
TEST(EditorMode, ListenersHearEveryChangeTheMilestonesOnlyTheSettledMode) {
    Heard heard;
    ASSERT_TRUE(heard.mode.FollowWindows(true));
    heard.mode.WorldOpened();
    EXPECT_TRUE(heard.mode.WorldOpen());
    EXPECT_FALSE(heard.mode.Editing()) << "the window is still open";
    ASSERT_TRUE(heard.mode.FollowWindows(true));  // unchanged, and still told
    ASSERT_TRUE(heard.mode.FollowWindows(false));
    EXPECT_TRUE(heard.mode.Editing());
    heard.mode.WorldReleased();
    heard.mode.WorldReleased();
    EXPECT_EQ(heard.changes, (std::vector<std::int64_t>{1, 3, 2, 0}));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"spielZustand 1", "spielZustand 3", "spielZustand 2"}));
}

}  // namespace
}  // namespace orv::app
