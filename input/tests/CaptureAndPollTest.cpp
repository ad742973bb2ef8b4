// The capture search and the polling thread's stand-ins, over scripted device readings.
#include "input/core/BindingCapture.h"
#include "input/core/InputPollThread.h"
#include "input/tests/ScriptedDevices.h"
#include "support/TestRules.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace orv::input {
namespace {

using test::Injected;

// Builds a reading with the given keys down and every other input at rest.
CaptureReadings Keys(std::vector<InputCode> down) {
    CaptureReadings r;
    for (InputCode c : down) r.devices.keys[static_cast<std::size_t>(c)] = true;
    return r;
}

TEST(CaptureSearch, MouseThenMotionThenWheelThenKeysThenJoysticks) {
    CaptureReadings all = Keys({});
    all.buttonsHeld = kButtonLeft | kButtonMiddle | kButtonRight;
    all.deltaX = 3;
    all.deltaY = -2;
    all.wheelNotches = 1;
    all.joystickCount = 4;
    all.devices.joysticks[0].buttons[0] = true;

    // Take away the winner one by one; the next input in the order wins.
    const struct {
        // Each strip acts on the same readings, so the steps build on one another.
        void (*strip)(CaptureReadings&);
        InputCode expected;
    } steps[] = {
        {[](CaptureReadings&) {}, code::kMouseLeft},
        {[](CaptureReadings& r) { r.buttonsHeld &= ~unsigned{kButtonLeft}; }, code::kMouseMiddle},
        {[](CaptureReadings& r) { r.buttonsHeld &= ~unsigned{kButtonMiddle}; }, code::kMouseRight},
        {[](CaptureReadings& r) { r.buttonsHeld = 0; }, code::kMouseX},
        {[](CaptureReadings& r) { r.deltaX = 0; }, code::kMouseY},
        {[](CaptureReadings& r) { r.deltaY = 0; }, code::kWheelToward},
        {[](CaptureReadings& r) { r.wheelNotches = -2; }, code::kWheelAway},
        {[](CaptureReadings& r) { r.wheelNotches = 0; }, 109},
    };
    // A fresh capture per step keeps key state from one search out of the next.
    for (const auto& step : steps) {
        step.strip(all);
        BindingCapture capture;
        EXPECT_EQ(capture.SearchPass(all), step.expected);
    }
}

TEST(CaptureSearch, KeysCountWhenLetGoAndRightAltBeatsLeftCtrl) {
    BindingCapture capture;
    // A held key yields nothing; it is taken on the pass where it reads up.
    EXPECT_EQ(capture.SearchPass(Keys({code::kLetterW})), 0);
    EXPECT_EQ(capture.SearchPass(Keys({code::kLetterW})), 0);
    EXPECT_EQ(capture.SearchPass(Keys({})), code::kLetterW);
    EXPECT_EQ(capture.SearchPass(Keys({})), 0);

    // AltGr reporting Left Ctrl and Right Alt together.
    EXPECT_EQ(capture.SearchPass(Keys({code::kLeftCtrl, code::kRightAlt, code::kPause})), 0);
    // Of the three keys let go together, Right Alt is returned rather than Left Ctrl or Pause.
    EXPECT_EQ(capture.SearchPass(Keys({})), code::kRightAlt);
    // The keys let go with it are not left over for the next capture.
    EXPECT_EQ(capture.SearchPass(Keys({})), 0);

    // A key still held when a capture ends is taken when let go during the next one.
    EXPECT_EQ(capture.SearchPass(Keys({code::kEscape})), 0);
    CaptureReadings click = Keys({code::kEscape});
    click.buttonsHeld = kButtonRight;
    // The mouse button ends this capture at once while Escape is still down.
    EXPECT_EQ(capture.SearchPass(click), code::kMouseRight);
    EXPECT_EQ(capture.SearchPass(Keys({})), code::kEscape);

    // Lower codes first among keys let go in the same pass; Right Alt sits after Return.
    EXPECT_EQ(capture.SearchPass(Keys({code::kReturn, code::kRightAlt, code::kDigit1})), 0);
    // Digit1 is taken on its release although Return and Right Alt are still held.
    EXPECT_EQ(capture.SearchPass(Keys({code::kReturn, code::kRightAlt})), code::kDigit1);
    EXPECT_EQ(capture.SearchPass(Keys({})), code::kReturn);
}

// Axes count when their magnitude reaches 500. Only joysticks below joystickCount are searched,
// and the lowest code wins. 146 is joystick 2 axis 4, 120 is joystick 1 button 11, 172 is joystick
// 4 button 0 and 192 is joystick 4 axis 8.
TEST(CaptureSearch, JoysticksByDigitalReadingWithinJoystickCount) {
    CaptureReadings r;
    r.devices.joysticks[1].axes[4] = 499;  // joystick 2, right stick Y
    r.devices.joysticks[0].axes[8] = -400;
    BindingCapture capture;
    r.joystickCount = 2;
    // 499 falls short, and -400 on joystick 1 axis 8 falls short too.
    EXPECT_EQ(capture.SearchPass(r), 0);
    r.devices.joysticks[1].axes[4] = 500;
    EXPECT_EQ(capture.SearchPass(r), 146);
    r.devices.joysticks[1].axes[4] = -500;
    // The negative side counts as well, and an axis still held is reported again.
    EXPECT_EQ(capture.SearchPass(r), 146);
    r.joystickCount = 1;
    // With the count at 1, joystick 2's held axis is not searched.
    EXPECT_EQ(capture.SearchPass(r), 0);
    r.joystickCount = 0;
    r.devices.joysticks[1].axes[4] = 0;
    r.devices.joysticks[0].buttons[11] = true;
    EXPECT_EQ(capture.SearchPass(r), 0);
    r.joystickCount = 4;
    r.devices.joysticks[3].buttons[0] = true;
    // Both 120 and 172 are down; the lower code is returned.
    EXPECT_EQ(capture.SearchPass(r), 120);
    r.devices.joysticks[0].buttons[11] = false;
    r.devices.joysticks[3].axes[8] = 1000;
    EXPECT_EQ(capture.SearchPass(r), 172);
    r.devices.joysticks[3].buttons[0] = false;
    // With the button gone, the axis at 1000 on the same joystick wins.
    EXPECT_EQ(capture.SearchPass(r), 192);
}

TEST(WheelReading, NotchesTowardTheUserArePositiveAndTakenOnce) {
    WheelReading wheel;
    // -240 is two notches toward the user, and Take returns them as +2.
    wheel.Record(-240);
    EXPECT_EQ(wheel.Take(), 2);
    EXPECT_EQ(wheel.Take(), 0);
    wheel.Record(120);
    wheel.Record(60);  // the most recent event counts; half a notch is none
    EXPECT_EQ(wheel.Take(), 0);
    wheel.Record(130);
    // 130 is a notch and a bit away, and it truncates to -1.
    EXPECT_EQ(wheel.Take(), -1);
}

// Scripted devices with hooks that append to log, so tests can compare the order of the capture's
// side effects.
struct CaptureRig {
    // No joysticks, so captures here come only from keys and the mouse.
    CaptureRig() : sticks(0), input(keyboard, sticks, pointer) {}
    test::ScriptedKeyboard keyboard;
    test::ScriptedJoysticks sticks;
    test::ScriptedPointer pointer;
    InputSystem input;
    BindingCapture capture;
    WheelReading wheel;
    std::vector<std::string> log;

