// Window 4 and binding capture for real: Qt windows on the private X server, the X11 keyboard
// and pointer, SDL's joystick subsystem, the built rules library, a settings file in a
// temporary folder, and xdotool acting as the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWindow>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/controls/core/CameraFlight.h"
#include "app/controls/qt/ControlsGlue.h"
#include "app/controls/qt/SystemPointer.h"
#include "app/core/Dispatch.h"
#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/Text.h"
#include "app/settings/Settings.h"
#include "app/settings/SettingsFile.h"
#include "input/sdl/SdlJoysticks.h"
#include "input/x11/X11Devices.h"
#include "support/PrivateDisplay.h"
#include "support/QtApplication.h"
#include "support/TempDir.h"
#include "support/TestRules.h"
#include "support/VirtualPads.h"

namespace orv::app::controls {
namespace {

using orv::test::PumpUntil;
using orv::test::RunCommand;

// What the main loop does with a binding field's focus: queue it and handle it after the pump.
class FieldFocusQueue : public QObject {
public:
    std::deque<int> fields;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (std::optional<int> id = GadgetIdOf(watched); id && RowOfField(*id)) fields.push_back(*id);
        return QObject::eventFilter(watched, event);
    }
};

constexpr int kKeycodeQ = 24;  // X keycode of the key that types Q on a US layout
constexpr int kKeycodeW = 25;

class ControlsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOrCreateSettings(settings, settingsPath()));
        ASSERT_EQ(FillSprachList(texts, kLanguageGerman, ORV_TEST_LANGUAGE_FOLDER, lang::kEntryCount),
                  FillResult::Filled);
        input::ResetToDefaults(bindings);

        mainWindow = std::make_unique<QWidget>();
        SetWindowId(mainWindow.get(), window::kMain);
        mainWindow->setGeometry(50, 40, 1024, 768);
        mainWindow->show();
        ASSERT_TRUE(PumpUntil([&] { return mainWindow->isVisible() && mainWindow->windowHandle()->isExposed(); }));
        keyboard.SetMainWindow(mainWindow->winId());
        pointer.SetMainWindow(mainWindow->winId());
        input.DetectJoysticks();

        qApp->installEventFilter(&focus);
        ControlsGlueHooks hooks;
        hooks.spielZustand = [this] { return spielZustand; };
        hooks.renderFrame = [this] {
            ++renders;
            textWhileWaiting = FieldText(gadget::kToggleFPSField);
        };
        hooks.discardQueuedEvents = [this] {
            focus.fields.clear();
            TakeUserStep();
        };
        hooks.fatal = [this](const std::string& message) { fatalMessages.push_back(message); };
        hooks.askYesNo = [this](QWidget* parent, const std::string& title, const std::string& text) {
            EXPECT_EQ(parent, controls);
            EXPECT_EQ(title, texts[lang::kQuestionTitle]);
            questions.push_back(text);
            return answer;
        };
        glue = std::make_unique<ControlsGlue>(input, bindings, settings, texts, rules, hooks);
        controls = glue->Open(mainWindow.get());
        controls->onSliderChanged = [this](int slider) { glue->SliderChanged(slider); };
        controls->onCloseButton = [this] { ++closeClicks; };
        ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == controls; }));
    }

    void TearDown() override {
        qApp->removeEventFilter(&focus);
        glue.reset();
        mainWindow.reset();
        RunCommand("xdotool mouseup 1 mouseup 2 keyup 24 keyup 25");
    }

    std::string settingsPath() const { return (dir / "EinstellungenMapEditor.pref").string(); }

    QPoint Centre(QWidget* control) const { return control->mapToGlobal(control->rect().center()); }

    // Clicks a field (or presses the button and keeps it, with "mousedown 1") as the user does,
    // then hands its focus event to the capture like the main loop; `then` runs in between.
    input::InputCode CaptureByClick(int field, const std::string& press = "click 1", const std::string& then = "") {
        const QPoint at = Centre(controls->field(field));
        EXPECT_EQ(RunCommand("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " " + press), 0);
        if (!PumpUntil([&] { return !focus.fields.empty(); })) return -1;
        const int focused = focus.fields.front();
        focus.fields.clear();
        EXPECT_EQ(focused, field);
        if (!then.empty()) {
            EXPECT_EQ(RunCommand("xdotool " + then), 0);
        }
        return glue->CaptureBinding(focused);
    }

    // What the user does while a capture waits: one step per pass of the capture, each once its
    // condition holds. A condition that never comes fails the test, and the step is taken anyway
    // so that the capture ends.
    struct UserStep {
        std::function<bool()> when;
        std::function<void()> act;
    };
    void TakeUserStep() {
        if (whileWaiting.empty()) return;
        const auto now = std::chrono::steady_clock::now();
        if (!stepSince) stepSince = now;
        UserStep& step = whileWaiting.front();
        if (!step.when()) {
            if (now - *stepSince < orv::test::kWaitTimeout) return;
            ADD_FAILURE() << "a capture waited in vain for the moment of the user's next step";
        }
        step.act();
        whileWaiting.pop_front();
        stepSince.reset();
    }

    // The keyboard is ours once the capture has made the main window active.
    bool MainWindowActive() const { return QApplication::activeWindow() == mainWindow.get(); }

    // The user acts with xdotool once the capture waits with the main window active.
    void Later(const std::string& xdotoolArgs) {
        whileWaiting.push_back({[this] { return MainWindowActive(); },
                                [xdotoolArgs] { EXPECT_EQ(RunCommand("xdotool " + xdotoolArgs), 0) << xdotoolArgs; }});
    }

    // A key pressed, and let go once the capture has seen it held; by keycode, or by name where
    // xdotool would take the keycode's digits for a key of their own.
    void LaterKey(const std::string& key, input::InputCode code) {
        Later("keydown " + key);
        whileWaiting.push_back({[this, code] { return input.Snapshot().keys[static_cast<std::size_t>(code)]; },
                                [key] { RunCommand("xdotool keyup " + key); }});
    }
    void LaterKey(int keycode, input::InputCode code) { LaterKey(std::to_string(keycode), code); }

    std::string FieldText(int field) { return FromQString(controls->field(field)->text()); }

    orv::test::TempDir dir;
    SettingsFile settings;
    LanguageTable texts;
    const rules::RulesApi& rules = orv::test::TestRules();
    input::KeyBindings bindings;
    input::x11::X11Keyboard keyboard;
    input::x11::X11Pointer pointer;
    input::sdl::SdlJoysticks joysticks;
    input::InputSystem input{keyboard, joysticks, pointer};

    std::unique_ptr<QWidget> mainWindow;
    FieldFocusQueue focus;
    std::unique_ptr<ControlsGlue> glue;
    ControlsWindow* controls = nullptr;
    std::int64_t spielZustand = 1;
    int renders = 0;
    std::deque<UserStep> whileWaiting;
    std::optional<std::chrono::steady_clock::time_point> stepSince;
    std::string textWhileWaiting;
    int closeClicks = 0;
    std::vector<std::string> fatalMessages;
    std::vector<std::string> questions;
    bool answer = false;
};

TEST_F(ControlsWindowTest, OpensCentredOnTheMainWindowWithEveryBindingsName) {
    EXPECT_EQ(controls->objectName(), "window4");
    EXPECT_EQ(controls->parentWidget(), mainWindow.get());
    EXPECT_TRUE(controls->isWindow());
    EXPECT_TRUE(controls->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(controls->minimumSize(), QSize(790, 660));
    EXPECT_EQ(controls->maximumSize(), QSize(790, 660));
    EXPECT_EQ(controls->geometry(), QRect(50 + (1024 - 790) / 2, 40 + (768 - 660) / 2, 790, 660));
    EXPECT_EQ(FromQString(controls->windowTitle()), texts[lang::kMenuControls]);

    const struct {
        int label;
        int field;
        const char* name;  // the rules library's name of the default binding
    } rows[] = {{50, 51, "W"}, {52, 53, "S"}, {54, 55, "A"}, {56, 57, "D"}, {58, 59, nullptr}, {61, 62, nullptr},
                {64, 65, nullptr}, {66, 67, nullptr}, {68, 69, nullptr}, {70, 71, nullptr}, {72, 73, nullptr}};
    int row = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE("field " + std::to_string(r.field));
        auto* label = FindGadget<QLabel>(controls, r.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(FromQString(label->text()), texts[static_cast<std::size_t>(lang::kControlsVorne + row)]);
        EXPECT_EQ(label->geometry(), QRect(10, 10 + 50 * row, 250, 40));
        QLineEdit* field = controls->field(r.field);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->geometry(), QRect(270, 10 + 50 * row, 250, 40));
        const std::int64_t code = input::BindingField(bindings, *BindingKeyOf(r.field))->load();
        EXPECT_EQ(FieldText(r.field), r.name ? std::string(r.name) : std::string(rules.TasteZuText(code)));
        EXPECT_FALSE(FieldText(r.field).empty());
        ++row;
    }
    for (int id : {60, 63}) {
        QSlider* slider = controls->slider(id);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->geometry(), QRect(530, id == 60 ? 210 : 260, 250, 40));
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 10);
        EXPECT_EQ(slider->tickInterval(), 1);
        EXPECT_EQ(slider->value(), 5);
    }
    auto* button = FindGadget<QPushButton>(controls, gadget::kControlsButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(270, 610, 250, 40));
    EXPECT_EQ(FromQString(button->text()), texts[lang::kCloseButton]);

    // Opening it does not start a capture: no field takes the focus by itself.
    EXPECT_TRUE(focus.fields.empty());

    const QPoint at = Centre(button);
    ASSERT_EQ(RunCommand("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"), 0);
    EXPECT_TRUE(PumpUntil([&] { return closeClicks == 1; }));
}

