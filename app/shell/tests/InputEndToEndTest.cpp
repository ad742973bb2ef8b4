// What the user did, and only that, reaches the tools: a quick click counts, a press on a menu
// or on a window over the view does not, and keys typed into a panel field stay in the field.

#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/core/Identifiers.h"
#include "app/language/LanguageEntries.h"
#include "support/Wait.h"

// After Qt: Xlib defines names Qt uses.
#include <X11/Xlib.h>

namespace orv::test {
namespace {

// The ground in the lowest part of the view.
constexpr int kGroundY = 730;
// The whole tree under "Objekte", each heading down to the linden opened.
const std::vector<TreeClick> kWholeTree = {{3, 3, 2}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {7, 7, 2}, {8, 8}};

// The open popup menu's place on the screen.
bool PopupGeometry(int& x, int& y, int& width, int& height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.override_redirect &&
                a.width > 1 && a.height > 1 && (!found || a.width * a.height > width * height)) {
                x = a.x, y = a.y, width = a.width, height = a.height;
                found = true;
            }
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

class InputEndToEnd : public WorldEndToEnd {
protected:
    void ChooseTool(const std::vector<TreeClick>& path) { ASSERT_TRUE(editor->ChooseTool(0, 0, path)) << Trace(); }
    std::string TraceSince(std::size_t mark) const { return Trace().substr(mark); }

    // Opens the edit menu, the menu bar's second title; where its second item, redo, is on the
    // screen: with nothing to redo, a click there only meets the menu.
    testing::AssertionResult OpenEditMenu(int& itemX, int& itemY) {
        Xdotool("mousemove --window " + std::to_string(main) + " 75 10 click 1");
        int left = 0, top = 0, width = 0, height = 0;
        if (!WaitUntil([&] { return PopupGeometry(left, top, width, height) && left > 30; }))
            return testing::AssertionFailure() << "the edit menu did not open: " << left << " " << top << " " << width
                                               << " " << height;
        itemX = left + width / 2;
        itemY = top + 38;
        return testing::AssertionSuccess();
    }

    // Turns the view down in look mode, a step at a time, until a press at (px, py) meets the
    // ground and makes a stroke.
    testing::AssertionResult LookDownUntilGroundAt(int px, int py) {
        for (int step = 0; step < 10; ++step) {
            const std::size_t mark = editor->TraceMark();
            if (testing::AssertionResult pressed = PressInView(*editor, px, py); !pressed) return pressed;
            if (editor->WaitForTraceAfter(mark, "stroke ", 1000)) return testing::AssertionSuccess();
            if (testing::AssertionResult look = PressKeys(*editor, {xkey::kLeftCtrl}); !look) return look;
            Xdotool("mousemove_relative -- 0 60");
            if (testing::AssertionResult back = PressKeys(*editor, {xkey::kLeftCtrl}); !back) return back;
        }
        return testing::AssertionFailure() << "no ground under " << px << " " << py;
    }
};

// A press and release with no time between them (a touchpad tap) raises the point; a press on a
// menu item that lies over the view raises nothing, neither while held nor once the menu is gone.
TEST_F(InputEndToEnd, AQuickClickActsAndAPressOnAMenuOverTheViewDoesNot) {
    ASSERT_TRUE(Start());
    ChooseTool({{app::tool::kTerrain, app::tool::kTerrain}});
    std::size_t mark = editor->TraceMark();
    Xdotool("mousemove 250 " + std::to_string(kGroundY) + " click 1");
    EXPECT_TRUE(editor->WaitForTraceAfter(mark, "stroke raise point", kStepTimeoutMs)) << TraceSince(mark);

    // The edit menu: its last item lies over the top of the view.
    int px = 0, py = 0;
    ASSERT_TRUE(OpenEditMenu(px, py));
    Xdotool("key Escape");
    ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs, false));
    // The view starts looking over the ground to the horizon: turned down in look mode until the
    // ground lies under that item, a press there makes a stroke.
    ASSERT_TRUE(LookDownUntilGroundAt(px, py)) << Trace();

    mark = editor->TraceMark();
    ASSERT_TRUE(OpenEditMenu(px, py));
    Xdotool("mousemove " + std::to_string(px) + " " + std::to_string(py));
    ASSERT_TRUE(SendInput(*editor, "mousedown 1", 0, 1));
    ASSERT_TRUE(SendInput(*editor, "mouseup 1", 0, 0));
    Xdotool("key Escape");
    ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs, false));
    // The same press on the bare view is the one stroke.
    ASSERT_TRUE(PressInView(*editor, px, py));
    EXPECT_TRUE(editor->WaitForTraceAfter(mark, "stroke ", kStepTimeoutMs));
    EXPECT_EQ(Count(TraceSince(mark), "stroke "), 1u) << TraceSince(mark);
}