    VerwalteTasteHooks Hooks() {
        VerwalteTasteHooks h;
        h.capture.renderFrame = [this] { log.push_back("render"); };
        // Draining does nothing by default; tests replace it to change the pointer between passes.
        h.capture.drainEvents = [] {};
        h.capture.wheel = &wheel;
        h.setFieldText = [this](int field, const std::string& text) {
            log.push_back("field " + std::to_string(field) + " " + text);
        };
        h.activateMainWindow = [this] { log.push_back("main"); };
        h.activateControlsWindow = [this] { log.push_back("controls"); };
        h.writeSetting = [this](std::string_view key, std::int64_t v) {
            log.push_back("write " + std::string(key) + " " + std::to_string(v));
        };
        h.prompt = "prompt";
        h.rules = &orv::test::TestRules();
        return h;
    }
};

TEST(VerwalteTaste, PromptsCapturesStoresAndShowsTheName) {
    CaptureRig rig;
    rig.pointer.Place(10, 10);
    rig.wheel.Record(-120);  // turned before the prompt: does not count
    // The keyboard readings are an idle one, W down twice, then W let go, which is when the
    // capture ends.
    rig.keyboard.Push({});
    rig.keyboard.Push({code::kLetterW});
    rig.keyboard.Push({code::kLetterW});
    rig.keyboard.Push({});
    EXPECT_EQ(VerwalteTaste(rig.input, rig.capture, false, 51, "Vorne", rig.Hooks()), code::kLetterW);
    // The written value is the captured code, followed by the field showing its name.
    const std::vector<std::string> expected{"field 51 prompt", "main", "controls", "write Vorne 33",
                                            "field 51 W"};
    EXPECT_EQ(rig.log, expected);
}

// The field text comes from KeyName over the test rules: a name, or the rules' error text. F12 is
// checked only against KeyName.
TEST(VerwalteTaste, ShowsTheRulesLibrarysNameOrItsErrorText) {
    const struct {
        InputCode pressed;
        const char* shown;
    } cases[] = {{code::kRightAlt, "Alt Rechts"}, {code::kUp, "Fehler!"}, {code::kF12, nullptr}};
    for (const auto& c : cases) {
        CaptureRig rig;
        rig.keyboard.Push({c.pressed});
        rig.keyboard.Push({});
        EXPECT_EQ(VerwalteTaste(rig.input, rig.capture, false, 69, "ToggleZeiger", rig.Hooks()), c.pressed);
        if (c.shown != nullptr) {
            EXPECT_EQ(rig.log.back(), std::string("field 69 ") + c.shown);
        }
        EXPECT_EQ(rig.log.back(), "field 69 " + KeyName(orv::test::TestRules(), c.pressed));
    }
}

TEST(VerwalteTaste, RendersWhileWaitingOnlyWhenAsked) {
    CaptureRig rig;
    rig.keyboard.Push({code::kF11});
    rig.keyboard.Push({code::kF11});
    rig.keyboard.Push({});
    EXPECT_EQ(VerwalteTaste(rig.input, rig.capture, true, 71, "ToggleFPS", rig.Hooks()), code::kF11);
    // With rendering asked for, renderFrame runs three times over F11's hold and release.
    EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "render"), 3);

    CaptureRig other;
    other.keyboard.Push({});
    VerwalteTasteHooks hooks = other.Hooks();
    // The middle button is held by the first drain, so the capture ends on the mouse without any
    // render.
    hooks.capture.drainEvents = [&other] { other.pointer.Hold(kButtonMiddle); };
    EXPECT_EQ(VerwalteTaste(other.input, other.capture, false, 65, "Aktion1", hooks), code::kMouseMiddle);
    EXPECT_EQ(std::count(other.log.begin(), other.log.end(), "render"), 0);
}