TEST_F(ControlsWindowTest, AKeyLetGoRebindsVorneAndTheCameraFliesWithIt) {
    const input::InputCode q = input::code::kLetterA + ('Q' - 'A');
    LaterKey(kKeycodeQ, q);
    EXPECT_EQ(CaptureByClick(gadget::kVorneField), q);
    EXPECT_EQ(bindings.Vorne.load(), q);
    EXPECT_EQ(FieldText(gadget::kVorneField), "Q");
    EXPECT_EQ(renders, 0) << "no world open: nothing drawn while waiting";
    EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == controls; }));

    ASSERT_TRUE(settings.Close());
    SettingsFile reread;
    ASSERT_TRUE(reread.Open(settingsPath()));
    EXPECT_EQ(reread.Read("Vorne", 0), q);

    // The window closes; with the main window active, Q now flies forward and W no longer does.
    delete controls;
    mainWindow->activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == mainWindow.get(); }));
    float cameraSpeed = 250;
    std::uint8_t pointerMode = 1, showFrameRate = 0, actionPressed = 0;
    Translation moved;
    CameraFlightHooks hooks;
    hooks.stepPointer = [](bool) {};
    hooks.moveCamera = [&](const Translation& t) { moved = t; };
    hooks.turnCamera = [](const LookTurn&) {};
    const struct {
        int keycode;
        input::InputCode code;
        float z;
    } keys[] = {{kKeycodeQ, q, -25.0f}, {kKeycodeW, input::code::kLetterW, 0.0f}};
    for (const auto& k : keys) {
        ASSERT_EQ(RunCommand("xdotool keydown " + std::to_string(k.keycode)), 0);
        EXPECT_TRUE(PumpUntil([&] {
            input.ExamineInputDevices();
            return input.TastenEvent(k.code, input::InputQueryMode::Active) == 1;
        })) << "keycode " << k.keycode;
        FlyCamera(input, bindings, {cameraSpeed, pointerMode, showFrameRate, actionPressed}, 100, {1024, 768}, hooks);
        EXPECT_EQ(moved.z, k.z) << "keycode " << k.keycode;
        ASSERT_EQ(RunCommand("xdotool keyup " + std::to_string(k.keycode)), 0);
    }
}

