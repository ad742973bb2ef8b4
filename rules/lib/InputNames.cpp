// Display names of input codes, in Windows-1252 as the game shows them.
#include "Tarnholm.h"

#include <cstddef>

namespace {

// The longest name is 19 characters ("Rechter Stick X (4)").
constexpr std::size_t kTextCapacity = 32;

// One buffer per thread: a caller reads its text while other threads ask for names, and
// nothing is allocated per call.
thread_local char tText[kTextCapacity];

constexpr const char* kNoName = "Fehler!";

// Keyboard and mouse codes, indexed by code; null where the key has no name.
constexpr const char* kKeyNames[] = {
    nullptr,                                                            // 0
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",                   // 1-10
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",    // 11-23
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",    // 24-36
    "Escape", "Minus", "Akzent (\xB4)", "L\xF6schen", "Tabulator",      // 37-41
    nullptr, nullptr,                                                   // 42-43
    "Enter", "Strg Links",                                              // 44-45
    nullptr, nullptr,                                                   // 46-47
    "Zirkumflex", "Shift Links", "Raute", "Komma", "Punkt", "Slash",    // 48-53
    "Shift Rechts", "Alt Links", "Leertaste", "Feststelltaste",         // 54-57
    "Strg Rechts", "Alt Rechts",                                        // 58-59
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",  // 60-71
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,    // 72-79
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,    // 80-87
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,    // 88-95
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,                      // 96-101
    "Linke Maustaste", "Mittlere Maustaste", "Rechte Maustaste",        // 102-104
    "Maus-X-Achse", "Maus-Y-Achse",                                     // 105-106
    "Mausrad vor", "Mausrad zur\xFC" "ck",                              // 107-108
};
constexpr intptr_t kKeyNameCount = sizeof kKeyNames / sizeof kKeyNames[0];

// Joystick codes: four blocks of 12 buttons and three sticks of three axes each.
constexpr intptr_t kFirstJoystickCode = 109;
constexpr intptr_t kJoystickCount = 4;
constexpr intptr_t kButtonsPerJoystick = 12;
constexpr intptr_t kAxesPerStick = 3;
constexpr const char* kStickNames[] = {"Linker Stick", "Rechter Stick", "Digipad"};
constexpr intptr_t kSticksPerJoystick = sizeof kStickNames / sizeof kStickNames[0];
constexpr intptr_t kCodesPerJoystick = kButtonsPerJoystick + kSticksPerJoystick * kAxesPerStick;
constexpr const char kAxisLetters[] = {'X', 'Y', 'Z'};

static_assert(kKeyNameCount == kFirstJoystickCode, "key names end where joysticks begin");

// Appends into the thread's buffer; every name fits, the bound only guards the buffer.
class TextWriter {
public:
    void Put(const char* text) {
        while (*text != '\0') {
            Put(*text++);
        }
    }
    void Put(char c) {
        if (used_ + 1 < kTextCapacity) {
            tText[used_++] = c;
        }
    }
    void PutNumber(intptr_t value) {  // small and non-negative here
        if (value >= 10) {
            PutNumber(value / 10);
        }
        Put(static_cast<char>('0' + value % 10));
    }
    const char* Finish() {
        tText[used_] = '\0';
        return tText;
    }

private:
    std::size_t used_ = 0;
};

void PutJoystickName(TextWriter& out, intptr_t code) {
    const intptr_t offset = code - kFirstJoystickCode;
    const intptr_t joystick = offset / kCodesPerJoystick + 1;
    const intptr_t slot = offset % kCodesPerJoystick;
    if (slot < kButtonsPerJoystick) {
        out.Put("Button ");
        out.PutNumber(slot + 1);
    } else {
        const intptr_t axis = slot - kButtonsPerJoystick;
        out.Put(kStickNames[axis / kAxesPerStick]);
        out.Put(' ');
        out.Put(kAxisLetters[axis % kAxesPerStick]);
    }
    out.Put(" (");
    out.PutNumber(joystick);
    out.Put(')');
}

}  // namespace

// Nothing to set up or release at load and unload: the buffers are the runtime's
// thread-local storage and the tables are constants.
extern "C" TARNHOLM_API const char* TARNHOLM_CALL TasteZuText(intptr_t code) {
    TextWriter out;
    if (code >= 0 && code < kKeyNameCount && kKeyNames[code] != nullptr) {
        out.Put(kKeyNames[code]);
    } else if (code >= kFirstJoystickCode && code < kFirstJoystickCode + kJoystickCount * kCodesPerJoystick) {
        PutJoystickName(out, code);
    } else {
        out.Put(kNoName);
    }
    return out.Finish();
}
