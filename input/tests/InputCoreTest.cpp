// Codes, queries, edges and mouse readings over scripted device readings.
#include "input/core/InputSystem.h"
#include "input/core/KeyBindings.h"
#include "input/core/KeyTable.h"
#include "input/tests/ScriptedDevices.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace orv::input {
namespace {

using test::ScriptedJoysticks;
using test::ScriptedKeyboard;
using test::ScriptedPointer;

struct Rig {
    explicit Rig(int joysticks = 0) : sticks(joysticks), input(keyboard, sticks, pointer) {
        input.DetectJoysticks();
    }
    ScriptedKeyboard keyboard;
    ScriptedJoysticks sticks;
    ScriptedPointer pointer;
    InputSystem input;

    std::int64_t Active(InputCode c) { return input.TastenEvent(c, InputQueryMode::Active); }
    std::int64_t Value(InputCode c) { return input.TastenEvent(c, InputQueryMode::Value); }
};

TEST(KeyTable, PositionsFollowScanCodeSetOne) {
    const struct {
        InputCode code;
        int scan;
    } cases[] = {{1, 2},     {9, 10},    {10, 11},   {37, 1},    {45, 29},   {56, 57},   {58, 157},
                 {59, 184},  {60, 59},   {69, 68},   {70, 87},   {71, 88},   {72, 82},   {73, 79},
                 {79, 71},   {81, 73},   {85, 156},  {86, 179},  {88, 55},   {89, 200},  {98, 197},
                 {100, 70},  {101, 69},  {11, 0},    {36, 0},    {0, 0},     {102, 0}};
    for (const auto& c : cases) EXPECT_EQ(ScanCodeOfKey(c.code), c.scan) << "code " << c.code;

    // Every positional key has its own scan code: a typo in the table shows up as a clash.
    std::set<int> seen;
    for (InputCode c = code::kFirstKey; c <= code::kLastKey; ++c) {
        if (IsLetterKey(c)) continue;
        EXPECT_NE(ScanCodeOfKey(c), 0) << "code " << c;
        EXPECT_TRUE(seen.insert(ScanCodeOfKey(c)).second) << "code " << c;
    }
    EXPECT_EQ(seen.size(), 101u - 26u);
}

TEST(JoystickCodes, DecodeIntoJoystickButtonAndAxis) {
    const struct {
        InputCode code;
        int joystick;
        bool button;
        int index;
    } cases[] = {{109, 0, true, 0},  {120, 0, true, 11}, {121, 0, false, 0}, {129, 0, false, 8},
                 {130, 1, true, 0},  {146, 1, false, 4}, {172, 3, true, 0},  {192, 3, false, 8}};
    for (const auto& c : cases) {
        const JoystickInput in = DecodeJoystickCode(c.code);
        EXPECT_EQ(in.joystick, c.joystick) << c.code;
        EXPECT_EQ(in.isButton, c.button) << c.code;
        EXPECT_EQ(in.index, c.index) << c.code;
        EXPECT_EQ(c.button ? JoystickButtonCode(c.joystick, c.index) : JoystickAxisCode(c.joystick, c.index), c.code);
    }
}

TEST(TastenEvent, CodesOutsideTheSchemeAndWheelReadZero) {
    Rig rig(4);
    std::vector<InputCode> all;
    for (InputCode c = code::kFirstKey; c <= code::kLastKey; ++c) all.push_back(c);
    rig.keyboard.Push(all);
    for (int j = 0; j < 4; ++j)
        for (int a = 0; a < code::kJoystickAxes; ++a) rig.sticks.SetAxis(j, a, 1000);
    rig.pointer.Hold(kButtonLeft | kButtonMiddle | kButtonRight);
    rig.input.ExamineInputDevices();

    for (InputCode c : {InputCode{0}, InputCode{-1}, InputCode{-109}, InputCode{107}, InputCode{108},
                        InputCode{193}, std::numeric_limits<InputCode>::min(), std::numeric_limits<InputCode>::max()}) {
        EXPECT_EQ(rig.Active(c), 0) << c;
        EXPECT_EQ(rig.Value(c), 0) << c;
    }
    // Other modes read nothing, even for inputs that are active.
    for (std::int64_t mode : {0, 1, 4, -2}) {
        EXPECT_EQ(rig.input.TastenEvent(code::kLetterW, static_cast<InputQueryMode>(mode)), 0);
        EXPECT_EQ(rig.input.TastenEvent(code::kMouseLeft, static_cast<InputQueryMode>(mode)), 0);
    }
    EXPECT_EQ(rig.Active(code::kLetterW), 1);
    EXPECT_EQ(rig.Value(code::kNumLock), 1);
    EXPECT_EQ(rig.Active(code::kMouseMiddle), 1);
}

TEST(TastenEvent, JoystickAxisDeadZoneAndNegatedDigitalReading) {
    const struct {
        int analog;
        std::int64_t active;
        std::int64_t value;
    } cases[] = {{1000, -1, 950}, {-1000, 1, -950}, {50, 0, 0},    {-50, 0, 0},    {51, 0, 1},
                 {-51, 0, -1},    {499, 0, 449},    {500, -1, 450}, {-499, 0, -449}, {-500, 1, -450},
                 {0, 0, 0}};
    Rig rig(2);
    rig.keyboard.Push({});
    for (const auto& c : cases) {
        rig.sticks.SetAxis(1, 4, c.analog);
        rig.input.ExamineInputDevices();
        EXPECT_EQ(rig.Active(146), c.active) << c.analog;
        EXPECT_EQ(rig.Value(146), c.value) << c.analog;
    }
}

TEST(TastenEvent, JoysticksBeyondJoystickCountReadZero) {
    Rig rig(1);
    rig.keyboard.Push({});
    rig.sticks.SetButton(0, 0, true);
    rig.input.ExamineInputDevices();
    EXPECT_EQ(rig.Active(109), 1);
    EXPECT_EQ(rig.Value(109), 1);
    for (InputCode c : {130, 146, 151, 192}) {
        EXPECT_EQ(rig.Active(c), 0) << c;
        EXPECT_EQ(rig.Value(c), 0) << c;
    }
    // Only the detected joystick is examined.
    for (int j : rig.sticks.Examined()) EXPECT_EQ(j, 0);
}

TEST(ExamineInputDevices, AFailingJoystickDropsTheHighestFromTheScan) {
    Rig rig(2);
    rig.keyboard.Push({});
    rig.sticks.SetButton(0, 2, true);
    rig.sticks.SetButton(1, 3, true);
    rig.input.ExamineInputDevices();
    ASSERT_EQ(rig.Active(111), 1);
    ASSERT_EQ(rig.Active(133), 1);

    rig.sticks.SetFailing(0, true);
    rig.input.ExamineInputDevices();
    EXPECT_EQ(rig.input.JoystickCount(), 1);
    EXPECT_EQ(rig.Active(111), 0);  // the failed joystick reads as rest
    EXPECT_EQ(rig.Active(133), 0);

    // Joystick 1 is queried again once it answers; joystick 2 stays out for the run.
    rig.sticks.SetFailing(0, false);
    rig.input.ExamineInputDevices();
    EXPECT_EQ(rig.input.JoystickCount(), 1);
    EXPECT_EQ(rig.Active(111), 1);
    EXPECT_EQ(rig.Active(133), 0);
}

TEST(ExamineInputDevices, AFailedKeyboardReadingReadsAllKeysUpUntilOneSucceeds) {
    Rig rig;
    rig.keyboard.Push({code::kLetterW});
    rig.keyboard.Push({code::kLetterW}, false);
    rig.keyboard.Push({code::kLetterW});
    const std::int64_t expected[] = {1, 0, 1};
    for (std::int64_t e : expected) {
        rig.input.ExamineInputDevices();
        EXPECT_EQ(rig.Active(code::kLetterW), e);
    }
}

TEST(MouseDelta, FirstReadingIsZeroAndReadingConsumesTheMotion) {
    Rig rig;
    rig.pointer.Place(300, 200);
    EXPECT_EQ(rig.input.MouseDeltaY(), 0);
    rig.pointer.Place(307, 190);
    EXPECT_EQ(rig.input.MouseDeltaX(), 0);  // first reading of X, taken after the move
    EXPECT_EQ(rig.input.MouseDeltaY(), -10);
    rig.pointer.Place(314, 190);
    EXPECT_EQ(rig.Active(code::kMouseX), 1);
    EXPECT_EQ(rig.Value(code::kMouseX), 0);
    rig.pointer.Place(300, 195);
    EXPECT_EQ(rig.Value(code::kMouseX), -14);
    EXPECT_EQ(rig.Value(code::kMouseY), 5);
    EXPECT_EQ(rig.Active(code::kMouseY), 0);
}

TEST(RecentrePointer, MovesOnlyARunawayCursorAndHidesTheJump) {
    Rig rig;
    rig.pointer.Place(100, 100);
    rig.input.MouseDeltaX();
    rig.input.MouseDeltaY();
    rig.pointer.Place(105, 100);
    rig.input.RecentrePointer(801, 601);
    EXPECT_TRUE(rig.pointer.Moves().empty());
    EXPECT_EQ(rig.input.MouseDeltaX(), 5);  // inside: motion left for the camera

    rig.pointer.SetInside(false);
    rig.pointer.Place(2000, -40);
    rig.input.RecentrePointer(801, 601);
    ASSERT_EQ(rig.pointer.Moves().size(), 1u);
    EXPECT_EQ(rig.pointer.Moves()[0].x, 400);
    EXPECT_EQ(rig.pointer.Moves()[0].y, 300);
    EXPECT_EQ(rig.input.MouseDeltaX(), 0);
    EXPECT_EQ(rig.input.MouseDeltaY(), 0);
}

TEST(BindingEdge, ReportsEachEdgeOnceAndFollowsBoth) {
    Rig rig;
    // Frames: up, held, held, held, up, up, held, up.
    const bool held[] = {false, true, true, true, false, false, true, false};
    const std::int64_t pressEdges[] = {0, 1, 0, 0, 0, 0, 1, 0};
    const std::int64_t releaseEdges[] = {0, 0, 0, 0, 1, 0, 0, 1};
    for (int edge : {0, 1}) {
        LatchedBinding entry;
        entry.Code = code::kTab;
        for (std::size_t f = 0; f < std::size(held); ++f) {
            rig.keyboard.Push(held[f] ? std::vector<InputCode>{code::kTab} : std::vector<InputCode>{});
            rig.input.ExamineInputDevices();
            EXPECT_EQ(BindingEdge(rig.input, entry, edge), edge == 0 ? pressEdges[f] : releaseEdges[f])
                << "edge " << edge << " frame " << f;
            EXPECT_EQ(entry.Latch, held[f] ? 1 : 0);
        }
    }
}

// Edges seen by the examinations (or, for mouse buttons, the window system's events) between
// two calls count, whatever the state at the call.
TEST(BindingEdge, TapsBetweenTwoCallsCountOnce) {
    struct Case {
        const char* what;
        std::vector<bool> examined;  // the input's state at each examination before the call
        std::int64_t press;
        std::int64_t release;
    };
    const Case cases[] = {
        {"tap", {true, false}, 1, 1},
        {"two taps", {true, false, true, false}, 1, 1},
        {"tap, then held", {true, false, true}, 1, 1},
        {"pressed and held", {true, true}, 1, 0},
        {"up throughout", {false, false}, 0, 0},
    };
    // One input of each followed kind: key, mouse button, joystick button and axis.
    const InputCode codes[] = {code::kTab, code::kMouseRight, JoystickButtonCode(1, 3), JoystickAxisCode(1, 4)};
    for (InputCode c : codes) {
        for (const Case& k : cases) {
            for (int edge : {0, 1}) {
                Rig rig(2);
                bool buttonDown = false;
                auto set = [&](bool down) {
                    rig.keyboard.Push(down && c == code::kTab ? std::vector<InputCode>{code::kTab} : std::vector<InputCode>{});
                    // The window system reports a button's changes, not its state.
                    const bool button = down && c == code::kMouseRight;
                    rig.pointer.Hold(button ? kButtonRight : 0u);
                    if (button != buttonDown) rig.input.NoteButtonEvent(kButtonRight, button, true);
                    buttonDown = button;
                    rig.sticks.SetButton(1, 3, down && c == JoystickButtonCode(1, 3));
                    rig.sticks.SetAxis(1, 4, down && c == JoystickAxisCode(1, 4) ? -700 : 0);
                    rig.input.ExamineInputDevices();
                };
                LatchedBinding entry;
                entry.Code = c;
                set(false);
                ASSERT_EQ(BindingEdge(rig.input, entry, edge), 0);
                for (bool down : k.examined) set(down);
                EXPECT_EQ(BindingEdge(rig.input, entry, edge), edge == 0 ? k.press : k.release)
                    << k.what << ", code " << c << ", edge " << edge;
                EXPECT_EQ(entry.Latch, k.examined.back() ? 1 : 0) << k.what << ", code " << c;
                // Counted once: the next call without new edges reports nothing.
                EXPECT_EQ(BindingEdge(rig.input, entry, edge), 0) << k.what << ", code " << c;
            }
        }
    }
}

TEST(BindingEdge, RebindingStartsCountingAfreshForTheNewInput) {
    Rig rig;
    LatchedBinding entry;
    entry.Code = code::kTab;
    rig.keyboard.Push({});
    rig.input.ExamineInputDevices();
    EXPECT_EQ(BindingEdge(rig.input, entry, 1), 0);
    // Space was tapped before it was bound: not an edge of the binding.
    rig.keyboard.Push({code::kSpace});
    rig.keyboard.Push({});
    rig.input.ExamineInputDevices();
    rig.input.ExamineInputDevices();
    entry.Code = code::kSpace;
    EXPECT_EQ(BindingEdge(rig.input, entry, 1), 0);
    rig.keyboard.Push({code::kSpace});
    rig.keyboard.Push({});
    rig.input.ExamineInputDevices();
    rig.input.ExamineInputDevices();
    EXPECT_EQ(BindingEdge(rig.input, entry, 1), 1);
    // Mouse axes are not followed by the examinations: compared with the latch at the call.
    entry.Code = code::kMouseX;
    rig.pointer.Place(10, 0);
    rig.input.MouseDeltaX();
    rig.pointer.Place(12, 0);
    EXPECT_EQ(BindingEdge(rig.input, entry, 0), 1);
    EXPECT_EQ(entry.Latch, 1);
}

// A modifier's release counts alone only when no other key went down while it was held: the
// pointer toggle on Left Ctrl must not act on Ctrl+Z.
TEST(BindingEdge, SoloReleaseSkipsHoldsWithAnotherKeyPressed) {
    using K = std::vector<InputCode>;
    const InputCode ctrl = code::kLeftCtrl, z = code::kLetterZ, shift = code::kLeftShift;
    struct Case {
        const char* what;
        std::vector<K> examined;  // the keys down at each examination after an idle one
        std::int64_t release;
        std::int64_t soloRelease;
    };
    const Case cases[] = {
        {"ctrl alone", {{ctrl}, {}}, 1, 1},
        {"ctrl+z", {{ctrl}, {ctrl, z}, {ctrl}, {}}, 1, 0},
        {"ctrl+shift+z", {{ctrl}, {ctrl, shift}, {ctrl, shift, z}, {}}, 1, 0},
        {"ctrl and z in one examination", {{ctrl, z}, {}}, 1, 0},
        {"z pressed and let go within the hold", {{ctrl}, {ctrl, z}, {ctrl}, {ctrl}, {}}, 1, 0},
        {"z already held before ctrl: no shortcut", {{z}, {z, ctrl}, {z}, {}}, 1, 1},
        {"z let go during the hold", {{z, ctrl}, {ctrl}, {}}, 1, 0},
        {"a chord, then ctrl alone", {{ctrl, z}, {}, {ctrl}, {}}, 1, 1},
        {"z pressed after ctrl is let go", {{ctrl}, {}, {z}, {}}, 1, 1},
        {"still held", {{ctrl}, {ctrl, z}}, 0, 0},
    };
    for (const Case& k : cases) {
        for (int edge : {kReleaseEdge, kSoloReleaseEdge}) {
            Rig rig;
            LatchedBinding entry;
            entry.Code = ctrl;
            rig.keyboard.Push({});
            rig.input.ExamineInputDevices();
            ASSERT_EQ(BindingEdge(rig.input, entry, edge), 0);
            for (const K& keys : k.examined) {
                rig.keyboard.Push(keys);
                rig.input.ExamineInputDevices();
            }
            EXPECT_EQ(BindingEdge(rig.input, entry, edge), edge == kReleaseEdge ? k.release : k.soloRelease)
                << k.what << ", edge " << edge;
        }
    }
}

// A mouse button counts for the tools only when it was pressed on the 3D view: a click into a
// menu or a dialog that lies over the view, or one that closes it, is not the view's.
TEST(MouseButtonEvents, OnlyPressesOnTheViewCountAndEveryClickActsOnce) {
    struct Step {
        bool down;
        bool onView;
    };
    struct Case {
        const char* what;
        std::vector<Step> events;  // between two frames
        unsigned heldAtFrame;      // the buttons' state when the frame asks
        std::int64_t press;        // the press edge of the binding
        bool heldThisFrame;
        bool heldNextFrame;        // the following frame, no new events
    };
    const Case cases[] = {
        {"quick click on the view", {{true, true}, {false, true}}, 0u, 1, true, false},
        {"pressed on the view and held", {{true, true}}, kButtonLeft, 1, true, true},
        {"click in a menu over the view", {{true, false}, {false, false}}, 0u, 0, false, false},
        {"pressed in a dialog, held over the view", {{true, false}}, kButtonLeft, 0, false, false},
        {"pressed on the view, let go in a menu", {{true, true}, {false, false}}, 0u, 1, true, false},
        {"release lost, then a quick click", {{true, true}, {true, true}, {false, true}}, 0u, 1, true, false},
        {"pressed on the view, let go where no event came", {{true, true}}, 0u, 1, true, false},
    };
    for (const Case& k : cases) {
        Rig rig;
        LatchedBinding entry;
        entry.Code = code::kMouseLeft;
        ASSERT_EQ(BindingEdge(rig.input, entry, kPressEdge), 0);
        rig.input.BeginToolFrame();
        for (const Step& e : k.events) rig.input.NoteButtonEvent(kButtonLeft, e.down, e.onView);
        rig.pointer.Hold(k.heldAtFrame);
        EXPECT_EQ(BindingEdge(rig.input, entry, kPressEdge), k.press) << k.what;
        rig.input.BeginToolFrame();
        EXPECT_EQ(rig.input.HeldThisFrame(code::kMouseLeft), k.heldThisFrame) << k.what;
        rig.input.BeginToolFrame();
        EXPECT_EQ(rig.input.HeldThisFrame(code::kMouseLeft), k.heldNextFrame) << k.what;
    }
}

// Keys and joysticks are followed by the examinations: a tap between two frames acts in the
// next one, and a key held acts while it is held.
TEST(HeldThisFrame, ATapBetweenFramesActsOnceAndAHeldKeyWhileHeld) {
    Rig rig(1);
    rig.keyboard.Push({});
    rig.input.ExamineInputDevices();
    rig.input.BeginToolFrame();
    rig.keyboard.Push({code::kSpace});
    rig.keyboard.Push({});
    rig.input.ExamineInputDevices();
    rig.input.ExamineInputDevices();
    rig.input.BeginToolFrame();
    EXPECT_TRUE(rig.input.HeldThisFrame(code::kSpace));
    rig.input.BeginToolFrame();
    EXPECT_FALSE(rig.input.HeldThisFrame(code::kSpace));
    rig.keyboard.Push({code::kSpace});
    rig.input.ExamineInputDevices();
    for (int frame = 0; frame < 2; ++frame) {
        rig.input.BeginToolFrame();
        EXPECT_TRUE(rig.input.HeldThisFrame(code::kSpace)) << frame;
    }
    // Inputs the examinations do not follow are asked as they are.
    rig.pointer.Place(5, 0);
    rig.input.MouseDeltaX();
    rig.pointer.Place(9, 0);
    EXPECT_TRUE(rig.input.HeldThisFrame(code::kMouseX));
}

// A key tap shorter than the polling period leaves no trace in the examinations; the window
// system's key events add it, and a hold the examinations saw is never counted twice.
TEST(KeyEvents, ATapBetweenExaminationsCountsOnceAndAHoldIsNotCountedTwice) {
    struct Step {
        enum { Examine, Event } kind;
        std::vector<InputCode> held;  // Examine: the keys down
        InputCode key = 0;            // Event: the key and its edge
        bool down = false;
    };
    const auto look = [](std::vector<InputCode> held) { return Step{Step::Examine, std::move(held)}; };
    const auto event = [](InputCode key, bool down) { return Step{Step::Event, {}, key, down}; };
    const InputCode tab = code::kTab;
    const InputCode ctrl = code::kLeftCtrl;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        InputCode key;
        EdgeTally expected;  // presses, releases, solo releases
    };
    const Case cases[] = {
        {"tap between two examinations", {look({}), event(tab, true), event(tab, false), look({})}, tab, {1, 1, 1}},
        {"two taps", {look({}), event(tab, true), event(tab, false), event(tab, true), event(tab, false)}, tab, {2, 2, 2}},
        {"held and seen", {look({}), look({tab}), event(tab, true), look({}), event(tab, false)}, tab, {1, 1, 1}},
        {"seen down, its events late",
         {look({}), look({tab}), look({}), event(tab, true), event(tab, false)}, tab, {1, 1, 1}},
        {"seen down, released after its release event",
         {look({}), event(tab, true), look({tab}), event(tab, false), look({})}, tab, {1, 1, 1}},
        {"a tap, then a hold seen", {event(tab, true), event(tab, false), look({tab}), event(tab, true), look({}),
                                     event(tab, false)}, tab, {2, 2, 2}},
        {"a release whose press went elsewhere", {look({}), event(tab, false)}, tab, {0, 0, 0}},
        {"Ctrl tapped with Z", {event(ctrl, true), event(code::kLetterZ, true), event(code::kLetterZ, false),
                                event(ctrl, false)}, ctrl, {1, 1, 0}},
        {"Z tapped while Ctrl is held and seen",
         {look({ctrl}), event(ctrl, true), event(code::kLetterZ, true), event(code::kLetterZ, false), look({}),
          event(ctrl, false)}, ctrl, {1, 1, 0}},
    };
    for (const Case& k : cases) {
        Rig rig;
        for (const Step& step : k.steps) {
            if (step.kind == Step::Examine) {
                rig.keyboard.Push(step.held);
                rig.input.ExamineInputDevices();
            } else {
                rig.input.NoteKeyEvent(step.key, step.down);
            }
        }
        EdgeTally tally;
        ASSERT_TRUE(rig.input.EdgesOf(k.key, tally));
        EXPECT_EQ(tally.presses, k.expected.presses) << k.what;
        EXPECT_EQ(tally.releases, k.expected.releases) << k.what;
        EXPECT_EQ(tally.soloReleases, k.expected.soloReleases) << k.what;
    }
    // Typing into a field: the field's keys leave no edge.
    Rig rig;
    rig.input.SetTypingInField(true);
    rig.input.NoteKeyEvent(tab, true);
    rig.input.NoteKeyEvent(tab, false);
    EdgeTally tally;
    ASSERT_TRUE(rig.input.EdgesOf(tab, tally));
    EXPECT_EQ(tally.presses, 0u);
}

