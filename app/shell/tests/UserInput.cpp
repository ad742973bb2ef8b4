/*
 * Drives the editor with xdotool and checks each step against the editor's trace. Every press or
 * release waits for a "held <keys> <buttons>" line showing what the editor now sees held. A click
 * waits for a named line, and a save through the file menu waits for the title to lose its unsaved
 * mark. Each helper takes a trace mark before acting, so only lines written after the action
 * count. Failures name the xdotool command that went unanswered.
 */
#include "UserInput.h"

#include "support/PrivateDisplay.h"

namespace orv::test {
namespace {

// A nonzero exit of the command becomes a failure that names its arguments.
testing::AssertionResult Run(const std::string& arguments) {
    if (RunCommand("xdotool " + arguments) != 0) return testing::AssertionFailure() << "xdotool " << arguments;
    return testing::AssertionSuccess();
}

}  // namespace

testing::AssertionResult SendInput(const EditorProcess& editor, const std::string& arguments, int keys,
                                   unsigned buttons) {
    // The mark comes before the command, so a matching "held" line from an earlier step cannot end
    // the wait.
    const std::size_t mark = editor.TraceMark();
    if (testing::AssertionResult sent = Run(arguments); !sent) return sent;
    // For two keys down and no button this is "held 2 0".
    const std::string held = "held " + std::to_string(keys) + " " + std::to_string(buttons);
    if (!editor.WaitForTraceAfter(mark, held, kStepTimeoutMs)) {
        return testing::AssertionFailure() << "after xdotool " << arguments << " the editor never saw \"" << held
                                           << "\"";
    }
    return testing::AssertionSuccess();
}

namespace {

// The editor's mask of a mouse button.
unsigned ButtonMask(int button) { return button == 1 ? 1u : button == 2 ? 2u : 4u; }

}  // namespace

void Xdotool(const std::string& arguments) { EXPECT_TRUE(Run(arguments)); }

// The move is not confirmed by the trace; the down waits for the button's mask, so button 3 waits
// for "held 0 4", and the up waits for "held 0 0".
testing::AssertionResult PressInView(const EditorProcess& editor, int x, int y, int button) {
    if (testing::AssertionResult moved = Run("mousemove " + std::to_string(x) + " " + std::to_string(y)); !moved)
        return moved;
    const std::string b = std::to_string(button);
    if (testing::AssertionResult down = SendInput(editor, "mousedown " + b, 0, ButtonMask(button)); !down)
        return down;
    return SendInput(editor, "mouseup " + b, 0, 0);
}

// Keys go down in order and come up in reverse, with the count traced at each step: {Ctrl, Shift,
// z} expects 1, 2, 3, then 2, 1, 0. It returns at the first step the editor does not confirm.
testing::AssertionResult PressKeys(const EditorProcess& editor, const std::vector<std::string>& keys) {
    int held = 0;
    for (const std::string& key : keys) {
        if (testing::AssertionResult down = SendInput(editor, "keydown " + key, ++held, 0); !down) return down;
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (testing::AssertionResult up = SendInput(editor, "keyup " + *key, --held, 0); !up) return up;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult ClickAndWait(const EditorProcess& editor, int x, int y, const std::string& line) {
    const std::size_t mark = editor.TraceMark();
    const std::string arguments = "mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    if (testing::AssertionResult clicked = Run(arguments); !clicked) return clicked;
    if (!editor.WaitForTraceAfter(mark, line, kStepTimeoutMs))
        return testing::AssertionFailure() << "after xdotool " << arguments << " no trace \"" << line << "\"";
    return testing::AssertionSuccess();
}

// Keys typed before the window is active would go elsewhere, so it waits first.
testing::AssertionResult TypeInto(const XSession& x, XWindowId window, const std::string& keys) {
    if (!x.WaitActive(window, kStepTimeoutMs)) return testing::AssertionFailure() << "window " << window << " never active";
    return Run("key " + keys);
}

testing::AssertionResult TypeIntoFileMenu(const XSession& x, XWindowId window, const std::string& keys) {
    // Clicks at 12,10 inside the window, waits for a popup, then types with 120 ms between keys.
    if (testing::AssertionResult opened = Run("mousemove --window " + std::to_string(window) + " 12 10 click 1");
        !opened)
        return opened;
    if (!x.WaitForPopup(kStepTimeoutMs)) return testing::AssertionFailure() << "the file menu did not open";
    return Run("key --delay 120 " + keys);
}

testing::AssertionResult SaveFromMenu(const EditorProcess& editor, const XSession& x, XWindowId main) {
    const std::size_t mark = editor.TraceMark();
    // Down, Down, Return in the file menu; it succeeds only once "title saved" is traced after the
    // mark.
    const std::string down = xkey::kDown;
    if (testing::AssertionResult typed = TypeIntoFileMenu(x, main, down + " " + down + " " + xkey::kReturn); !typed)
        return typed;
    if (!editor.WaitForTraceAfter(mark, "title saved", kStepTimeoutMs))
        return testing::AssertionFailure() << "the title did not lose its unsaved mark";
    return testing::AssertionSuccess();
}

}  // namespace orv::test
