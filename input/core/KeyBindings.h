#pragma once

#include "input/core/InputCode.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace orv::input {

// A binding whose press and release edges are followed; the latch is touched by the main
// thread only and never stored.
struct LatchedBinding {
    std::atomic<InputCode> Code{0};
    std::uint8_t Latch = 0;
    // The edge counts of the examinations already taken into account, and the code they
    // were counted for (a rebinding starts counting afresh).
    InputCode countedCode = 0;
    std::uint32_t countedPresses = 0;
    std::uint32_t countedReleases = 0;
    std::uint32_t countedSoloReleases = 0;
};

// The input bound to each editor action. The polling thread reads these fields while the
// main thread rebinds them, hence atomics.
struct KeyBindings {
    std::atomic<InputCode> Vorne{0};
    std::atomic<InputCode> Hinten{0};
    std::atomic<InputCode> Links{0};
    std::atomic<InputCode> Rechts{0};
    std::atomic<InputCode> UmsehenX{0};
    std::atomic<InputCode> UmsehenY{0};
    std::atomic<std::int64_t> TrackUmX{0};
    std::atomic<std::int64_t> TrackUmY{0};
    LatchedBinding Aktion1;
    LatchedBinding Aktion2;
    LatchedBinding ToggleZeiger;
    LatchedBinding ToggleFPS;
    LatchedBinding ToggleGesch;
    // Back to the view from above the world's centre, as after opening.
    LatchedBinding ZurMitte;
};

struct BindingSetting {
    std::string_view key;
    std::int64_t defaultValue;
};

// The settings keys of the bindings, in the order the settings file holds them.
inline constexpr std::array<BindingSetting, 14> kBindingSettings{{
    {"Vorne", code::kLetterW},
    {"Hinten", code::kLetterS},
    {"Links", code::kLetterA},
    {"Rechts", code::kLetterD},
    {"UmsehenX", code::kMouseX},
    {"TrackUmX", 5},
    {"UmsehenY", code::kMouseY},
    {"TrackUmY", 5},
    {"Aktion1", code::kMouseLeft},
    {"Aktion2", code::kMouseRight},
    {"ToggleZeiger", code::kLeftCtrl},
    {"ToggleFPS", code::kF11},
    {"ToggleGesch", code::kTab},
    {"ZurMitte", code::kHome},
}};

// The field a settings key names (for a latched binding, its code); null for other keys.
std::atomic<std::int64_t>* BindingField(KeyBindings& bindings, std::string_view key);

// Stores one (key, value) pair of the settings as it stands, no range check. False when the
// key is not a binding key.
bool StoreBinding(KeyBindings& bindings, std::string_view key, std::int64_t value);

// Every field at its default, latches at 0.
void ResetToDefaults(KeyBindings& bindings);

}  // namespace orv::input
