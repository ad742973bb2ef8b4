/*
 * Maps settings keys to binding fields and restores the defaults held in kBindingSettings.
 */
#include "input/core/KeyBindings.h"

namespace orv::input {

// Matching is exact and case-sensitive; for a latched binding the key reaches only its Code, never
// its latch or counts.
std::atomic<std::int64_t>* BindingField(KeyBindings& b, std::string_view key) {
    if (key == "Vorne") return &b.Vorne;
    if (key == "Hinten") return &b.Hinten;
    if (key == "Links") return &b.Links;
    if (key == "Rechts") return &b.Rechts;
    if (key == "UmsehenX") return &b.UmsehenX;
    if (key == "UmsehenY") return &b.UmsehenY;
    if (key == "TrackUmX") return &b.TrackUmX;
    if (key == "TrackUmY") return &b.TrackUmY;
    if (key == "Aktion1") return &b.Aktion1.Code;
    if (key == "Aktion2") return &b.Aktion2.Code;
    if (key == "ToggleZeiger") return &b.ToggleZeiger.Code;
    if (key == "ToggleFPS") return &b.ToggleFPS.Code;
    if (key == "ToggleGesch") return &b.ToggleGesch.Code;
    if (key == "ZurMitte") return &b.ZurMitte.Code;
    return nullptr;
}

bool StoreBinding(KeyBindings& bindings, std::string_view key, std::int64_t value) {
    std::atomic<std::int64_t>* field = BindingField(bindings, key);
    if (field == nullptr) return false;
    field->store(value);
    return true;
}

void ResetToDefaults(KeyBindings& bindings) {
    // Every key in kBindingSettings has a field in BindingField, so each store here succeeds.
    for (const BindingSetting& s : kBindingSettings) StoreBinding(bindings, s.key, s.defaultValue);
    for (LatchedBinding* l : {&bindings.Aktion1, &bindings.Aktion2, &bindings.ToggleZeiger,
                              &bindings.ToggleFPS, &bindings.ToggleGesch, &bindings.ZurMitte})
    {
        l->Latch = 0;
        // A countedCode of 0 differs from any nonzero code, so the next BindingEdge starts
        // counting afresh and compares the zeroed latch with the input's state.
        l->countedCode = 0;
    }
}

}  // namespace orv::input
