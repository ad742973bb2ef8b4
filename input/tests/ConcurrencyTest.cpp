// The main thread's queries, captures and rebinding beside a running polling thread. Its
// worth is in the ThreadSanitizer build, which reports any unguarded shared access.
#include "input/core/BindingCapture.h"
#include "input/core/InputPollThread.h"
#include "input/tests/ScriptedDevices.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orv::input {
namespace {

TEST(InputConcurrency, MainThreadWorkBesideThePollingThread) {
    test::ScriptedKeyboard keyboard;
    test::ScriptedJoysticks sticks(3);
    test::ScriptedPointer pointer;
    test::RecordingInjector injector;
    KeyBindings bindings;
    ResetToDefaults(bindings);
    InputSystem input(keyboard, sticks, pointer);
    input.DetectJoysticks();
    keyboard.Push({code::kLetterW, code::kTab});
    sticks.SetAxis(0, 0, 900);
    sticks.SetButton(1, 0, true);

    InputPollThread poll(input, injector);
    poll.Start(bindings);
    BindingCapture capture;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    std::int64_t seen = 0;
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        // Rebinding while the thread reads the fields.
        bindings.UmsehenX = (i % 2) ? 121 : code::kMouseX;
        bindings.UmsehenY = (i % 3) ? code::kMouseX : code::kMouseY;  // shares the X reading
        bindings.Aktion1.Code = (i % 2) ? code::kTab : code::kMouseLeft;
        bindings.TrackUmX = i % 11;
        pointer.Place(i, -i);
        seen += input.TastenEvent(code::kLetterW, InputQueryMode::Active);
        seen += input.TastenEvent(130, InputQueryMode::Value);
        seen += input.MouseDeltaX();
        BindingEdge(input, bindings.ToggleGesch, 1);
        // A capture examines on this thread too, and a joystick failing meanwhile lowers the count.
        input.ExamineInputDevices();
        CaptureReadings r;
        r.devices = input.Snapshot();
        r.joystickCount = input.JoystickCount();
        capture.SearchPass(r);
        if (i == 50) sticks.SetFailing(2, true);
    }
    poll.Stop();
    EXPECT_GT(seen, 0);
    EXPECT_EQ(input.JoystickCount(), 2);
    EXPECT_FALSE(injector.Events().empty());
}

// The polling thread latches the edges: a toggle and an action pressed and let go while the
// main thread is inside one long frame still count, once each.
TEST(InputConcurrency, PressesWithinALongFrameAreNotLost) {
    test::ScriptedKeyboard keyboard;
    test::ScriptedJoysticks sticks(0);
    test::ScriptedPointer pointer;
    test::RecordingInjector injector;
    KeyBindings bindings;
    ResetToDefaults(bindings);
    bindings.Aktion1.Code = code::kSpace;
    InputSystem input(keyboard, sticks, pointer);
    InputPollThread poll(input, injector);
    keyboard.Push({});
    poll.Start(bindings);
    keyboard.WaitUntilReplayed();
    EXPECT_EQ(BindingEdge(input, bindings.ToggleGesch, 1), 0);
    EXPECT_EQ(BindingEdge(input, bindings.Aktion1, 0), 0);

    // The long frame: the main thread is busy until two taps of each have come and gone.
    for (int tap = 0; tap < 2; ++tap) {
        keyboard.Push({code::kTab, code::kSpace});
        keyboard.Push({});
    }
    keyboard.WaitUntilReplayed();
    EXPECT_EQ(BindingEdge(input, bindings.ToggleGesch, 1), 1);
    EXPECT_EQ(BindingEdge(input, bindings.Aktion1, 0), 1);
    // The next frame: nothing new.
    EXPECT_EQ(BindingEdge(input, bindings.ToggleGesch, 1), 0);
    EXPECT_EQ(BindingEdge(input, bindings.Aktion1, 0), 0);
    poll.Stop();
}

}  // namespace
}  // namespace orv::input
