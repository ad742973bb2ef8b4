// The keyboard, pointer and injection adapters against a real X server (private Xvfb).
// gtest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "input/core/InputSystem.h"
#include "input/core/KeyTable.h"
#include "input/tests/PlainXWindow.h"
#include "input/sdl/SdlJoysticks.h"
#include "input/x11/X11Devices.h"

#include "support/PrivateDisplay.h"
#include "support/Wait.h"

#include <string>

namespace orv::input {
namespace {

using test::PlainXWindow;
using orv::test::RunCommand;

// Returns RunCommand's result; the tests treat 0 as success.
int Xdotool(const std::string& args) { return RunCommand("xdotool " + args); }

std::vector<InputCode> DownKeys(x11::X11Keyboard& keyboard) {
    KeyStates keys{};
    // {-1} marks a failed read, so it never equals the empty list of a read with nothing down.
    if (!keyboard.ReadKeys(keys)) return {-1};
    std::vector<InputCode> down;
    // Scans kFirstKey through kLastKey inclusive, so the list comes out in ascending code order.
    for (InputCode c = code::kFirstKey; c <= code::kLastKey; ++c)
        if (keys[static_cast<std::size_t>(c)]) down.push_back(c);
    return down;
}

TEST(X11Keyboard, KeysPressedByKeycodeReadBackAsTheirCodes) {
    PlainXWindow window(0, 0, 200, 200);
    window.Focus();
    x11::X11Keyboard keyboard;
    keyboard.SetMainWindow(window.id());

    // Keycodes of two digits or more: xdotool reads a single digit as that key's name.
    const struct {
        int keycode;
        InputCode code;
    } cases[] = {
        {10, code::kDigit1},     {19, code::kDigit0},     {23, code::kTab},
        {24, code::kLetterA + 16},  {25, code::kLetterW},    {37, code::kLeftCtrl},   {50, code::kLeftShift},
        {62, code::kRightShift},    {64, code::kLeftAlt},    {65, code::kSpace},      {67, code::kF1},
        {95, code::kF11},           {96, code::kF12},        {90, code::kKeypad0},    {87, code::kKeypad0 + 1},
        {79, code::kKeypad0 + 7},   {63, code::kKeypadMultiply}, {104, code::kKeypadEnter},
        {105, code::kRightCtrl},    {106, code::kKeypadDivide}, {108, code::kRightAlt}, {110, code::kHome},
        {111, code::kUp},           {116, code::kDown},      {113, code::kLeft},      {114, code::kRight},
        {118, code::kInsert},       {119, code::kDelete},    {127, code::kPause},     {129, code::kKeypadComma},
        {77, code::kNumLock},       {78, code::kScrollLock},
    };
    // Nothing may be held before the cases start, or every case would read an extra code.
    ASSERT_EQ(DownKeys(keyboard), std::vector<InputCode>{});
    // Each key is released before the next is pressed, so each reading should hold exactly that
    // case's code.
    for (const auto& c : cases) {
        ASSERT_EQ(Xdotool("keydown " + std::to_string(c.keycode)), 0);
        EXPECT_EQ(DownKeys(keyboard), std::vector<InputCode>{c.code}) << "keycode " << c.keycode;
        ASSERT_EQ(Xdotool("keyup " + std::to_string(c.keycode)), 0);
    }
    EXPECT_EQ(DownKeys(keyboard), std::vector<InputCode>{});
}

TEST(X11Keyboard, LettersFollowTheActiveLayout) {
    PlainXWindow window(0, 0, 200, 200);
    window.Focus();
    x11::X11Keyboard keyboard;
    keyboard.SetMainWindow(window.id());
    constexpr int kUsYPosition = 29;
    constexpr int kUsZPosition = 52;

    ASSERT_EQ(Xdotool("keydown " + std::to_string(kUsYPosition)), 0);
    // On the US layout, keycode 29 reads as code::kLetterZ - 1.
    EXPECT_EQ(DownKeys(keyboard), std::vector<InputCode>{code::kLetterZ - 1});
    ASSERT_EQ(Xdotool("keyup " + std::to_string(kUsYPosition)), 0);

    // A new layout has come through once a key reads as that layout's letter.
    const auto comesThrough = [&](InputCode letterAtY) {
        EXPECT_EQ(Xdotool("keydown " + std::to_string(kUsYPosition)), 0);
        // Layout changes reach the reader asynchronously, so the key is polled until it reads the
        // expected letter.
        const bool read = orv::test::WaitUntil([&] { return DownKeys(keyboard) == std::vector<InputCode>{letterAtY}; });
        EXPECT_EQ(Xdotool("keyup " + std::to_string(kUsYPosition)), 0);
        return read;
    };
    ASSERT_EQ(RunCommand("setxkbmap de"), 0);
    ASSERT_TRUE(comesThrough(code::kLetterZ));
    // Under de, keycodes 29 and 52 swap their letters compared with us.
    for (auto [keycode, letter] : {std::pair{kUsYPosition, code::kLetterZ}, std::pair{kUsZPosition, code::kLetterZ - 1}}) {
        ASSERT_EQ(Xdotool("keydown " + std::to_string(keycode)), 0);
        EXPECT_EQ(DownKeys(keyboard), std::vector<InputCode>{letter}) << "keycode " << keycode;
        ASSERT_EQ(Xdotool("keyup " + std::to_string(keycode)), 0);
    }
    ASSERT_EQ(RunCommand("setxkbmap us"), 0);
    // Switching back and waiting for it leaves the US layout in place, which this file's other
    // tests rely on.
    EXPECT_TRUE(comesThrough(code::kLetterZ - 1));
}

TEST(X11Keyboard, KeysReadUpWhileAnotherWindowHasTheFocus) {
    PlainXWindow ours(0, 0, 200, 200);
    PlainXWindow other(300, 0, 200, 200);
    const Window child = ours.AddChild();
    x11::X11Keyboard keyboard;
    x11::X11Pointer pointer;
    sdl::SdlJoysticks joysticks;
    keyboard.SetMainWindow(ours.id());
    InputSystem input(keyboard, joysticks, pointer);

    ASSERT_EQ(Xdotool("keydown 38"), 0);  // A on the US layout
    // Focus on our child counts as ours, focus on the other window does not, and refocusing ours
    // restores the reading.
    for (auto [focus, expected] : {std::pair{child, 1}, std::pair{other.id(), 0}, std::pair{ours.id(), 1}}) {
        XSetInputFocus(ours.display(), focus, RevertToParent, CurrentTime);
        // The focus change must reach the server before the examination reads the keys.
        XSync(ours.display(), False);
        input.ExamineInputDevices();
        EXPECT_EQ(input.TastenEvent(code::kLetterA, InputQueryMode::Active), expected) << "focus " << focus;
    }
    ASSERT_EQ(Xdotool("keyup 38"), 0);
}

TEST(X11Pointer, ReadsPositionButtonsAndWhetherTheCursorIsInsideOurWindow) {
    PlainXWindow ours(100, 100, 300, 200);
    x11::X11Pointer pointer;
    pointer.SetMainWindow(ours.id());
    x11::XTestInjector injector;

    pointer.MoveTo(150, 120);
    PointerPosition p;
    ASSERT_TRUE(pointer.DesktopPosition(p));
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 120);
    EXPECT_TRUE(pointer.InsideMainWindow());
    // The window covers x 100 to 399 and y 100 to 299. So 400 is outside and 399,299 is its last
    // pixel.
    pointer.MoveTo(400, 120);  // one past the right edge
    EXPECT_FALSE(pointer.InsideMainWindow());
    pointer.MoveTo(399, 299);
    EXPECT_TRUE(pointer.InsideMainWindow());

