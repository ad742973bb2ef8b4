#pragma once

#include "input/core/InputCode.h"

namespace orv::input {

// Keys other than letters are named by position: their number in PC scan code set 1, with
// the E0-prefixed keys numbered 128 + code. Letters follow the active layout instead.
inline constexpr int kExtendedScanCode = 128;

inline constexpr bool IsLetterKey(InputCode c) { return c >= code::kLetterA && c <= code::kLetterZ; }
inline constexpr char LetterOfKey(InputCode c) { return static_cast<char>('A' + (c - code::kLetterA)); }

// Scan code of a positional key; 0 for letters and codes that are no key.
int ScanCodeOfKey(InputCode c);

}  // namespace orv::input
