// The controls window's description and the camera's per-frame flight, over our own scripted
// device ports (the input logic's seam; the real devices are exercised in the display test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls/core/CameraFlight.h"
#include "app/controls/core/ControlsWindowLayout.h"
#include "app/language/LanguageEntries.h"
#include "app/core/Dispatch.h"
#include "input/core/InputSystem.h"
#include "input/core/KeyBindings.h"

namespace orv::app::controls {
namespace {

// Fills every language entry with "entry " and its own index, so a text in the description shows
// which entry the layout chose; the title "entry 31" means entry 31.
LanguageTable NumberedTexts() {
    LanguageTable texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "entry " + std::to_string(i);
    return texts;
}

// Names a code "name " plus its number, e.g. 89 becomes "name 89", so each field's text shows
// which binding code the layout asked to have named.
std::string NameOf(std::int64_t code) { return "name " + std::to_string(code); }

// Aktion2 is set to 89 and TrackUmY to 7, away from their defaults, so rows 8 and 6 prove that the
// layout reads the bindings passed in.
TEST(ControlsWindowLayout, DescribesEveryRowWithItsBindingAndSensitivity) {
    input::KeyBindings bindings;
    input::ResetToDefaults(bindings);
    bindings.Aktion2.Code = 89;
    bindings.TrackUmY = 7;
    const WindowDescription d = DescribeControlsWindow(NumberedTexts(), bindings, NameOf);

    EXPECT_EQ(d.width, 790);
    EXPECT_EQ(d.height, 660);
    EXPECT_EQ(d.title, "entry 31");

    // Each row gives the label id, the language entry of its text, the field id, the bound code,
    // the slider id (0 when the row has none) and the slider value.
    struct Row {
        int label, labelEntry, field;
        std::int64_t code;
        int slider;
        std::int64_t sliderValue;
    };
    const Row rows[] = {
        {50, 91, 51, 33, 0, 0},  {52, 92, 53, 29, 0, 0},   {54, 93, 55, 11, 0, 0},  {56, 94, 57, 14, 0, 0},
        {58, 95, 59, 105, 60, 5}, {61, 96, 62, 106, 63, 7}, {64, 97, 65, 102, 0, 0}, {66, 98, 67, 89, 0, 0},
        {68, 99, 69, 45, 0, 0},  {70, 100, 71, 70, 0, 0},  {72, 101, 73, 41, 0, 0},  {86, lang::kMenuZurMitte, 87, 99, 0, 0},
    };
    std::vector<ControlDescription> expected;
    // Rows start at y 10 and step down 50; the twelfth row sits at 10 + 11 * 50 = 560, so the
    // close button lands one step lower, at 610.
    int y = 10;
    for (const Row& r : rows) {
        expected.push_back({ControlKind::Label, r.label, {10, y, 250, 40}, "entry " + std::to_string(r.labelEntry)});
        expected.push_back({ControlKind::BindingField, r.field, {270, y, 250, 40}, NameOf(r.code), r.code});
        // Only the two sensitivity rows carry a slider, in the third column at x 530, with no
        // text.
        if (r.slider) expected.push_back({ControlKind::Slider, r.slider, {530, y, 250, 40}, {}, r.sliderValue});
        y += 50;
    }
    expected.push_back({ControlKind::Button, 74, {270, 610, 250, 40}, "entry 71"});

    // Asserted rather than expected, so the loop never indexes past the controls that were
    // produced.
    ASSERT_EQ(d.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlDescription& got = d.controls[i];
        // Puts the control id into every failure message of this pass, so a mismatch names the
        // control.
        SCOPED_TRACE("control " + std::to_string(expected[i].id));
        EXPECT_EQ(got.kind, expected[i].kind);
        EXPECT_EQ(got.id, expected[i].id);
        EXPECT_EQ(got.rect, expected[i].rect);
        EXPECT_EQ(got.text, expected[i].text);
        EXPECT_EQ(got.value, expected[i].value);
    }
}

// The keys live in the dispatch tables; every row of the window must find its own.
TEST(ControlsWindowLayout, FieldsAndSlidersLeadToTheirSettingsKeys) {
    // Maps each binding field id to the settings key its value is stored under.
    const struct {
        int field;
        const char* key;
    } fields[] = {{51, "Vorne"},    {53, "Hinten"},  {55, "Links"},        {57, "Rechts"},
                  {59, "UmsehenX"}, {62, "UmsehenY"}, {65, "Aktion1"},      {67, "Aktion2"},
                  {69, "ToggleZeiger"}, {71, "ToggleFPS"}, {73, "ToggleGesch"}, {87, "ZurMitte"}};
    for (const auto& f : fields) {
        ASSERT_NE(RowOfField(f.field), nullptr) << f.field;
        EXPECT_EQ(BindingKeyOf(f.field), f.key);
    }
    // A lookup by each row's own field returns that same row object, so no two rows share a field
    // id.
    for (const BindingRow& row : kBindingRows) EXPECT_EQ(RowOfField(row.field), &row);
    ASSERT_NE(RowOfSlider(60), nullptr);
    ASSERT_NE(RowOfSlider(63), nullptr);
    EXPECT_EQ(SensitivityKeyOf(*RowOfSlider(60)->slider), "TrackUmX");
    EXPECT_EQ(SensitivityKeyOf(*RowOfSlider(63)->slider), "TrackUmY");
    // Label, slider and button ids, 0, and an id used by nothing in the window must find no
    // binding row.
    for (int other : {0, 50, 52, 60, 63, 74, 75})
        EXPECT_EQ(RowOfField(other), nullptr) << other;
    // Field, label and button ids must find no slider row.
    for (int other : {0, 59, 62, 61, 74})
        EXPECT_EQ(RowOfSlider(other), nullptr) << other;
}

TEST(ControlsWindowLayout, SensitivityFromAHandEditedFileLandsOnTheSlidersRange) {
    // Stored values below 0 clamp to 0 and values above 10 clamp to 10; even INT64_MAX lands on
    // 10.
    const std::pair<std::int64_t, int> cases[] = {{-3, 0}, {0, 0}, {5, 5}, {10, 10}, {11, 10}, {INT64_MAX, 10}};
    for (auto [stored, position] : cases) EXPECT_EQ(SliderPosition(stored), position) << stored;
}

// Visibility works as a balance of shows against hides. Step reports true only when visibility
// flips: after two hides, one show still leaves the pointer hidden and the second brings it back.
TEST(PointerShowCount, VisibleWhileShowsKeepUpWithHides) {
    PointerShowCount count;
    EXPECT_TRUE(count.visible());
    // For each step: whether it is a show, whether Step should report a flip, and the visibility
    // expected after it.
    const struct {
        bool show;
        bool changes;
        bool visibleAfter;
    } steps[] = {{false, true, false}, {false, false, false}, {true, false, false}, {true, true, true},
                 {true, false, true},  {false, false, true},  {false, true, false}};
    for (const auto& s : steps) {
        EXPECT_EQ(count.Step(s.show), s.changes);
        EXPECT_EQ(count.visible(), s.visibleAfter);
    }
}

// Devices the test scripts frame by frame.
struct ScriptedKeyboard : input::KeyboardReader {
    // The key states the test sets by hand; every read returns them unchanged and reports success.
    input::KeyStates keys{};
    bool ReadKeys(input::KeyStates& out) override {
        out = keys;
        return true;
    }
};
// Reports no joysticks and fails every read, so only the keyboard and the pointer drive the
// flight.
struct NoJoysticks : input::JoystickReader {
    int DetectedCount() override { return 0; }
    void Update() override {}
    bool ReadJoystick(int, input::JoystickState&) override { return false; }
};
// The position is whatever the test puts in `at`. MoveTo updates `at` as well, so the next reading
// sees the warp, and it records each target for the test to check.
struct ScriptedPointer : input::PointerDevice {
    input::PointerPosition at{400, 300};
    bool inside = true;
    std::vector<input::PointerPosition> movedTo;
    bool DesktopPosition(input::PointerPosition& p) override {
        p = at;
        return true;
    }
    unsigned ButtonsHeld() override { return 0; }
    bool InsideMainWindow() override { return inside; }
    void MoveTo(std::int64_t x, std::int64_t y) override {
        at = {x, y};
        movedTo.push_back(at);
    }
};

// Each hook appends to its vector, so a test can read how often, and with what, FlyCamera stepped
// the pointer, moved or turned the camera.
class CameraFlightTest : public ::testing::Test {
protected:
    CameraFlightTest() {
        input::ResetToDefaults(bindings);
        hooks.stepPointer = [this](bool show) { pointerSteps.push_back(show); };
        hooks.moveCamera = [this](const Translation& t) { moves.push_back(t); };
        hooks.turnCamera = [this](const LookTurn& t) { turns.push_back(t); };
    }