    EXPECT_EQ(pointer.ButtonsHeld(), 0u);
    for (MouseButton b : {kButtonLeft, kButtonMiddle, kButtonRight}) {
        injector.Button(b, true);
        // The previous button is released before the next press, so only the current button's bit
        // is held.
        EXPECT_EQ(pointer.ButtonsHeld(), unsigned{b});
        injector.Button(b, false);
    }
    EXPECT_EQ(pointer.ButtonsHeld(), 0u);
}

TEST(XTestInjector, MovesThePointerAndReachesTheWindowAsMouseEvents) {
    PlainXWindow window(0, 0, 400, 400);
    x11::X11Pointer pointer;
    x11::XTestInjector injector;
    pointer.MoveTo(200, 200);
    // Drains the motion caused by placing the pointer, so only the injected move is inspected.
    window.Take(MotionNotify);

    injector.MoveBy(17, -9);
    PointerPosition p;
    ASSERT_TRUE(pointer.DesktopPosition(p));
    // MoveBy is relative: 200 + 17 = 217 and 200 - 9 = 191.
    EXPECT_EQ(p.x, 217);
    EXPECT_EQ(p.y, 191);
    const auto motion = window.Take(MotionNotify);
    ASSERT_FALSE(motion.empty());
    // The window sits at the origin, so its event coordinates equal desktop coordinates.
    EXPECT_EQ(motion.back().xmotion.x, 217);
    EXPECT_EQ(motion.back().xmotion.y, 191);

    injector.Button(kButtonRight, true);
    injector.Button(kButtonRight, false);
    const auto presses = window.Take(ButtonPress);
    const auto releases = window.Take(ButtonRelease);
    ASSERT_EQ(presses.size(), 1u);
    ASSERT_EQ(releases.size(), 1u);
    // kButtonRight arrives as X's Button3.
    EXPECT_EQ(presses[0].xbutton.button, static_cast<unsigned>(Button3));
}

TEST(RecentrePointer, BringsTheCursorBackFromOutsideTheMainWindow) {
    PlainXWindow window(0, 0, 640, 480);
    x11::X11Keyboard keyboard;
    x11::X11Pointer pointer;
    sdl::SdlJoysticks joysticks;
    pointer.SetMainWindow(window.id());
    InputSystem input(keyboard, joysticks, pointer);

    pointer.MoveTo(900, 700);
    input.MouseDeltaX();
    // The cursor lands at 320,240, which is half of both the 640x480 window and of 641,481 under
    // integer division.
    input.RecentrePointer(641, 481);
    PointerPosition p;
    ASSERT_TRUE(pointer.DesktopPosition(p));
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 240);
    // The jump back to the centre is not reported as mouse movement.
    EXPECT_EQ(input.MouseDeltaX(), 0);
    EXPECT_EQ(input.MouseDeltaY(), 0);
}

}  // namespace
}  // namespace orv::input