TEST_F(ControlsWindowTest, MouseButtonsMotionAndWheelRebind) {
    // Inputs that the actions have already are taken here as well.
    answer = true;
    // The button that clicked the field, still held after the capture's pause, is not the new
    // binding; let go and pressed again, it is.
    whileWaiting.push_back({[this] { return MainWindowActive(); }, [] {}});
    whileWaiting.push_back({[] { return true; }, [] { EXPECT_EQ(RunCommand("xdotool mouseup 1"), 0); }});
    whileWaiting.push_back({[this] { return input.MouseButtonsHeld() == 0; },
                            [] { EXPECT_EQ(RunCommand("xdotool mousedown 1"), 0); }});
    EXPECT_EQ(CaptureByClick(gadget::kHintenField, "mousedown 1"), input::code::kMouseLeft);
    EXPECT_TRUE(whileWaiting.empty()) << "the capture ended on the click that started it";
    whileWaiting.clear();
    RunCommand("xdotool mouseup 1");
    EXPECT_EQ(bindings.Hinten.load(), input::code::kMouseLeft);

    Later("click 5");  // one notch toward the user
    EXPECT_EQ(CaptureByClick(gadget::kLinksField), input::code::kWheelToward);
    Later("mousemove_relative -- 0 6");
    EXPECT_EQ(CaptureByClick(gadget::kRechtsField), input::code::kMouseY);
    Later("mousedown 2");
    EXPECT_EQ(CaptureByClick(gadget::kAktion1Field), input::code::kMouseMiddle);
    RunCommand("xdotool mouseup 2");

    EXPECT_EQ(bindings.Links.load(), input::code::kWheelToward);
    EXPECT_EQ(bindings.Rechts.load(), input::code::kMouseY);
    EXPECT_EQ(bindings.Aktion1.Code.load(), input::code::kMouseMiddle);
    EXPECT_EQ(bindings.Aktion1.Latch, 0);
    for (auto [field, key] : {std::pair{gadget::kHintenField, "Hinten"}, std::pair{gadget::kLinksField, "Links"},
                              std::pair{gadget::kRechtsField, "Rechts"}, std::pair{gadget::kAktion1Field, "Aktion1"}}) {
        const std::int64_t code = settings.Read(key, 0);
        EXPECT_EQ(code, input::BindingField(bindings, key)->load()) << key;
        EXPECT_EQ(FieldText(field), glue->KeyName(code)) << key;
    }
    EXPECT_TRUE(fatalMessages.empty());
}

