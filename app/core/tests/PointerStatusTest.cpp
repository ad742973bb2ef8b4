#include "app/core/PointerStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::app {
namespace {

TEST(PointerStatus, NamesTileRowAndColumnXZAndHeight) {
    struct Case {
        PointerPosition at;
        const char* text;
    };
    const Case cases[] = {
        {{3, 12, 120.46, -33.0, 12.25}, "Kachel 3, 12   x 120.5   z -33.0   H\xF6he 12.3"},
        {{0, 0, -0.04, 0.0, -1.96}, "Kachel 0, 0   x 0.0   z 0.0   H\xF6he -2.0"},
        {{127, 127, 65535.99, -65536.0, 255.0}, "Kachel 127, 127   x 65536.0   z -65536.0   H\xF6he 255.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerStatusText("Kachel", "H\xF6he", c.at), c.text);
}

// The line changes, and is told, only when its text does: the status bar is not rewritten
// every frame, and the tests see each change once.
TEST(PointerStatus, TheLineIsShownAndToldWhenItsTextChanges) {
    Milestones milestones;
    std::vector<std::string> lines;
    milestones.Listen([&](const std::string& line) { lines.push_back(line); });
    std::vector<std::string> shown;
    PointerStatusLine line(milestones, "Kachel", "H", [&](const std::string& text) { shown.push_back(text); });
    line.Show(std::nullopt);
    line.Show(PointerPosition{1, 2, 3.0, 4.0, 5.0});
    line.Show(PointerPosition{1, 2, 3.01, 4.0, 5.0});  // the same text
    line.Show(std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::string>{"Kachel 1, 2   x 3.0   z 4.0   H 5.0", ""}));
    EXPECT_EQ(lines, (std::vector<std::string>{"status Kachel 1, 2   x 3.0   z 4.0   H 5.0", "status none"}));
}

}  // namespace
}  // namespace orv::app
