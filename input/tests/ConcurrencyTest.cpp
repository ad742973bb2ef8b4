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

}  // namespace
}  // namespace orv::input
