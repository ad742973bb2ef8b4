#pragma once

// The user's hands on the running editor: pointer, mouse buttons and keys through xdotool,
// each step sent once the editor has seen the one before (its "held" trace lines), never after
// a pause that is hoped to be long enough.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorProcess.h"

namespace orv::test {

// X key codes (evdev + 8) for xdotool: names may press other keys too.
namespace xkey {
inline constexpr const char* kLeftCtrl = "37";
inline constexpr const char* kLeftShift = "50";
inline constexpr const char* kReturn = "36";
inline constexpr const char* kDown = "116";
inline constexpr const char* kDelete = "119";
}  // namespace xkey

// xdotool with these arguments; a failure fails the test.
void Xdotool(const std::string& arguments);

// Sends the input (xdotool arguments), then waits until the editor has seen the number of keys
// and the mouse buttons (1 left, 2 middle, 4 right) held: in the view's frames, or in a
// capture of the controls window.
testing::AssertionResult SendInput(const EditorProcess& editor, const std::string& arguments, int keys,
                                   unsigned buttons);

// A press into the 3D view as a hand makes it: the pointer to (x, y) on the screen, the
// button held until the tools of a frame have acted on it, then let go until a frame has seen
// it let go (a stroke has ended by then).
testing::AssertionResult PressInView(const EditorProcess& editor, int x, int y, int button = 1);

// The keys pressed in turn and let go in reverse order, each awaited in the editor's frames:
// one key held for a moment, or a shortcut such as Left Ctrl with Z.
testing::AssertionResult PressKeys(const EditorProcess& editor, const std::vector<std::string>& keys);

// A click at (x, y) on the screen, and the first trace line after it that starts with line.
testing::AssertionResult ClickAndWait(const EditorProcess& editor, int x, int y, const std::string& line);

// The keys (xdotool key arguments) typed into the window once the window manager has made it
// the active one, so that they reach it.
testing::AssertionResult TypeInto(const XSession& x, XWindowId window, const std::string& keys);

// The "Datei" menu opened from the window's menu bar, and the keys (xdotool key arguments)
// typed into it once it is open.
testing::AssertionResult TypeIntoFileMenu(const XSession& x, XWindowId window, const std::string& keys);

// Saves the open world through the file menu's second item; waits for the title's unsaved
// mark to go when there were unsaved changes.
testing::AssertionResult SaveFromMenu(const EditorProcess& editor, const XSession& x, XWindowId main);

}  // namespace orv::test
