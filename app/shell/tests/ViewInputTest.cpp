// The 3D view's share of the mouse and keyboard, for real: Qt windows on the private X server,
// clicks through XTest, a popup menu and a window over the view, a field that takes typing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QWindow>
#include <memory>
#include <string>

#include "app/shell/ViewKeyboard.h"
#include "app/shell/ViewMouse.h"
#include "input/core/InputSystem.h"
#include "input/platform/PlatformInput.h"
#include "support/PrivateDisplay.h"
#include "support/QtApplication.h"

namespace orv::app {
namespace {

using orv::test::PumpUntil;
using orv::test::RunCommand;

// Where the window system delivered each press: the widget that took it first, not the parents
// an ignored press travels on to.
class PressLog : public QObject {
public:
    std::vector<QObject*> targets;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (!press || !watched->isWidgetType()) return false;
        const auto timestamp = static_cast<QMouseEvent*>(event)->timestamp();
        const bool travelling = !targets.empty() && timestamp == lastTimestamp_ &&
                                static_cast<QWidget*>(watched)->isAncestorOf(static_cast<QWidget*>(targets.back()));
        if (!travelling) targets.push_back(watched);
        lastTimestamp_ = timestamp;
        return false;
    }

private:
    quint64 lastTimestamp_ = 0;
};

class ViewInputTest : public testing::Test {
protected:
    void SetUp() override {
        main.setGeometry(0, 0, 600, 400);
        view->setGeometry(10, 10, 400, 300);
        view->setAttribute(Qt::WA_NativeWindow);
        field->setGeometry(450, 10, 120, 30);
        viewKeyboard = std::make_unique<ViewKeyboard>(main, *view);
        viewMouse = std::make_unique<ViewMouse>(main, *view, input());
        main.show();
        ASSERT_TRUE(PumpUntil([&] { return main.windowHandle() && main.windowHandle()->isExposed(); }));
        main.activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &main; }));
        platform.SetMainWindow(main.winId());
        input::ResetToDefaults(bindings);
        platform.StartPolling(bindings);
        qApp->installEventFilter(&presses);
    }

    void TearDown() override {
        qApp->removeEventFilter(&presses);
        viewMouse.reset();
        viewKeyboard.reset();
        platform.StopPolling();
        RunCommand("xdotool mouseup 1 keyup 38");
    }

    input::InputSystem& input() { return platform.input(); }

    static void Xdotool(const std::string& arguments) { EXPECT_EQ(RunCommand("xdotool " + arguments), 0) << arguments; }
    static std::string At(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

    // What the tools see in the next frame: the press edge of Aktion1 and whether it is held.
    std::pair<std::int64_t, bool> NextFrame() {
        const std::int64_t pressed = input::BindingEdge(input(), bindings.Aktion1, input::kPressEdge);
        input().BeginToolFrame();
        return {pressed, input().HeldThisFrame(bindings.Aktion1.Code.load())};
    }

    // Every event queued so far has been delivered, the one for the newest press included.
    bool PressDelivered(std::size_t count) {
        return PumpUntil([&] { return presses.targets.size() >= count; });
    }

    QWidget main;
    QWidget* view = new QWidget(&main);
    QSpinBox* field = new QSpinBox(&main);
    input::PlatformInput platform;
    input::KeyBindings bindings;
    PressLog presses;
    std::unique_ptr<ViewKeyboard> viewKeyboard;
    std::unique_ptr<ViewMouse> viewMouse;
};

// A press and release with no time between them, as a touchpad tap makes them, leaves nothing
// in the sampled button state; the window's events carry it into the next frame, once.
TEST_F(ViewInputTest, AQuickClickOnTheViewActsInTheNextFrameOnce) {
    NextFrame();
    Xdotool("mousemove " + At(view->mapToGlobal(QPoint(100, 100))) + " click 1");
    ASSERT_TRUE(PressDelivered(1));
    EXPECT_EQ(presses.targets.back(), view);
    ASSERT_TRUE(PumpUntil([&] { return input().MouseButtonsHeld() == 0; }));
    EXPECT_TRUE(viewMouse->PointerReachesView());
    EXPECT_EQ(NextFrame(), std::make_pair(std::int64_t{1}, true));
    EXPECT_EQ(NextFrame(), std::make_pair(std::int64_t{0}, false));
}