// The click on the field that starts a capture, held a while, is not the new binding: the
// button counts once it was let go and pressed again, and any other input may come first.
TEST(VerwalteTaste, TheClickThatStartsACaptureNeverEndsIt) {
    struct Case {
        const char* what;
        std::vector<unsigned> buttons;  // held at each pass; the first also when the capture starts
        std::vector<std::vector<InputCode>> keys;
        std::optional<InputCode> found;
        std::size_t passes;
    };
    const Case cases[] = {
        {"held, let go, pressed again", {kButtonLeft, kButtonLeft, 0u, kButtonLeft}, {{}}, code::kMouseLeft, 4},
        {"held, then a key let go", {kButtonLeft, kButtonLeft, kButtonLeft}, {{}, {code::kLetterW}, {}},
         code::kLetterW, 3},
        {"held, another button pressed", {kButtonLeft, kButtonLeft | kButtonRight}, {{}}, code::kMouseRight, 2},
    };
    for (const Case& k : cases) {
        CaptureRig rig;
        for (const auto& keys : k.keys) rig.keyboard.Push(keys);
        std::size_t pass = 0;
        // The button is already held when the capture starts, as the click that opened it would
        // be.
        rig.pointer.Hold(k.buttons.front());
        VerwalteTasteHooks hooks = rig.Hooks();
        // Each drain advances to the next scripted button state and stays on the last one; pass
        // counts the drains.
        hooks.capture.drainEvents = [&] { rig.pointer.Hold(k.buttons.at(std::min(pass++, k.buttons.size() - 1))); };
        EXPECT_EQ(VerwalteTaste(rig.input, rig.capture, false, 51, "Vorne", hooks), k.found) << k.what;
        // The pass count shows the capture ended exactly when the intended input appeared, not
        // earlier.
        EXPECT_EQ(pass, k.passes) << k.what;
    }
}

