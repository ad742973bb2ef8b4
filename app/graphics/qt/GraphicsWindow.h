#pragma once

// Window 2: the six graphics choices and the closing button. Its events go to the shell's
// dispatcher like every other window's; the two enabling rules and the reading of the choices
// are here for the dispatcher to call.

#include <QWidget>
#include <functional>
#include <memory>

#include "app/graphics/core/GraphicsChoices.h"
#include "app/language/LanguageTable.h"
#include "app/panels/qt/ControlBuilder.h"

namespace orv::app {

class GraphicsWindow {
public:
    // Opens the window owned by and centred on mainWindow. closeBox reports the close box
    // (window 2) through the event queue; the window stays open until it is destroyed.
    GraphicsWindow(QWidget& mainWindow, const Settings& settings, const LanguageTable& language,
                   GadgetCallback report, std::function<void(int windowId)> closeBox);
    ~GraphicsWindow();
    GraphicsWindow(const GraphicsWindow&) = delete;
    GraphicsWindow& operator=(const GraphicsWindow&) = delete;

    // Choice 25 changed: shadow size only with a shadow type.
    void OnShadowTypeChanged();
    // Choice 29 changed: anisotropy only with anisotropic filtering.
    void OnFilteringChanged();

    // The selections of the six choices, for StoreGraphicsSettings.
    GraphicsSelections Selections() const;
    // Whether any choice differs from what the window opened with.
    bool Changed() const { return Selections() != opened_; }

    QWidget& window() { return *window_; }

private:
    std::unique_ptr<QWidget> window_;
    GraphicsSelections opened_{};
};

}  // namespace orv::app
