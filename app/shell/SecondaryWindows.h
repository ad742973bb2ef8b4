#pragma once

// The secondary windows the menu opens: language, graphics and controls. At most one of each is
// open; each is owned here from opening to closing, and a closed window is destroyed at once.

#include <QWidget>
#include <memory>

#include "app/controls/qt/ControlsWindow.h"
#include "app/graphics/qt/GraphicsWindow.h"
#include "app/shell/LanguageWindow.h"

namespace orv::app {

class SecondaryWindows {
public:
    // The open window of that number, or null.
    QWidget* Find(int window) const;
    bool IsOpen(int window) const { return Find(window) != nullptr; }
    bool AnyOpen() const { return language_ || graphics_ || controls_; }
    // Brings an open window to the front and gives it the keyboard; false when it is not open.
    bool Raise(int window);

    void Adopt(std::unique_ptr<LanguageWindow> window) { language_ = std::move(window); }
    void Adopt(std::unique_ptr<GraphicsWindow> window) { graphics_ = std::move(window); }
    void Adopt(std::unique_ptr<controls::ControlsWindow> window) { controls_ = std::move(window); }

    LanguageWindow* language() const { return language_.get(); }
    GraphicsWindow* graphics() const { return graphics_.get(); }

    void Close(int window);
    void CloseAll();

private:
    std::unique_ptr<LanguageWindow> language_;
    std::unique_ptr<GraphicsWindow> graphics_;
    std::unique_ptr<controls::ControlsWindow> controls_;
};

}  // namespace orv::app
