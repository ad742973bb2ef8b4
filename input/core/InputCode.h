/*
 * Defines the single integer space in which every input is stored. Keys take 1..101; mouse
 * buttons, mouse axes and wheel directions take 102..108; four joysticks take 109..192 in blocks
 * of 21. The predicates classify a code by range, and the joystick helpers convert between a code
 * and its joystick, button or axis number. For in-range arguments, JoystickButtonCode and
 * JoystickAxisCode are the inverses of DecodeJoystickCode.
 */
#pragma once

#include <cstdint>

namespace orv::input {

// One input of any device, as stored in the settings file.
using InputCode = std::int64_t;

// Every number of the code scheme lives here.
namespace code {
inline constexpr InputCode kFirstKey = 1;
inline constexpr InputCode kLastKey = 101;
// Arrays of this size are indexed directly by key code. Because codes start at 1, their slot 0
// stays unused.
inline constexpr InputCode kKeyCount = kLastKey + 1;  // array size, indexed by code

inline constexpr InputCode kDigit1 = 1;  // 1..9, then 10 is digit 0
inline constexpr InputCode kDigit0 = 10;
inline constexpr InputCode kLetterA = 11;  // A..Z in alphabetical order
inline constexpr InputCode kLetterZ = 36;
inline constexpr InputCode kEscape = 37;
inline constexpr InputCode kMinus = 38;
inline constexpr InputCode kEquals = 39;
inline constexpr InputCode kBackspace = 40;
inline constexpr InputCode kTab = 41;
inline constexpr InputCode kLeftBracket = 42;
inline constexpr InputCode kRightBracket = 43;
inline constexpr InputCode kReturn = 44;
inline constexpr InputCode kLeftCtrl = 45;
inline constexpr InputCode kSemicolon = 46;
inline constexpr InputCode kApostrophe = 47;
inline constexpr InputCode kGrave = 48;
inline constexpr InputCode kLeftShift = 49;
inline constexpr InputCode kBackslash = 50;
inline constexpr InputCode kComma = 51;
inline constexpr InputCode kPeriod = 52;
inline constexpr InputCode kSlash = 53;
inline constexpr InputCode kRightShift = 54;
inline constexpr InputCode kLeftAlt = 55;
inline constexpr InputCode kSpace = 56;
inline constexpr InputCode kCapsLock = 57;
inline constexpr InputCode kRightCtrl = 58;
inline constexpr InputCode kRightAlt = 59;
// F1..F10 are contiguous and F11, F12 follow directly, so F-key n is kF1 + n - 1 for all twelve.
inline constexpr InputCode kF1 = 60;  // F1..F10
inline constexpr InputCode kF10 = 69;
inline constexpr InputCode kF11 = 70;
inline constexpr InputCode kF12 = 71;
inline constexpr InputCode kKeypad0 = 72;  // keypad 0..9
inline constexpr InputCode kKeypad9 = 81;
inline constexpr InputCode kKeypadPlus = 82;
inline constexpr InputCode kKeypadMinus = 83;
inline constexpr InputCode kKeypadDecimal = 84;
inline constexpr InputCode kKeypadEnter = 85;
inline constexpr InputCode kKeypadComma = 86;
inline constexpr InputCode kKeypadDivide = 87;
inline constexpr InputCode kKeypadMultiply = 88;
inline constexpr InputCode kUp = 89;
inline constexpr InputCode kDown = 90;
inline constexpr InputCode kLeft = 91;
inline constexpr InputCode kRight = 92;
inline constexpr InputCode kEnd = 93;
inline constexpr InputCode kPageUp = 94;
inline constexpr InputCode kPageDown = 95;
inline constexpr InputCode kInsert = 96;
inline constexpr InputCode kDelete = 97;
inline constexpr InputCode kPause = 98;
inline constexpr InputCode kHome = 99;
inline constexpr InputCode kScrollLock = 100;
inline constexpr InputCode kNumLock = 101;

// Derived from the alphabetical run: W is 11 + 22 = 33, S is 11 + 18 = 29, D is 11 + 3 = 14.
inline constexpr InputCode kLetterW = kLetterA + ('W' - 'A');
inline constexpr InputCode kLetterS = kLetterA + ('S' - 'A');
inline constexpr InputCode kLetterD = kLetterA + ('D' - 'A');

// Mouse codes follow the last key directly, so the key and mouse ranges never overlap.
inline constexpr InputCode kMouseLeft = 102;
inline constexpr InputCode kMouseMiddle = 103;
inline constexpr InputCode kMouseRight = 104;
inline constexpr InputCode kMouseX = 105;
inline constexpr InputCode kMouseY = 106;
inline constexpr InputCode kWheelToward = 107;  // capture only, never active
inline constexpr InputCode kWheelAway = 108;

inline constexpr InputCode kFirstJoystick = 109;
// Each joystick block holds its 12 buttons first, then its axes: 12 + 3 sticks * 3 axes = 21.
inline constexpr InputCode kJoystickStride = 21;
inline constexpr int kMaxJoysticks = 4;
inline constexpr InputCode kLastJoystick = kFirstJoystick + kJoystickStride * kMaxJoysticks - 1;  // 192
inline constexpr int kJoystickButtons = 12;
inline constexpr int kJoystickSticks = 3;  // left, right, digital pad
inline constexpr int kJoystickAxesPerStick = 3;  // X, Y, Z
inline constexpr int kJoystickAxes = kJoystickSticks * kJoystickAxesPerStick;
}  // namespace code

// These are range tests only. kMouseX through kWheelAway, and codes past 192, match none of the
// three.
inline constexpr bool IsKeyCode(InputCode c) { return c >= code::kFirstKey && c <= code::kLastKey; }
inline constexpr bool IsMouseButtonCode(InputCode c) {
    return c == code::kMouseLeft || c == code::kMouseMiddle || c == code::kMouseRight;
}
inline constexpr bool IsJoystickCode(InputCode c) {
    return c >= code::kFirstJoystick && c <= code::kLastJoystick;
}

// A joystick code taken apart: joystick 0..3, then either a button 0..11 or an axis 0..8
// (stick * 3 + X/Y/Z).
struct JoystickInput {
    int joystick = 0;
    bool isButton = false;
    int index = 0;
};

// Only meaningful where IsJoystickCode holds. Example: 150 gives offset 41, joystick 41 / 21 = 1
// and within 41 % 21 = 20. That is past the 12 buttons, so it is axis 8, the digital pad's Z.
inline constexpr JoystickInput DecodeJoystickCode(InputCode c) {
    const InputCode offset = c - code::kFirstJoystick;
    const int within = static_cast<int>(offset % code::kJoystickStride);
    JoystickInput in;
    in.joystick = static_cast<int>(offset / code::kJoystickStride);
    in.isButton = within < code::kJoystickButtons;
    in.index = in.isButton ? within : within - code::kJoystickButtons;
    return in;
}

// JoystickButtonCode(1, 3) is 109 + 21 + 3 = 133. Arguments are not checked, so values past 11 or
// 3 land in another block or beyond kLastJoystick.
inline constexpr InputCode JoystickButtonCode(int joystick, int button) {
    return code::kFirstJoystick + code::kJoystickStride * joystick + button;
}
// Axes sit after the block's buttons: JoystickAxisCode(0, 4) is 109 + 12 + 4 = 125, the right
// stick's Y.
inline constexpr InputCode JoystickAxisCode(int joystick, int axis) {
    return code::kFirstJoystick + code::kJoystickStride * joystick + code::kJoystickButtons + axis;
}

}  // namespace orv::input
