/*
 * Builds and runs the graphics settings window as a Qt widget. The controls come from
 * GraphicsWindowDescription, so this file only wires them up, centres the window on the main
 * window and shows it. The two change handlers turn the enabling rules on and off from the current
 * selections. Selections reads the six choice boxes in GraphicsChoices() order, and the
 * constructor records that first reading so Changed can compare against it.
 */
#include "app/graphics/qt/GraphicsWindow.h"

#include <QCloseEvent>
#include <QMetaObject>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/OwnedWindow.h"
#include "app/qt/Text.h"

namespace orv::app {
namespace {

// A fixed-size window whose close box asks instead of closing: the dispatcher decides.
class ClosableWindow : public QWidget {
public:
    ClosableWindow(QWidget* owner, std::function<void(int)> closeBox)
        : QWidget(owner, kOwnedWindowFlags),
          closeBox_(std::move(closeBox)) {}

protected:
    // Ignoring the event keeps the window open; the close box is only reported, and the dispatcher
    // then destroys GraphicsWindow when it decides to close.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        // The report is queued rather than called directly, so the dispatcher runs after
        // closeEvent has returned; the lambda holds its own copy of the callback.
        QMetaObject::invokeMethod(
            this, [report = closeBox_] { if (report) report(window::kGraphics); }, Qt::QueuedConnection);
    }

private:
    std::function<void(int)> closeBox_;
};

}  // namespace

GraphicsWindow::GraphicsWindow(QWidget& mainWindow, const Settings& settings, const LanguageTable& language,
                               GadgetCallback report, std::function<void(int windowId)> closeBox)
    : window_(std::make_unique<ClosableWindow>(&mainWindow, std::move(closeBox))) {
    SetWindowId(window_.get(), window::kGraphics);
    // The title entry is resolved in the given language with an empty suffix.
    window_->setWindowTitle(ToQString(ResolveText(language, {GraphicsWindowTitleEntry(), ""})));
    window_->setFixedSize(kGraphicsWindowWidth, kGraphicsWindowHeight);
    BuildControls(*window_, GraphicsWindowDescription(settings), language, report);
    const QRect owner = mainWindow.frameGeometry();
    // Moves the window's centre onto the centre of the main window's outer frame.
    window_->move(owner.center() - window_->rect().center());
    window_->show();
    // Must follow BuildControls so that Changed() compares with the selections the window actually
    // opened with.
    opened_ = Selections();
}

GraphicsWindow::~GraphicsWindow() = default;

void GraphicsWindow::OnShadowTypeChanged() {
    // A box with no selection passes kNoSelection to the rule, which then decides the enabling.
    const std::int64_t type = ControlValue(*window_, gadget::kShadowTypeChoice).value_or(kNoSelection);
    SetControlEnabled(*window_, gadget::kShadowSizeChoice, ShadowSizeEnabledFor(type));
}

void GraphicsWindow::OnFilteringChanged() {
    const std::int64_t kind = ControlValue(*window_, gadget::kFilteringChoice).value_or(kNoSelection);
    SetControlEnabled(*window_, gadget::kAnisotropyChoice, AnisotropyEnabledFor(kind));
}

GraphicsSelections GraphicsWindow::Selections() const {
    GraphicsSelections selections{};
    const auto& choices = GraphicsChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
        selections[i] = ControlValue(*window_, choices[i].choiceId).value_or(kNoSelection);
    return selections;
}

}  // namespace orv::app