    void Hold(input::InputCode key, bool down) { keyboard.keys[static_cast<std::size_t>(key)] = down; }
    // One frame, as the main loop runs it: the devices are examined first, then the camera flies.
    // The screen is 1024 by 768, whose half, 512 by 384, is where a stray pointer is sent back.
    void Frame(std::int64_t frameMillis = 100) {
        system.ExamineInputDevices();
        FlyCamera(system, bindings, state, frameMillis, {1024, 768}, hooks);
    }

    ScriptedKeyboard keyboard;
    NoJoysticks joysticks;
    ScriptedPointer pointer;
    input::InputSystem system{keyboard, joysticks, pointer};
    input::KeyBindings bindings;

    // FlyCamera works on these fields through `state`, and the tests read them after each Frame.
    // They are declared before `state` so they are set when it is built. A pointer mode of 1 shows
    // the pointer; 0 is look mode.
    float cameraSpeed = 250;
    std::uint8_t pointerMode = 1;
    std::uint8_t showFrameRate = 0;
    std::uint8_t actionPressed = 0;
    CameraFlightState state{cameraSpeed, pointerMode, showFrameRate, actionPressed};

    CameraFlightHooks hooks;
    std::vector<bool> pointerSteps;
    std::vector<Translation> moves;
    std::vector<LookTurn> turns;
};

// Tab, the default speed toggle, changes nothing while held. Each release steps the speed 250 to
// 40, then 2, then back to 250. F11 likewise turns the frame rate display on only at its release.
TEST_F(CameraFlightTest, TogglesActWhenTheirInputIsLetGo) {
    std::vector<float> speeds;
    for (int release = 0; release < 3; ++release) {
        Hold(input::code::kTab, true);
        Frame();
        Frame();
        EXPECT_EQ(cameraSpeed, speeds.empty() ? 250.0f : speeds.back());
        Hold(input::code::kTab, false);
        Frame();
        speeds.push_back(cameraSpeed);
    }
    EXPECT_EQ(speeds, (std::vector<float>{40, 2, 250}));

    Hold(input::code::kF11, true);
    Frame();
    EXPECT_EQ(showFrameRate, 0);
    Hold(input::code::kF11, false);
    Frame();
    EXPECT_EQ(showFrameRate, 1);
    EXPECT_TRUE(pointerSteps.empty());
    EXPECT_TRUE(turns.empty()) << "pointer mode does not turn the camera";
}

// Holding or releasing the key does not repeat the return. The rebinding counts on the next frame
// with nothing rebuilt, since the bindings are read every frame.
TEST_F(CameraFlightTest, TheWayBackToTheCentreActsOnceOnItsPress) {
    int returns = 0;
    hooks.returnToCentre = [&] { ++returns; };
    Hold(input::code::kHome, true);
    Frame();
    EXPECT_EQ(returns, 1);
    Frame();
    Hold(input::code::kHome, false);
    Frame();
    EXPECT_EQ(returns, 1) << "held or let go: once";
    bindings.ZurMitte.Code = input::code::kEnd;  // rebound
    Hold(input::code::kEnd, true);
    Frame();
    EXPECT_EQ(returns, 2);
}

// Motion from 400,300 to 480,330 happens before look mode starts and yields a zero first turn.
// With the expected values read as motion times (sensitivity + 1) times 0.1 s, dy = -4 gives pitch
// 4 * 3 * 0.1 = 1.2 and dx = +10 gives yaw -10 * 1 * 0.1 = -1.
TEST_F(CameraFlightTest, PointerToggleSwitchesLookModeFromRestAndStepsThePointer) {
    system.MouseDeltaX();  // readings already running, as after an earlier look mode
    system.MouseDeltaY();
    Frame();
    pointer.at = {480, 330};  // motion before look mode starts
    Hold(input::code::kLeftCtrl, true);
    Frame();
    Hold(input::code::kLeftCtrl, false);
    Frame();
    EXPECT_EQ(pointerMode, 0);
    EXPECT_EQ(pointerSteps, std::vector<bool>{false});
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].pitchDegrees, 0.0f);
    EXPECT_EQ(turns[0].yawDegrees, 0.0f);

