/*
 * Finds which other binding already uses an input and builds the question that names it.
 */
#include "app/controls/core/SharedInput.h"

#include "app/core/Dispatch.h"
#include "app/language/LanguageEntries.h"

namespace orv::app::controls {

const BindingRow* RowHoldingInput(input::KeyBindings& bindings, int field, input::InputCode code) {
    for (const BindingRow& row : kBindingRows) {
        // The captured field is skipped, so rebinding it to its own input asks nothing; the first
        // match in table order wins.
        if (row.field == field) continue;
        if (input::BindingField(bindings, *BindingKeyOf(row.field))->load() == code) return &row;
    }
    return nullptr;
}

std::string SharedInputQuestion(const LanguageTable& texts, const BindingRow& other) {
    return texts[lang::kSharedInputTaken] + "\n" + texts[static_cast<std::size_t>(other.labelEntry)] + "\n\n" +
           texts[lang::kSharedInputKeep];
}

}  // namespace orv::app::controls