// Escape while a field waits leaves the binding as it was, as does declining an input that
// another action has; other keys stay bindable.
TEST(VerwalteTaste, EscapeOrADeclinedInputKeepsTheBinding) {
    const struct {
        const char* what;
        InputCode pressed;
        bool accepted;
        std::optional<InputCode> result;
        std::vector<std::string> log;
    } cases[] = {
        {"escape", code::kEscape, true, std::nullopt, {"field 51 prompt", "main", "controls", "field 51 W"}},
        {"declined", code::kLetterS, false, std::nullopt, {"field 51 prompt", "main", "controls", "field 51 W"}},
        {"accepted", code::kLetterS, true, code::kLetterS,
         {"field 51 prompt", "main", "controls", "write Vorne 29", "field 51 S"}},
    };
    for (const auto& c : cases) {
        CaptureRig rig;
        rig.keyboard.Push({c.pressed});
        rig.keyboard.Push({});
        VerwalteTasteHooks hooks = rig.Hooks();
        // The current binding is what the field shows again when no new one is stored.
        hooks.current = code::kLetterW;
        std::vector<InputCode> asked;
        // Records every input offered, so the test can check that Escape is never asked about.
        hooks.accept = [&](InputCode found) {
            asked.push_back(found);
            return c.accepted;
        };
        // Escape and a declined input both return no code and write no setting.
        EXPECT_EQ(VerwalteTaste(rig.input, rig.capture, false, 51, "Vorne", hooks), c.result) << c.what;
        EXPECT_EQ(rig.log, c.log) << c.what;
        // Escape is never offered as a binding.
        EXPECT_EQ(asked, c.pressed == code::kEscape ? std::vector<InputCode>{} : std::vector<InputCode>{c.pressed})
            << c.what;
    }
}

// The members' declaration order puts the devices, injector and bindings before input and poll,
// which are built from them.
struct PollRig {
    explicit PollRig(int joysticks = 1) : sticks(joysticks), input(keyboard, sticks, pointer), poll(input, injector) {
        input.DetectJoysticks();
        ResetToDefaults(bindings);
        // An idle keyboard reading, so the first period sees every key up.
        keyboard.Push({});
    }
    test::ScriptedKeyboard keyboard;
    test::ScriptedJoysticks sticks;
    test::ScriptedPointer pointer;
    test::RecordingInjector injector;
    KeyBindings bindings;
    InputSystem input;
    InputPollThread poll;
};

// Held mouse buttons and pointer motion alone trigger nothing under the default bindings.
TEST(PollPeriod, DefaultBindingsInjectNothing) {
    PollRig rig;
    rig.pointer.Hold(kButtonLeft | kButtonRight);
    for (int i = 0; i < 3; ++i) rig.poll.RunPeriod(rig.bindings);
    rig.pointer.Hold(0);
    rig.pointer.Place(50, 70);
    rig.poll.RunPeriod(rig.bindings);
    EXPECT_TRUE(rig.injector.Events().empty());
}

