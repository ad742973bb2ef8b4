#include "app/core/InputTraces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::app {
namespace {

// A test sends its next input once the editor has told that it saw this one: each line
// comes once per change, and nothing is made while nobody listens.
TEST(InputTraces, EachChangeIsToldOnce) {
    Milestones silent;
    InputTraces unheard(silent);
    EXPECT_FALSE(unheard.heard());

    Milestones milestones;
    std::vector<std::string> lines;
    milestones.Listen([&](const std::string& line) { lines.push_back(line); });
    InputTraces traces(milestones);
    traces.Held(HeldInputs{0, 0});  // as at start: nothing held
    traces.Held(HeldInputs{1, 0});
    traces.Held(HeldInputs{1, 0});
    traces.Held(std::nullopt);
    traces.Held(HeldInputs{1, 4});
    traces.Toggles(250, 0, 0);
    traces.Toggles(250, 0, 0);
    traces.Toggles(40, 0, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"held 1 0", "held 1 4", "toggles 250 0 0", "toggles 40 0 0"}));
}

}  // namespace
}  // namespace orv::app
