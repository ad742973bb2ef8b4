#pragma once

// Turns a control description into Qt widgets. Every widget carries its number as objectName
// ("gadget<N>"), so the dispatcher, tests and automation find it the same way.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/core/Dispatch.h"
#include "app/language/LanguageTable.h"
#include "app/panels/core/ControlDescription.h"

namespace orv::app {



// Reports a control's event to the shell's dispatcher.
using GadgetCallback = std::function<void(int controlId, EventKind event)>;

// Creates the described controls inside parent (controls on a tab page inside that page) and
// connects their signals to report, delivered through the event queue. Values set here raise
// no events. Returns the failure text
// of the first checked creation that failed.
std::optional<FailureText> BuildControls(QWidget& parent, const PanelDescription& panel,
                                         const LanguageTable& language, const GadgetCallback& report);

// The current value of control id below root: a spin's value, a list's or choice box's
// selection (kNoSelection when none), a tab panel's page, 1 for a checked option. Nothing when
// root has no such control.
std::optional<std::int64_t> ControlValue(QWidget& root, int id);

// Sets a spin's value, a list's or choice box's selection or a tab panel's page without raising
// an event, as a program setting a control does. False when there is no such control.
bool SetControlValue(QWidget& root, int id, std::int64_t value);

bool SetControlEnabled(QWidget& root, int id, bool enabled);

}  // namespace orv::app