TEST_F(ControlsWindowTest, WhileACaptureWaitsNoControlActsOnTheInput) {
    // The pointer rests on slider 60 before the capture starts; the wheel turned there binds
    // the wheel and leaves the slider alone.
    const QPoint slider = Centre(controls->slider(gadget::kTrackUmXSlider));
    const std::string moveThere = "mousemove " + std::to_string(slider.x()) + " " + std::to_string(slider.y());
    Later("click 4");  // one notch away from the user
    EXPECT_EQ(CaptureByClick(gadget::kUmsehenXField, "click 1", moveThere), input::code::kWheelAway);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_EQ(controls->slider(gadget::kTrackUmXSlider)->value(), 5);
    EXPECT_EQ(bindings.TrackUmX.load(), 5);
    EXPECT_EQ(settings.Read("TrackUmX", -1), 5);

    // Outside a capture the same turn moves the slider, and its value is stored.
    ASSERT_EQ(RunCommand("xdotool click 4"), 0);
    EXPECT_TRUE(PumpUntil([&] { return bindings.TrackUmX.load() != 5; }));
    EXPECT_EQ(settings.Read("TrackUmX", -1), controls->slider(gadget::kTrackUmXSlider)->value());
}

TEST_F(ControlsWindowTest, AJoystickButtonRebindsAndShowsItsName) {
    orv::test::VirtualPads pads(1);
    input.DetectJoysticks();
    ASSERT_EQ(input.JoystickCount(), 1);

    whileWaiting.push_back({[] { return true; }, [&pads] { SDL_JoystickSetVirtualButton(pads[0], 5, SDL_PRESSED); }});
    const input::InputCode button6 = input::code::kFirstJoystick + 5;
    EXPECT_EQ(CaptureByClick(gadget::kAktion2Field), button6);
    EXPECT_EQ(bindings.Aktion2.Code.load(), button6);
    EXPECT_EQ(settings.Read("Aktion2", 0), button6);
    EXPECT_EQ(FieldText(gadget::kAktion2Field), glue->KeyName(button6));
    EXPECT_NE(FieldText(gadget::kAktion2Field), glue->KeyName(0)) << "a joystick button has a name of its own";
}

TEST_F(ControlsWindowTest, CaptureDrawsTheViewOnlyWithAWorldBehindTheWindow) {
    spielZustand = 3;
    answer = true;  // the left button is Aktion1's as well
    Later("mousedown 1");
    EXPECT_EQ(CaptureByClick(gadget::kToggleFPSField), input::code::kMouseLeft);
    RunCommand("xdotool mouseup 1");
    EXPECT_GT(renders, 0);
    EXPECT_EQ(textWhileWaiting, texts[lang::kAwaitingInput]);
    EXPECT_EQ(FieldText(gadget::kToggleFPSField), glue->KeyName(input::code::kMouseLeft));

    // Any other mode is an internal fault: the program is to end, the binding stays.
    renders = 0;
    for (const std::int64_t mode : {0, 2, 4}) {
        spielZustand = mode;
        fatalMessages.clear();
        EXPECT_EQ(glue->CaptureBinding(gadget::kToggleGeschField), 0);
        ASSERT_EQ(fatalMessages.size(), 1u);
        EXPECT_EQ(fatalMessages[0], texts[lang::kImpossibleValue] + "\nVerwalteTaste() / spielZustand - (2087)");
        EXPECT_EQ(bindings.ToggleGesch.Code.load(), input::code::kTab);
        EXPECT_EQ(settings.Read("ToggleGesch", 0), input::code::kTab);
        EXPECT_EQ(renders, 0);
    }
}