    // Vertical motion scaled by TrackUmX, horizontal by TrackUmY.
    bindings.TrackUmX = 2;
    bindings.TrackUmY = 0;
    pointer.at = {490, 326};
    Frame(100);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_FLOAT_EQ(turns[1].pitchDegrees, 4 * 3 * 0.1f);
    EXPECT_FLOAT_EQ(turns[1].yawDegrees, -10 * 1 * 0.1f);
    EXPECT_TRUE(pointer.movedTo.empty()) << "inside the window the pointer stays";

    // A pointer that left the window comes back to half the start size, and the jump is no turn.
    pointer.inside = false;
    // Outside the window, the pointer is warped to 512,384.
    Frame();
    ASSERT_EQ(pointer.movedTo.size(), 1u);
    EXPECT_EQ(pointer.movedTo[0].x, 512);
    EXPECT_EQ(pointer.movedTo[0].y, 384);
    pointer.inside = true;
    // The warp back is not read as motion, so this frame's yaw stays 0.
    Frame();
    EXPECT_EQ(turns.back().yawDegrees, 0.0f);

    Hold(input::code::kLeftCtrl, true);
    Frame();
    Hold(input::code::kLeftCtrl, false);
    Frame();
    EXPECT_EQ(pointerMode, 1);
    EXPECT_EQ(pointerSteps, (std::vector<bool>{false, true}));
}

