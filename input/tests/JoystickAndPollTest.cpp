// SDL virtual joysticks through the queries and the capture, and the polling thread injecting
// real pointer events on a private Xvfb.
#include <gtest/gtest.h>

#include "input/core/BindingCapture.h"
#include "input/core/InputPollThread.h"
#include "input/platform/PlatformInput.h"
#include "input/tests/PlainXWindow.h"
#include "input/sdl/SdlJoysticks.h"
#include "input/x11/X11Devices.h"

#include "support/PrivateDisplay.h"
#include "support/VirtualPads.h"
#include "support/Wait.h"

#include <atomic>

namespace orv::input {
namespace {

using orv::test::VirtualPads;
using orv::test::WaitUntil;
using test::PlainXWindow;

// Counts the keyboard's readings: one a period of the polling thread.
class CountingKeyboard : public KeyboardReader {
public:
    // The count goes up before delegating, so failed readings count as well. The held-key test
    // waits on this tally to let a set number of periods pass.
    bool ReadKeys(KeyStates& keys) override {
        ++reads;
        return inner.ReadKeys(keys);
    }
    x11::X11Keyboard inner;
    // Atomic because the polling thread increments it while the test thread reads it.
    std::atomic<int> reads{0};
};

struct Devices {
    Devices() : input(keyboard, joysticks, pointer) {}
    CountingKeyboard keyboard;
    x11::X11Pointer pointer;
    x11::XTestInjector injector;
    sdl::SdlJoysticks joysticks;
    // Declared last, so it is constructed after the devices it is handed and destroyed before
    // them.
    InputSystem input;
};

TEST(SdlJoysticks, ReadingsDriveTheQueries) {
    Devices d;
    // Error() carries the reason when SDL's joysticks cannot be used.
    ASSERT_TRUE(d.joysticks.Available()) << d.joysticks.Error();
    VirtualPads pads(2);
    // Detection runs after the virtual pads exist, so both are found.
    d.input.DetectJoysticks();
    ASSERT_EQ(d.input.JoystickCount(), 2);

    SDL_JoystickSetVirtualAxis(pads[0], 0, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualAxis(pads[0], 1, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualHat(pads[0], 0, SDL_HAT_RIGHTUP);
    SDL_JoystickSetVirtualButton(pads[0], 5, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pads[1], 4, 20000);  // 610 on our scale
    // The values set above reach the queries only through this examination.
    d.input.ExamineInputDevices();

    // Value sits 50 below the raw reading: full deflection, 1000, reads 950, and 610 reads 560.
    // Active reports -1 at an axis's maximum end and 1 at its minimum.
    const struct {
        InputCode code;
        std::int64_t active;
        std::int64_t value;
    } cases[] = {
        {121, -1, 950}, {122, 1, -950}, {123, 0, 0},    // left stick
        {127, -1, 950}, {128, 1, -950}, {129, 0, 0},    // pad: right and up, Z always 0
        {114, 1, 1},    {113, 0, 0},                    // buttons 6 and 5
        {146, -1, 560}, {145, 0, 0},                    // joystick 2 right stick Y and X
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.input.TastenEvent(c.code, InputQueryMode::Active), c.active) << c.code;
        EXPECT_EQ(d.input.TastenEvent(c.code, InputQueryMode::Value), c.value) << c.code;
    }
}

// Resting at the minimum, 0 lies halfway and reads 500. Resting at the maximum, travel down to the
// minimum is a full -1000.
TEST(SdlJoysticks, AxesCountFromWhereTheyRest) {
    const struct {
        int value;
        int rest;
        int reading;
    } cases[] = {
        {SDL_JOYSTICK_AXIS_MAX, 0, 1000},
        {SDL_JOYSTICK_AXIS_MIN, 0, -1000},
        {0, 0, 0},
        {16384, 0, 500},  // just reaches the digital threshold
        // A trigger resting at the minimum: 0 there, the whole travel up to the maximum.
        {SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MIN, 0},
        {0, SDL_JOYSTICK_AXIS_MIN, 500},
        {SDL_JOYSTICK_AXIS_MAX, SDL_JOYSTICK_AXIS_MIN, 1000},
        {SDL_JOYSTICK_AXIS_MAX, SDL_JOYSTICK_AXIS_MAX, 0},
        {SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX, -1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdl::AxisFromRest(c.value, c.rest), c.reading) << c.value << " resting at " << c.rest;
}

// SDL's game controllers rest their triggers at the minimum: at rest they are no input, and a
// capture finds the button pressed, not a trigger.
TEST(SdlJoysticks, TriggersRestingAtTheMinimumReadAsRest) {
    Devices d;
    VirtualPads pads(1, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    d.input.DetectJoysticks();
    ASSERT_EQ(d.input.JoystickCount(), 1);
    d.input.ExamineInputDevices();
    // Confirms the premise that the controller's trigger starts at the minimum. The zeros below
    // then test rest handling, not an axis left at 0.
    ASSERT_EQ(SDL_JoystickGetAxis(pads[0], 4), SDL_JOYSTICK_AXIS_MIN);
    for (InputCode trigger : {JoystickAxisCode(0, 4), JoystickAxisCode(0, 5)}) {
        EXPECT_EQ(d.input.TastenEvent(trigger, InputQueryMode::Active), 0) << trigger;
        EXPECT_EQ(d.input.TastenEvent(trigger, InputQueryMode::Value), 0) << trigger;
    }

    SDL_JoystickSetVirtualButton(pads[0], 2, SDL_PRESSED);
    BindingCapture capture;
    // With both triggers at their raw minimum, the capture must still pick the pressed button.
    EXPECT_EQ(NeueTaste(d.input, capture, false, CaptureHooks{}), JoystickButtonCode(0, 2));

    // Pulled all the way, a trigger is a full deflection.
    SDL_JoystickSetVirtualButton(pads[0], 2, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(pads[0], 5, SDL_JOYSTICK_AXIS_MAX);
    d.input.ExamineInputDevices();
    // Resting at the minimum and pulled to the maximum reads 1000, less 50 gives 950, the same as
    // a stick at full deflection.
    EXPECT_EQ(d.input.TastenEvent(JoystickAxisCode(0, 5), InputQueryMode::Value), 950);
    EXPECT_EQ(NeueTaste(d.input, capture, false, CaptureHooks{}), JoystickAxisCode(0, 5));
}

TEST(SdlJoysticks, CaptureBindsJoystickTwosRightStickY) {
    Devices d;
    VirtualPads pads(2);
    d.input.DetectJoysticks();
    d.input.ExamineInputDevices();
    // 17000 is just past 16384, the reading of 500 in the table above. So capture takes it as a
    // deliberate move.
    SDL_JoystickSetVirtualAxis(pads[1], 4, 17000);
    BindingCapture capture;
    // The code the query test reads as joystick 2's right stick Y.
    EXPECT_EQ(NeueTaste(d.input, capture, false, CaptureHooks{}), 146);
}

TEST(SdlJoysticks, ADetachedJoystickLowersJoystickCount) {
    Devices d;
    VirtualPads pads(2);
    d.input.DetectJoysticks();
    SDL_JoystickSetVirtualButton(pads[1], 0, SDL_PRESSED);
    d.input.ExamineInputDevices();
    ASSERT_EQ(d.input.TastenEvent(130, InputQueryMode::Active), 1);

    // Detaches by SDL's device index 0, the first pad; pads[1] stays attached.
    ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
    d.input.ExamineInputDevices();
    // Examination alone notices the detach, without a new DetectJoysticks.
    EXPECT_EQ(d.input.JoystickCount(), 1);
    // With one joystick counted, the held button of the former second joystick no longer reads as
    // active.
    EXPECT_EQ(d.input.TastenEvent(130, InputQueryMode::Active), 0);
    EXPECT_EQ(d.input.TastenEvent(121, InputQueryMode::Value), 0);
}

TEST(InputPollThread, LookStandInsMoveTheRealPointer) {
    Devices d;
    VirtualPads pads(1);
    d.input.DetectJoysticks();
    KeyBindings bindings;
    ResetToDefaults(bindings);
    bindings.UmsehenX = 121;  // left stick X
    bindings.UmsehenY = 128;  // pad Y
    bindings.TrackUmY = 0;
    SDL_JoystickSetVirtualAxis(pads[0], 0, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualHat(pads[0], 0, SDL_HAT_DOWN);
    d.pointer.MoveTo(100, 10);

    InputPollThread poll(d.input, d.injector);
    // Runs a single period on this thread, without starting the polling thread.
    poll.RunPeriod(bindings);
    PointerPosition p;
    ASSERT_TRUE(d.pointer.DesktopPosition(p));
    // 950 / 51 is 18 in integer division, so x goes from 100 to 118. y takes the hat's full 950,
    // from 10 to 960.
    EXPECT_EQ(p.x, 100 + 950 / 51);
    EXPECT_EQ(p.y, 10 + 950);
}

class HeldKeyTest : public testing::Test {
protected:
    // The X keycode that the keyboard test reads as code::kSpace.
    static constexpr int kSpaceKeycode = 65;
    void SetUp() override {
        window.Focus();
        d.keyboard.inner.SetMainWindow(window.id());
        d.pointer.MoveTo(200, 200);
        ResetToDefaults(bindings);
        bindings.Aktion1.Code = code::kSpace;
        // Drains button events already queued, so each test counts only the ones the polling
        // thread injects.
        window.Take(ButtonPress);
        window.Take(ButtonRelease);
    }
    // Releases space even when a test stops early, so the key is not left held on the shared
    // display.
    void TearDown() override { orv::test::RunCommand("xdotool keyup 65"); }

    PlainXWindow window{0, 0, 400, 400};
    Devices d;
    KeyBindings bindings;
};

TEST_F(HeldKeyTest, AKeyHeldOverManyPeriodsGivesOneLeftPressAndOneRelease) {
    InputPollThread poll(d.input, d.injector);
    poll.Start(bindings);
    ASSERT_EQ(orv::test::RunCommand("xdotool keydown 65"), 0);
    ASSERT_TRUE(WaitUntil([&] { return d.pointer.ButtonsHeld() == unsigned{kButtonLeft}; }));
    const int heldFrom = d.keyboard.reads;
    // A hundred more keyboard reads means a hundred more periods with the key held.
    ASSERT_TRUE(WaitUntil([&] { return d.keyboard.reads >= heldFrom + 100; }));
    EXPECT_EQ(d.pointer.ButtonsHeld(), unsigned{kButtonLeft});
    ASSERT_EQ(orv::test::RunCommand("xdotool keyup 65"), 0);
    EXPECT_TRUE(WaitUntil([&] { return d.pointer.ButtonsHeld() == 0u; }));
    poll.Stop();

    const auto presses = window.Take(ButtonPress);
    const auto releases = window.Take(ButtonRelease);
    // A single press and release across the whole hold shows the button is not pressed again each
    // period.
    ASSERT_EQ(presses.size(), 1u);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(presses[0].xbutton.button, static_cast<unsigned>(Button1));
    EXPECT_EQ(releases[0].xbutton.button, static_cast<unsigned>(Button1));
}

TEST_F(HeldKeyTest, StoppingReleasesTheButtonItPressed) {
    InputPollThread poll(d.input, d.injector);
    poll.Start(bindings);
    ASSERT_EQ(orv::test::RunCommand("xdotool keydown 65"), 0);
    ASSERT_TRUE(WaitUntil([&] { return d.pointer.ButtonsHeld() == unsigned{kButtonLeft}; }));
    // Stops while space is still down; the button pressed for it must be released by Stop itself.
    poll.Stop();
    EXPECT_EQ(d.pointer.ButtonsHeld(), 0u);
    EXPECT_EQ(window.Take(ButtonPress).size(), 1u);
    EXPECT_EQ(window.Take(ButtonRelease).size(), 1u);
}

TEST(PlatformInput, TheMainThreadReadsWhatThePollingThreadExamined) {
    PlainXWindow window(0, 0, 300, 300);
    window.Focus();
    PlatformInput platform;
    ASSERT_TRUE(platform.KeyboardAvailable());
    VirtualPads pads(1);
    EXPECT_EQ(platform.DetectJoysticks(), 1);
    platform.SetMainWindow(window.id());
    KeyBindings bindings;
    ResetToDefaults(bindings);
    platform.StartPolling(bindings);

    const auto active = [&](InputCode c) { return platform.input().TastenEvent(c, InputQueryMode::Active); };
    ASSERT_EQ(orv::test::RunCommand("xdotool keydown 23"), 0);  // Tab
    SDL_JoystickSetVirtualButton(pads[0], 11, SDL_PRESSED);
    // Polled, because the state appears only after the polling thread's next examination.
    EXPECT_TRUE(WaitUntil([&] { return active(code::kTab) == 1 && active(120) == 1; }));
    ASSERT_EQ(orv::test::RunCommand("xdotool keyup 23"), 0);
    EXPECT_TRUE(WaitUntil([&] { return active(code::kTab) == 0; }));
    platform.StopPolling();
}

}  // namespace
}  // namespace orv::input