// Escape while a field waits gives the user a way out: the binding stays as it was.
TEST_F(ControlsWindowTest, EscapeCancelsTheCapture) {
    LaterKey("Escape", input::code::kEscape);
    EXPECT_EQ(CaptureByClick(gadget::kVorneField), input::code::kLetterW);
    EXPECT_TRUE(whileWaiting.empty());
    EXPECT_EQ(bindings.Vorne.load(), input::code::kLetterW);
    EXPECT_EQ(FieldText(gadget::kVorneField), "W");
    EXPECT_EQ(settings.Read("Vorne", 0), input::code::kLetterW);
    EXPECT_TRUE(questions.empty());
}

// An input another action has is shared only when the user says so; the question names that
// action. A sensitivity that equals a key's number is no input of its own.
TEST_F(ControlsWindowTest, AnInputOfAnotherActionIsSharedOnlyWhenTheUserSaysSo) {
    const std::string question = texts[lang::kSharedInputTaken] + "\n" + texts[lang::kControlsVorne] + "\n\n" +
                                 texts[lang::kSharedInputKeep];
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        answer = yes;
        questions.clear();
        LaterKey(kKeycodeW, input::code::kLetterW);
        const input::InputCode bound = yes ? input::code::kLetterW : input::code::kLetterS;
        EXPECT_EQ(CaptureByClick(gadget::kHintenField), bound);
        EXPECT_EQ(questions, std::vector<std::string>{question});
        EXPECT_EQ(bindings.Hinten.load(), bound);
        EXPECT_EQ(settings.Read("Hinten", 0), bound);
        EXPECT_EQ(FieldText(gadget::kHintenField), glue->KeyName(bound));
        EXPECT_EQ(bindings.Vorne.load(), input::code::kLetterW);
    }

    questions.clear();
    input::StoreBinding(bindings, "TrackUmX", input::code::kLetterA + ('Q' - 'A'));
    LaterKey(kKeycodeQ, input::code::kLetterA + ('Q' - 'A'));
    EXPECT_EQ(CaptureByClick(gadget::kLinksField), input::code::kLetterA + ('Q' - 'A'));
    EXPECT_TRUE(questions.empty());
}

TEST_F(ControlsWindowTest, SlidersWriteTheSensitivities) {
    controls->slider(gadget::kTrackUmXSlider)->setValue(0);
    controls->slider(gadget::kTrackUmYSlider)->setValue(10);
    EXPECT_EQ(settings.Read("TrackUmX", -1), 0);
    EXPECT_EQ(bindings.TrackUmX.load(), 0);
    EXPECT_EQ(settings.Read("TrackUmY", -1), 10);
    EXPECT_EQ(bindings.TrackUmY.load(), 10);
}

TEST(SystemPointer, HiddenWhileHidesOutnumberShows) {
    auto cursor = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    };
    {
        SystemPointer pointer;
        pointer.Step(true);
        pointer.Step(false);
        EXPECT_EQ(cursor(), Qt::ArrowCursor) << "one show ahead: still shown";
        pointer.Step(false);
        EXPECT_EQ(cursor(), Qt::BlankCursor);
        pointer.Step(false);
        pointer.Step(true);
        EXPECT_EQ(cursor(), Qt::BlankCursor);
        pointer.Step(true);
        EXPECT_EQ(cursor(), Qt::ArrowCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        pointer.Step(false);
        pointer.Step(false);
        pointer.Reveal();
        EXPECT_EQ(cursor(), Qt::ArrowCursor);
        pointer.Step(false);
        EXPECT_EQ(cursor(), Qt::BlankCursor) << "after a reveal one hide hides again";
        pointer.Reveal();
        pointer.Reveal();
        EXPECT_EQ(cursor(), Qt::ArrowCursor);
        pointer.Step(false);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a pointer we hid is shown again at the end";
}

}  // namespace
}  // namespace orv::app::controls