// While a field of the main window takes typed text, no key is the editor's: holding A in the
// radius field does not slide the view, and Ctrl+A there works no toggle.
TEST(TypingInField, KeysReadUpAndLeaveNoEdges) {
    Rig rig;
    LatchedBinding toggle;
    toggle.Code = code::kLeftCtrl;
    rig.keyboard.Push({});
    rig.input.ExamineInputDevices();
    ASSERT_EQ(BindingEdge(rig.input, toggle, kSoloReleaseEdge), 0);

    rig.keyboard.Push({code::kLetterA});
    rig.input.ExamineInputDevices();
    ASSERT_EQ(rig.Active(code::kLetterA), 1);
    // Typing starts between two examinations: the keys read up at once.
    rig.input.SetTypingInField(true);
    EXPECT_EQ(rig.Active(code::kLetterA), 0);
    rig.keyboard.Push({code::kLeftCtrl});
    rig.keyboard.Push({code::kLeftCtrl, code::kLetterA});
    rig.keyboard.Push({});
    for (int i = 0; i < 3; ++i) {
        rig.input.ExamineInputDevices();
        EXPECT_EQ(rig.Active(code::kLeftCtrl), 0);
        EXPECT_EQ(rig.Active(code::kLetterA), 0);
    }
    EXPECT_EQ(BindingEdge(rig.input, toggle, kSoloReleaseEdge), 0);

    // Back in the view, the keys are the editor's again.
    rig.input.SetTypingInField(false);
    rig.keyboard.Push({code::kLeftCtrl});
    rig.keyboard.Push({});
    rig.input.ExamineInputDevices();
    rig.input.ExamineInputDevices();
    EXPECT_EQ(BindingEdge(rig.input, toggle, kSoloReleaseEdge), 1);
}