// The click on the controls window's button, which closes it over the view, is not a press of
// the placement tool in the first frame back.
TEST_F(InputEndToEnd, TheClickThatClosesAWindowOverTheViewPlacesNothing) {
    ASSERT_TRUE(Start());
    ChooseTool(kWholeTree);
    const std::size_t mark = editor->TraceMark();
    // Down past the world items to the settings submenu, into it, down to the controls window.
    ASSERT_TRUE(TypeIntoFileMenu(x, main, "116 116 116 116 114 116 116 36"));
    const std::optional<XWindowId> controls =
        x.FindWindow(LanguageEntry(runtime, app::lang::kMenuControls), kStepTimeoutMs);
    ASSERT_TRUE(controls);
    ASSERT_TRUE(editor->WaitForTraceAfter(mark, "spielZustand 3", kStepTimeoutMs));
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(x.Geometry(*controls, left, top, width, height));
    Xdotool("mousemove " + std::to_string(left + 395) + " " + std::to_string(top + 630));
    Xdotool("mousedown 1");
    Xdotool("mouseup 1");
    ASSERT_TRUE(editor->WaitForTraceAfter(mark, "spielZustand 2", kStepTimeoutMs)) << TraceSince(mark);
    // The first press on the view afterwards places the one tree.
    ASSERT_TRUE(PressInView(*editor, 400, 718));
    EXPECT_TRUE(editor->WaitForTraceAfter(mark, "placed tree ", kStepTimeoutMs));
    EXPECT_EQ(Count(TraceSince(mark), "placed tree "), 1u) << TraceSince(mark);
}

// Holding A in the radius field, and Ctrl+A there, neither slide the view nor switch to look
// mode: the editor's frames see no key held until the user clicks back into the view.
TEST_F(InputEndToEnd, KeysTypedIntoAPanelFieldStayInTheField) {
    ASSERT_TRUE(Start());
    ChooseTool({{app::tool::kTerrain, app::tool::kTerrain}});
    ASSERT_TRUE(ClickAndWait(*editor, kTerrainTabX, kTerrainTabY[1], "gadget 5 change")) << Trace();
    const std::size_t mark = editor->TraceMark();
    // The radius field, the tab's first spin, found by the focus it takes when clicked.
    std::optional<std::string> field;
    for (int y = 410; y < 480 && !field; y += 6) {
        for (int fx : {960, 990}) {
            if (field) break;
            Xdotool("mousemove " + std::to_string(fx) + " " + std::to_string(y) + " click 1");
            field = editor->WaitForTraceAfter(mark, "gadget 13 focus", 300);
        }
    }
    ASSERT_TRUE(field) << TraceSince(mark);
    const std::size_t typing = editor->TraceMark();
    Xdotool("key ctrl+a 3 7");
    ASSERT_TRUE(editor->WaitForTraceAfter(typing, "gadget 13 change", kStepTimeoutMs)) << TraceSince(typing);
    // A held while the next digit goes in: the frame after that digit has seen A held.
    Xdotool("keydown 38");
    const std::size_t held = editor->TraceMark();
    Xdotool("key 8");
    ASSERT_TRUE(editor->WaitForTraceAfter(held, "gadget 13 change", kStepTimeoutMs)) << TraceSince(held);
    Xdotool("keyup 38");
    EXPECT_EQ(Count(TraceSince(typing), "held 1"), 0u) << TraceSince(typing);
    EXPECT_EQ(Count(TraceSince(typing), "held 2"), 0u) << TraceSince(typing);

    // Back in the view, A is the editor's again.
    ASSERT_TRUE(PressInView(*editor, 250, kGroundY, 3));
    ASSERT_TRUE(PressKeys(*editor, {"38"}));
}

// Keys pressed and let go with no time between them, shorter than the keyboard's polling
// period, each act once: Tab steps the speed once, F11 shows the frame rate, Left Ctrl on its
// own switches the mode.
TEST_F(InputEndToEnd, AKeyTappedWithNoDelayActsOnce) {
    ASSERT_TRUE(Start());
    std::optional<std::string> first = editor->WaitForTraceAfter(0, "toggles 250 ", kStepTimeoutMs);
    ASSERT_TRUE(first) << Trace();
    const std::string mode = first->substr(std::string("toggles 250 ").size(), 1);
    const std::string otherMode = mode == "1" ? "0" : "1";
    const std::size_t mark = editor->TraceMark();
    const struct {
        const char* keycode;
        std::string line;
    } taps[] = {{"23", "toggles 40 " + mode + " 0"},
                {"95", "toggles 40 " + mode + " 1"},
                {xkey::kLeftCtrl, "toggles 40 " + otherMode + " 1"}};
    for (const auto& tap : taps) {
        Xdotool(std::string("keydown ") + tap.keycode + " keyup " + tap.keycode);
        ASSERT_TRUE(editor->WaitForTraceAfter(mark, tap.line, kStepTimeoutMs)) << TraceSince(mark);
    }
    EXPECT_EQ(Count(TraceSince(mark), "toggles "), 3u) << TraceSince(mark);
}

}  // namespace
}  // namespace orv::test