// A Ctrl that was held while other keys were pressed is not taken as the pointer toggle when it is
// released.
TEST_F(CameraFlightTest, PointerToggleIgnoresCtrlUsedForAShortcut) {
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y with the toggle on its default, Left Ctrl.
    const std::vector<std::vector<input::InputCode>> shortcuts = {
        {input::code::kLetterZ},
        {input::code::kLeftShift, input::code::kLetterZ},
        {input::code::kLetterA + ('Y' - 'A')},
    };
    for (const auto& keys : shortcuts) {
        Hold(input::code::kLeftCtrl, true);
        Frame();
        for (input::InputCode key : keys) Hold(key, true);
        Frame();
        for (input::InputCode key : keys) Hold(key, false);
        Hold(input::code::kLeftCtrl, false);
        Frame();
        EXPECT_EQ(pointerMode, 1);
    }
    EXPECT_TRUE(pointerSteps.empty());
    Hold(input::code::kLeftCtrl, true);
    Frame();
    Hold(input::code::kLeftCtrl, false);
    Frame();
    EXPECT_EQ(pointerMode, 0) << "Ctrl alone still toggles";
}

// Distance is speed times frame time: 250 * 0.1 s = 25, with forward along -z. When both keys of a
// pair are held, forward or left takes effect. Speed 2 over 500 ms moves 1.
TEST_F(CameraFlightTest, TranslationByFrameTimeForwardAndLeftWin) {
    const struct {
        std::vector<input::InputCode> held;
        float x, z;
    } cases[] = {
        {{}, 0, 0},
        {{input::code::kLetterW}, 0, -25},
        {{input::code::kLetterS}, 0, 25},
        {{input::code::kLetterW, input::code::kLetterS}, 0, -25},
        {{input::code::kLetterA, input::code::kLetterD}, -25, 0},
        {{input::code::kLetterD, input::code::kLetterS}, 25, 25},
    };
    for (const auto& c : cases) {
        keyboard.keys = {};
        for (input::InputCode k : c.held) Hold(k, true);
        Frame(100);
        EXPECT_EQ(moves.back().x, c.x);
        EXPECT_EQ(moves.back().z, c.z);
    }
    cameraSpeed = 2;
    keyboard.keys = {};
    Hold(input::code::kLetterW, true);
    Frame(500);
    EXPECT_EQ(moves.back().z, -1);
}

// Both edges of Tab arrive between frames, yet the speed steps exactly once, to 40, and the next
// frame does not step it again.
TEST_F(CameraFlightTest, ATabTapBetweenTwoFramesStepsTheSpeedOnce) {
    Frame();
    // Pressed and let go within one long frame: the examinations in between saw both edges.
    Hold(input::code::kTab, true);
    system.ExamineInputDevices();
    Hold(input::code::kTab, false);
    system.ExamineInputDevices();
    Frame();
    EXPECT_EQ(cameraSpeed, 40.0f);
    Frame();
    EXPECT_EQ(cameraSpeed, 40.0f);
}

// Back is bound to vertical mouse motion. Forward stays -25, and the 10-pixel drop still turns the
// camera: -10 * (default sensitivity 5 + 1) * 0.1 = -6.
TEST_F(CameraFlightTest, BackIsNotAskedWhileForwardIsHeldSoLookModeKeepsTheMotion) {
    bindings.Hinten = input::code::kMouseY;
    pointerMode = 0;
    Hold(input::code::kLetterW, true);
    Frame();
    pointer.at = {400, 310};
    Frame(100);
    EXPECT_EQ(moves.back().z, -25);
    EXPECT_FLOAT_EQ(turns.back().pitchDegrees, -10 * 6 * 0.1f);
}

// actionPressed is 1 only on a frame where Space goes from up to down; holding it gives 0.
TEST_F(CameraFlightTest, ActionPressedOnlyOnThePressFrame) {
    bindings.Aktion1.Code = input::code::kSpace;
    std::vector<int> pressed;
    for (bool down : {false, true, true, false, true}) {
        Hold(input::code::kSpace, down);
        Frame();
        pressed.push_back(actionPressed);
    }
    EXPECT_EQ(pressed, (std::vector<int>{0, 1, 0, 0, 1}));
}

}  // namespace
}  // namespace orv::app::controls