TEST(KeyBindings, StoresEachSettingsKeyInItsField) {
    KeyBindings b;
    std::int64_t value = 1000;
    for (const BindingSetting& s : kBindingSettings) EXPECT_TRUE(StoreBinding(b, s.key, ++value)) << s.key;
    const std::int64_t read[] = {b.Vorne,        b.Hinten,         b.Links,           b.Rechts,          b.UmsehenX,
                                 b.TrackUmX,     b.UmsehenY,       b.TrackUmY,        b.Aktion1.Code,    b.Aktion2.Code,
                                 b.ToggleZeiger.Code, b.ToggleFPS.Code, b.ToggleGesch.Code, b.ZurMitte.Code};
    for (std::size_t i = 0; i < std::size(read); ++i) EXPECT_EQ(read[i], 1001 + static_cast<std::int64_t>(i));

    // Values are stored as they stand; keys of other settings are not ours.
    EXPECT_TRUE(StoreBinding(b, "TrackUmY", -7));
    EXPECT_EQ(b.TrackUmY, -7);
    EXPECT_FALSE(StoreBinding(b, "Breite", 5));
    EXPECT_FALSE(StoreBinding(b, "vorne", 5));

    b.Aktion1.Latch = 1;
    ResetToDefaults(b);
    EXPECT_EQ(b.Vorne, 33);
    EXPECT_EQ(b.UmsehenY, 106);
    EXPECT_EQ(b.ToggleGesch.Code, 41);
    EXPECT_EQ(b.ZurMitte.Code, code::kHome);
    EXPECT_EQ(b.Aktion1.Latch, 0);
}

}  // namespace
}  // namespace orv::input