// 121 binds joystick 1 axis 0. A full deflection reads 950 after the dead zone, as the track-0
// case shows, and 40 falls inside the dead zone. The injected move is that reading scaled by
// TrackUmX.
TEST(PollPeriod, LookStandInsMoveThePointerBySensitivity) {
    const struct {
        int analog;
        std::int64_t track;
        std::int64_t expected;
    } cases[] = {{1000, 0, 950}, {1000, 5, 18}, {1000, 10, 9}, {-1000, 5, -18}, {40, 0, 0}, {1000, -1, -105}};
    for (const auto& c : cases) {
        PollRig rig;
        rig.bindings.UmsehenX = 121;
        rig.bindings.TrackUmX = c.track;
        rig.sticks.SetAxis(0, 0, c.analog);
        rig.poll.RunPeriod(rig.bindings);
        const std::vector<Injected> expected{{Injected::kMove, c.expected, 0}};
        EXPECT_EQ(rig.injector.Events(), expected) << c.analog << " at " << c.track;
    }

    // A mouse axis of the other direction is re-injected, divided.
    PollRig rig;
    // Binding the vertical look to mouse X feeds the horizontal motion out as vertical movement.
    rig.bindings.UmsehenY = code::kMouseX;
    rig.bindings.TrackUmY = 0;
    rig.pointer.Place(100, 0);
    rig.poll.RunPeriod(rig.bindings);
    rig.pointer.Place(130, 0);
    rig.poll.RunPeriod(rig.bindings);
    // The first period reads no motion; the 30-pixel move comes out unchanged at sensitivity 0.
    const std::vector<Injected> expected{{Injected::kMove, 0, 0}, {Injected::kMove, 0, 30}};
    EXPECT_EQ(rig.injector.Events(), expected);
}

TEST(LookMotion, HugeOrNegativeSensitivitiesDoNotCrash) {
    // Extreme sensitivities yield 0 rather than failing; -1 gives -105 and 0 passes the value
    // through.
    EXPECT_EQ(LookMotion(950, std::numeric_limits<std::int64_t>::max()), 0);
    EXPECT_EQ(LookMotion(950, std::numeric_limits<std::int64_t>::min()), 0);
    EXPECT_EQ(LookMotion(950, -1), -105);
    EXPECT_EQ(LookMotion(-7, 0), -7);
}

TEST(PollPeriod, ActionStandInsPressOnceAndReleaseOnce) {
    PollRig rig;
    rig.bindings.Aktion1.Code = code::kSpace;
    // 110 is joystick 1 button 1, set by SetButton(0, 1, ...).
    rig.bindings.Aktion2.Code = 110;  // joystick 1 button 2
    rig.keyboard.Push({code::kSpace});
    for (int i = 0; i < 5; ++i) rig.poll.RunPeriod(rig.bindings);
    rig.sticks.SetButton(0, 1, true);
    rig.keyboard.Push({});
    rig.poll.RunPeriod(rig.bindings);
    rig.poll.RunPeriod(rig.bindings);
    rig.sticks.SetButton(0, 1, false);
    rig.poll.RunPeriod(rig.bindings);
    // Space held over five periods presses the left button once; the joystick button then drives
    // the right button the same way.
    const std::vector<Injected> expected{{Injected::kPress, kButtonLeft, 0},
                                         {Injected::kRelease, kButtonLeft, 0},
                                         {Injected::kPress, kButtonRight, 0},
                                         {Injected::kRelease, kButtonRight, 0}};
    EXPECT_EQ(rig.injector.Events(), expected);
}

TEST(InputPollThread, StopsOnRequestAndReleasesTheButtonItHolds) {
    PollRig rig;
    rig.bindings.Aktion2.Code = code::kLetterA;
    rig.keyboard.Push({code::kLetterA});
    rig.poll.Start(rig.bindings);
    // Waits for the thread's first injection, the right-button press for A held.
    EXPECT_TRUE(orv::test::WaitUntil([&] { return !rig.injector.Events().empty(); }));
    // Stopping while A is still down must still send the release of the button the thread holds.
    rig.poll.Stop();
    const std::vector<Injected> expected{{Injected::kPress, kButtonRight, 0}, {Injected::kRelease, kButtonRight, 0}};
    EXPECT_EQ(rig.injector.Events(), expected);
}

}  // namespace
}  // namespace orv::input