// A popup menu over the view takes the pointer and the press: held on a menu item over the view,
// the button is not the view's, nor after the menu has gone.
TEST_F(ViewInputTest, APopupMenuOverTheViewTakesThePointerAndThePress) {
    NextFrame();
    QMenu menu;
    menu.addAction("Erste");
    menu.addAction("Zweite");
    const QPoint corner = view->mapToGlobal(QPoint(50, 50));
    menu.popup(corner);
    ASSERT_TRUE(PumpUntil([&] { return menu.isVisible() && menu.windowHandle()->isExposed(); }));
    const QPoint item = corner + QPoint(20, menu.actionGeometry(menu.actions()[1]).center().y());
    Xdotool("mousemove " + At(item));
    ASSERT_TRUE(PumpUntil([&] { return QCursor::pos() == item; }));
    EXPECT_FALSE(viewMouse->PointerReachesView());

    Xdotool("mousedown 1");
    ASSERT_TRUE(PressDelivered(1));
    EXPECT_NE(presses.targets.back(), view);
    EXPECT_EQ(NextFrame(), std::make_pair(std::int64_t{0}, false)) << "held on the menu";

    menu.close();
    ASSERT_TRUE(PumpUntil([&] { return !menu.isVisible(); }));
    EXPECT_TRUE(viewMouse->PointerReachesView());
    EXPECT_EQ(NextFrame(), std::make_pair(std::int64_t{0}, false)) << "still held, over the bare view";
    Xdotool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return input().MouseButtonsHeld() == 0; }));
    EXPECT_EQ(NextFrame(), std::make_pair(std::int64_t{0}, false));
}

// The click that closes a window over the view was made in that window: the first frame back
// must not take it for a press on the view.
TEST_F(ViewInputTest, TheClickThatClosesAWindowOverTheViewIsNotCarriedBack) {
    NextFrame();
    QWidget dialog(&main, Qt::Dialog);
    auto* close = new QPushButton("OK", &dialog);
    close->setGeometry(0, 0, 100, 40);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QWidget::close);
    dialog.setGeometry(QRect(view->mapToGlobal(QPoint(50, 50)), QSize(100, 40)));
    dialog.show();
    ASSERT_TRUE(PumpUntil([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); }));
    Xdotool("mousemove " + At(close->mapToGlobal(close->rect().center())));
    ASSERT_TRUE(PumpUntil([&] { return QCursor::pos() == close->mapToGlobal(close->rect().center()); }));
    EXPECT_FALSE(viewMouse->PointerReachesView());

    // Held until the window has seen it, then let go: the release closes the window.
    Xdotool("mousedown 1");
    ASSERT_TRUE(PressDelivered(1));
    EXPECT_EQ(presses.targets.back(), close);
    Xdotool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return !dialog.isVisible(); }));
    EXPECT_TRUE(viewMouse->PointerReachesView());
    EXPECT_EQ(NextFrame(), std::make_pair(std::int64_t{0}, false));

    // The next click, on the same spot and so the second of a double click, is the view's.
    Xdotool("click 1");
    ASSERT_TRUE(PressDelivered(2));
    EXPECT_EQ(presses.targets.back(), view);
    EXPECT_EQ(NextFrame().first, 1);
}

// A field the user clicked into takes the keyboard; a click into the view takes it back.
TEST_F(ViewInputTest, AFieldClickedIntoHasTheKeyboardUntilTheViewIsClicked) {
    // The focus the field took when the window became active goes back to the view.
    ASSERT_TRUE(PumpUntil([&] { return !viewKeyboard->FieldHasKeyboard(); }));
    Xdotool("mousemove " + At(field->mapToGlobal(field->rect().center())) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return viewKeyboard->FieldHasKeyboard(); }));
    Xdotool("mousemove " + At(view->mapToGlobal(QPoint(100, 100))) + " click 1");
    EXPECT_TRUE(PumpUntil([&] { return !viewKeyboard->FieldHasKeyboard(); }));
}

}  // namespace
}  // namespace orv::app
