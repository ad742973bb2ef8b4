#include "app/controls/qt/ControlsGlue.h"

#include <QApplication>
#include <QEvent>
#include <QSlider>
#include <QWheelEvent>

#include "app/core/Dispatch.h"
#include "app/core/Mode.h"
#include "app/language/LanguageEntries.h"
#include "app/controls/core/SharedInput.h"
#include "app/settings/SettingsFile.h"

namespace orv::app::controls {
namespace {

constexpr std::string_view kCaptureModeSuffix = "\nVerwalteTaste() / spielZustand - (2087)";

}  // namespace

// Wheel turns reach no device query, only window events: every one is recorded for the
// capture. While a capture waits, the user's clicks and keys are discarded so that no
// control acts on them.
class CaptureEventFilter : public QObject {
public:
    explicit CaptureEventFilter(input::WheelReading& wheel) : wheel_(wheel) {}
    bool capturing = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Wheel: {
                const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
                if (delta != 0) wheel_.Record(delta);
                return capturing;
            }
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: return capturing;
            default: return QObject::eventFilter(watched, event);
        }
    }

private:
    input::WheelReading& wheel_;
};

ControlsGlue::ControlsGlue(input::InputSystem& input, input::KeyBindings& bindings, SettingsFile& settings,
                           const LanguageTable& texts, const rules::RulesApi& rules, ControlsGlueHooks hooks)
    : input_(input),
      bindings_(bindings),
      settings_(settings),
      texts_(texts),
      rules_(rules),
      hooks_(std::move(hooks)),
      filter_(std::make_unique<CaptureEventFilter>(wheel_)) {
    qApp->installEventFilter(filter_.get());
}

ControlsGlue::~ControlsGlue() {
    if (qApp) qApp->removeEventFilter(filter_.get());
}

ControlsWindow* ControlsGlue::Open(QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    const WindowDescription description =
        DescribeControlsWindow(texts_, bindings_, [this](input::InputCode code) { return KeyName(code); });
    window_ = new ControlsWindow(mainWindow, description);
    window_->show();
    // Also without a window manager the new window takes the keyboard, as a click expects.
    window_->activateWindow();
    return window_;
}

std::string ControlsGlue::KeyName(input::InputCode code) const { return input::KeyName(rules_, code); }

input::InputCode ControlsGlue::CaptureBinding(int field) {
    const std::optional<std::string_view> key = BindingKeyOf(field);
    if (!key || !window_) return 0;
    // A capture runs only from the controls window, with or without a world behind it.
    const std::int64_t spielZustand = hooks_.spielZustand();
    if (!SecondaryWindowOpen(spielZustand)) {
        hooks_.fatal(texts_[lang::kImpossibleValue] + std::string(kCaptureModeSuffix));
        return 0;
    }

    input::VerwalteTasteHooks hooks;
    hooks.prompt = texts_[lang::kAwaitingInput];
    hooks.capture.wheel = &wheel_;
    hooks.capture.renderFrame = hooks_.renderFrame;
    hooks.capture.drainEvents = [this] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (hooks_.discardQueuedEvents) hooks_.discardQueuedEvents();
    };
    hooks.setFieldText = [this](int id, const std::string& text) {
        if (window_) window_->SetFieldText(id, text);
    };
    hooks.activateMainWindow = [this] {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        if (mainWindow_) mainWindow_->activateWindow();
    };
    hooks.activateControlsWindow = [this] {
        if (window_) window_->activateWindow();
    };
    hooks.writeSetting = [this](std::string_view key, std::int64_t value) { settings_.Write(key, value); };
    hooks.rules = &rules_;
    hooks.current = input::BindingField(bindings_, *key)->load();
    hooks.accept = [this, field](input::InputCode found) {
        const BindingRow* other = RowHoldingInput(bindings_, field, found);
        if (!other || !hooks_.askYesNo) return true;
        // The question takes the user's clicks and keys again.
        filter_->capturing = false;
        return hooks_.askYesNo(window_, texts_[lang::kQuestionTitle], SharedInputQuestion(texts_, *other));
    };

    filter_->capturing = true;
    window_->SetFieldsTakeFocus(false);
    struct EndCapture {
        CaptureEventFilter& filter;
        QPointer<ControlsWindow> window;
        ~EndCapture() {
            filter.capturing = false;
            if (window) window->SetFieldsTakeFocus(true);
        }
    } end{*filter_, window_};
    const std::optional<input::InputCode> code =
        input::VerwalteTaste(input_, capture_, WorldIsOpen(spielZustand), field, *key, hooks);
    // A button taken as the new input may still be on its way to a field: delivered now, it
    // gives no focus and starts no capture.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (hooks_.discardQueuedEvents) hooks_.discardQueuedEvents();
    if (!code) return hooks.current;
    input::StoreBinding(bindings_, *key, *code);
    return *code;
}

void ControlsGlue::SliderChanged(int id) {
    const std::optional<std::string_view> key = SensitivityKeyOf(id);
    if (!key || !window_) return;
    QSlider* slider = window_->slider(id);
    if (!slider) return;
    const std::int64_t value = slider->value();
    settings_.Write(*key, value);
    input::StoreBinding(bindings_, *key, value);
}

}  // namespace orv::app::controls
