#pragma once

// One input for two actions is allowed, but only when the user says so: the capture asks first,
// naming the action that has the input.

#include <string>

#include "app/controls/core/ControlsWindowLayout.h"
#include "app/language/LanguageTable.h"
#include "input/core/InputCode.h"
#include "input/core/KeyBindings.h"

namespace orv::app::controls {

// The row of another binding field that holds this input already, or null. Sensitivities are
// numbers, not inputs, and never count.
const BindingRow* RowHoldingInput(input::KeyBindings& bindings, int field, input::InputCode code);

// The question before the input is shared, naming the other action by its label.
std::string SharedInputQuestion(const LanguageTable& texts, const BindingRow& other);

}  // namespace orv::app::controls
