// The ring of the terrain tools in the real editor, as a user sees it: the terrain tool chosen
// by mouse, the radius typed into its field, the pointer over flat ground, and the ring on the
// screen as large as the radius says. In both languages' windows, at scale 1 and 2.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/core/Identifiers.h"
#include "app/language/LanguageEntries.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// The main window's inner size in logical pixels: small enough to fit the screen at scale 2.
constexpr int kBreite = 620, kHoehe = 500;
// Places in logical pixels from the window's inner corner, for that size: the terrain panel's
// second tab (raise and lower), the field of its radius, and a point of the view over flat
// ground some 500 units ahead of the first camera, which looks a little upward: just above the
// strip at the view's foot where the tools do not act.
constexpr int kRaiseLowerTabX = kBreite - 198, kRaiseLowerTabY = 511 + (kHoehe - 768) / 2;
constexpr int kRadiusFieldX = kBreite - 70, kRadiusFieldY = 441 + (kHoehe - 768) / 2;
constexpr int kGroundX = (kBreite - 220) / 2, kGroundY = kHoehe - 45;

struct Window {
    const char* name;
    const char* languageSetting;  // the settings file's line; empty: the default, German
    const char* languageFile;
    int scale;
};

void PrintTo(const Window& window, std::ostream* out) { *out << window.name; }

// The ring's width on the screen in device pixels, left of the side panels; 0 when none shows.
int RingWidth(const QImage& shot, int left, int right) {
    int lo = right, hi = -1;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = std::max(0, left); x < std::min(right, shot.width()); ++x) {
            const QRgb c = line[x];
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) > 200) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    return hi < lo ? 0 : hi - lo + 1;
}

class BrushRingEndToEnd : public testing::TestWithParam<Window> {
protected:
    int At(int logical) const { return GetParam().scale * logical; }
    // The pointer to a place given in logical pixels from the window's inner corner.
    void MoveTo(int logicalX, int logicalY, const std::string& then = "") {
        Xdotool("mousemove " + std::to_string(left + At(logicalX)) + " " + std::to_string(top + At(logicalY)) + then);
    }
    int ViewRingWidth(const QImage& shot) const { return RingWidth(shot, left, left + At(kBreite - 220)); }

    // The radius typed into its field: a double click selects the number, each digit is a change.
    void TypeRadius(const EditorProcess& editor, int radius) {
        const std::string change = "gadget " + std::to_string(app::gadget::kRaiseLowerRadiusSpin) + " change";
        const std::size_t before = Count(ReadText(runtime.traceLog()), change);
        MoveTo(kRadiusFieldX, kRadiusFieldY, " click --repeat 2 --delay 80 1");
        const std::string digits = std::to_string(radius);
        Xdotool("type --delay 50 " + digits);
        // Changes that follow each other closely may come as one.
        ASSERT_TRUE(editor.WaitForTrace(change, kStepTimeoutMs, static_cast<int>(before + 1))) << ReadText(runtime.traceLog());
    }

    // The pointer over the ground, and the ring's width once two pictures in a row agree.
    int SteadyRingWidth(int otherThan) {
        MoveTo(kGroundX, kGroundY);
        int last = -1;
        int width = 0;
        QImage shot;
        const bool steady = x.WaitForScreen(
            [&](const QImage& image) {
                width = ViewRingWidth(image);
                const bool same = width > 0 && width != otherThan && width == last;
                last = width;
                return same;
            },
            kStepTimeoutMs, &shot);
        KeepScreenshot(shot, std::string("brush-ring-") + GetParam().name + "-" + std::to_string(width) + ".png");
        EXPECT_TRUE(steady) << "no steady ring on the screen";
        return width;
    }

    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    XSession x;
    int left = 0, top = 0;
};

INSTANTIATE_TEST_SUITE_P(Windows, BrushRingEndToEnd,
                         testing::Values(Window{"German", "", "DE.de", 1}, Window{"English", "Sprache=1\n", "EN.en", 1},
                                         Window{"GermanScale2", "", "DE.de", 2},
                                         Window{"EnglishScale2", "Sprache=1\n", "EN.en", 2}),
                         [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

TEST_P(BrushRingEndToEnd, GrowsWithTheRadiusAndGoesOverThePanel) {
    const fs::path world = WriteWorld(temp.path() / "Welt", 2);
    WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=" + std::to_string(kBreite) + "\nHoehe=" +
                                          std::to_string(kHoehe) + "\nSichtdistanz=2\n" + GetParam().languageSetting);
    std::vector<std::string> environment{"ORV_MESSAGE_ANSWER=no"};
    if (GetParam().scale != 1) environment.push_back("QT_SCALE_FACTOR=" + std::to_string(GetParam().scale));
    EditorProcess editor(runtime, {world.string()}, environment);
    ASSERT_TRUE(editor.WaitForTrace("frames 10", kStartTimeoutMs)) << ReadText(runtime.messageLog());
    const std::optional<XWindowId> main =
        x.FindWindow(LanguageEntry(runtime, app::lang::kMainWindowTitle, GetParam().languageFile), kStepTimeoutMs);
    ASSERT_TRUE(main);
    int width = 0, height = 0;
    ASSERT_TRUE(x.Geometry(*main, left, top, width, height));
    ASSERT_EQ(width, At(kBreite)) << "the window is not at the scale asked for";

    ASSERT_TRUE(editor.ChooseTool(left, top, {{app::tool::kTerrain, app::tool::kTerrain}}, kBreite, GetParam().scale))
        << ReadText(runtime.traceLog());
    ASSERT_TRUE(ClickAndWait(editor, left + At(kRaiseLowerTabX), top + At(kRaiseLowerTabY), "gadget 5 change"))
        << ReadText(runtime.traceLog());

    TypeRadius(editor, 10);
    const int small = SteadyRingWidth(0);
    // Back over the panel, the ring goes.
    MoveTo(kRadiusFieldX, kRadiusFieldY);
    EXPECT_TRUE(x.WaitForScreen([&](const QImage& image) { return ViewRingWidth(image) == 0; }, kStepTimeoutMs));
    TypeRadius(editor, 40);
    const int large = SteadyRingWidth(small);
    EXPECT_GT(small, At(10));
    // Four times the radius, seen from the same place: well over twice as wide.
    EXPECT_GT(large, 2 * small) << small << " then " << large;
    EXPECT_TRUE(ReadText(runtime.messageLog()).empty()) << ReadText(runtime.messageLog());
}

}  // namespace
}  // namespace orv::test
