/*
 * Builds, at compile time, the table from key codes to scan code numbers that ScanCodeOfKey looks
 * up.
 */
#include "input/core/KeyTable.h"

#include <array>

namespace orv::input {
namespace {

constexpr std::array<int, code::kKeyCount> BuildScanCodes() {
    // Entries never assigned, such as the letters, stay 0, which is what ScanCodeOfKey returns for
    // them.
    std::array<int, code::kKeyCount> t{};
    // The loop writes kDigit1 + i, so the first digit gets 2 and the ninth gets 10; kDigit0 is set
    // separately to 11.
    for (int i = 0; i < 9; ++i) t[code::kDigit1 + i] = 2 + i;
    t[code::kDigit0] = 11;
    // F1 to F10 take 59 to 68; F11 and F12 do not follow on and are set one by one.
    for (int i = 0; i < 10; ++i) t[code::kF1 + i] = 59 + i;
    t[code::kF11] = 87;
    t[code::kF12] = 88;
    constexpr int keypad[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    for (int i = 0; i < 10; ++i) t[code::kKeypad0 + i] = keypad[i];

    t[code::kEscape] = 1;
    t[code::kMinus] = 12;
    t[code::kEquals] = 13;
    t[code::kBackspace] = 14;
    t[code::kTab] = 15;
    t[code::kLeftBracket] = 26;
    t[code::kRightBracket] = 27;
    t[code::kReturn] = 28;
    t[code::kLeftCtrl] = 29;
    t[code::kSemicolon] = 39;
    t[code::kApostrophe] = 40;
    t[code::kGrave] = 41;
    t[code::kLeftShift] = 42;
    t[code::kBackslash] = 43;
    t[code::kComma] = 51;
    t[code::kPeriod] = 52;
    t[code::kSlash] = 53;
    t[code::kRightShift] = 54;
    t[code::kLeftAlt] = 56;
    t[code::kSpace] = 57;
    t[code::kCapsLock] = 58;
    // Values of kExtendedScanCode and above are the E0-prefixed keys, following the header's 128 +
    // code rule.
    t[code::kRightCtrl] = 157;
    t[code::kRightAlt] = 184;
    t[code::kKeypadPlus] = 78;
    t[code::kKeypadMinus] = 74;
    t[code::kKeypadDecimal] = 83;
    t[code::kKeypadEnter] = 156;
    t[code::kKeypadComma] = 179;
    t[code::kKeypadDivide] = 181;
    t[code::kKeypadMultiply] = 55;
    t[code::kUp] = 200;
    t[code::kDown] = 208;
    t[code::kLeft] = 203;
    t[code::kRight] = 205;
    t[code::kEnd] = 207;
    t[code::kPageUp] = 201;
    t[code::kPageDown] = 209;
    t[code::kInsert] = 210;
    t[code::kDelete] = 211;
    t[code::kPause] = 197;
    t[code::kHome] = 199;
    t[code::kScrollLock] = 70;
    t[code::kNumLock] = 69;
    return t;
}

constexpr auto kScanCodes = BuildScanCodes();

}  // namespace

// Codes outside the key range are rejected before the table is indexed.
int ScanCodeOfKey(InputCode c) { return IsKeyCode(c) ? kScanCodes[static_cast<std::size_t>(c)] : 0; }

}  // namespace orv::input
