#pragma once

// The engine draws the 3D view into an X window of its own inside the view widget. Qt does not
// know that window, so it hears nothing when a menu or dialog uncovers part of it and the X
// server clears that part to black. This watch asks for the window's exposures on Qt's own
// connection and reports each one, so the view is drawn again even while no world is open.

#include <QAbstractNativeEventFilter>
#include <functional>

namespace orv::app {

class ViewExposure : public QAbstractNativeEventFilter {
public:
    ViewExposure(unsigned long engineWindow, std::function<void()> exposed);
    ~ViewExposure() override;
    ViewExposure(const ViewExposure&) = delete;
    ViewExposure& operator=(const ViewExposure&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned long window_;
    std::function<void()> exposed_;
};

}  // namespace orv::app
