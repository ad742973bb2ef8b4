/*
 * Maps window numbers to the owned language, graphics and controls windows. Closing a window
 * destroys it by resetting its pointer, and Find then gives null for that number.
 */
#include "app/shell/SecondaryWindows.h"

#include "app/core/Identifiers.h"

namespace orv::app {

QWidget* SecondaryWindows::Find(int window) const {
    switch (window) {
        case window::kLanguage: return language_.get();
        // The graphics window's widget is reached through its window() member rather than the
        // object itself.
        case window::kGraphics: return graphics_ ? &graphics_->window() : nullptr;
        case window::kControls: return controls_.get();
        default: return nullptr;
    }
}

bool SecondaryWindows::Raise(int window) {
    QWidget* open = Find(window);
    // A closed window and an unknown number both give false.
    if (!open) return false;
    open->raise();
    open->activateWindow();
    return true;
}

void SecondaryWindows::Close(int window) {
    switch (window) {
        case window::kLanguage: language_.reset(); break;
        case window::kGraphics: graphics_.reset(); break;
        case window::kControls: controls_.reset(); break;
        // An unknown number closes nothing.
        default: break;
    }
}

void SecondaryWindows::CloseAll() {
    language_.reset();
    graphics_.reset();
    controls_.reset();
}

}  // namespace orv::app
