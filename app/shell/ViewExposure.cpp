#include "app/shell/ViewExposure.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdint>
#include <xcb/xcb.h>

namespace orv::app {

ViewExposure::ViewExposure(unsigned long engineWindow, std::function<void()> exposed)
    : window_(engineWindow), exposed_(std::move(exposed)) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || window_ == 0) return;
    // Event masks are per client: this adds ours beside the engine's own.
    const std::uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(x11->connection(), static_cast<xcb_window_t>(window_), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x11->connection());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ViewExposure::~ViewExposure() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ViewExposure::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_EXPOSE) return false;
    if (static_cast<const xcb_expose_event_t*>(message)->window == window_ && exposed_) exposed_();
    return false;  // Qt knows no window of that id and lets the event go
}

}  // namespace orv::app
