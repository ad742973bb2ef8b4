/*
 * Turns X server state into key and pointer readings and injects pointer events, each call going
 * through ThisThreadConnection. ReadKeys drains queued events so XKB notifications mark the letter
 * map stale, checks that focus lies under the main window, rebuilds the letter keycodes if stale,
 * then samples the whole keymap at once. Non-letter keys go scan code to evdev to X keycode;
 * letters use whichever keycode the current layout and group give them. Warps and injected events
 * are synced before returning.
 */
#include "input/x11/X11Devices.h"

#include "input/core/KeyTable.h"
#include "input/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <climits>

namespace orv::input::x11 {
namespace {

// X keycodes are the evdev codes shifted by this, so a scan code of 30 (below kExtendedScanCode)
// becomes evdev 30 and keycode 38.
constexpr unsigned kEvdevToX = 8;

// Set-1 codes below the extended block equal the evdev codes; the E0 keys need a table.
unsigned EvdevOfScanCode(int scan) {
    if (scan < kExtendedScanCode) return static_cast<unsigned>(scan);
    // Any extended code not listed yields 0, which PositionalKeycode passes on as "no keycode".
    switch (scan - kExtendedScanCode) {
        case 0x1C: return KEY_KPENTER;
        case 0x1D: return KEY_RIGHTCTRL;
        case 0x33: return KEY_KPCOMMA;
        case 0x35: return KEY_KPSLASH;
        case 0x38: return KEY_RIGHTALT;
        case 0x45: return KEY_PAUSE;
        case 0x47: return KEY_HOME;
        case 0x48: return KEY_UP;
        case 0x49: return KEY_PAGEUP;
        case 0x4B: return KEY_LEFT;
        case 0x4D: return KEY_RIGHT;
        case 0x4F: return KEY_END;
        case 0x50: return KEY_DOWN;
        case 0x51: return KEY_PAGEDOWN;
        case 0x52: return KEY_INSERT;
        case 0x53: return KEY_DELETE;
        default: return 0;
    }
}

// The map is marked fresh before it is fetched, so if XkbGetMap fails every letter stays 0 (never
// pressed) until the next XKB notification. Only shift level 0 of the active group is read, and
// for a letter on several keycodes the lowest keycode wins.
void RefreshLetters(ThreadConnection& c) {
    c.letterKeys.fill(0);
    c.lettersStale = false;
    XkbDescPtr xkb = XkbGetMap(c.display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (xkb == nullptr) return;
    XkbStateRec state{};
    XkbGetState(c.display, XkbUseCoreKbd, &state);
    for (int kc = xkb->min_key_code; kc <= xkb->max_key_code; ++kc) {
        const int groups = XkbKeyNumGroups(xkb, kc);
        if (groups == 0) continue;
        // For example, group 3 on a key with two groups reads group 1.
        const int group = state.group % groups;  // out-of-range groups wrap
        if (XkbKeyGroupWidth(xkb, kc, group) < 1) continue;
        const KeySym sym = XkbKeySymEntry(xkb, kc, 0, group);
        int letter = -1;
        // Either case maps to the same index, e.g. XK_c and XK_C both to 2.
        if (sym >= XK_a && sym <= XK_z) letter = static_cast<int>(sym - XK_a);
        else if (sym >= XK_A && sym <= XK_Z) letter = static_cast<int>(sym - XK_A);
        if (letter >= 0 && c.letterKeys[static_cast<std::size_t>(letter)] == 0)
            c.letterKeys[static_cast<std::size_t>(letter)] = static_cast<KeyCode>(kc);
    }
    XkbFreeKeyboard(xkb, 0, True);
}

// Every queued event is read and all but XKB ones are discarded, so the queue is emptied on each
// poll and cannot grow.
void TakeXkbNotifications(ThreadConnection& c) {
    while (XPending(c.display) > 0) {
        XEvent event;
        XNextEvent(c.display, &event);
        if (c.xkbEventType >= 0 && event.type == c.xkbEventType) c.lettersStale = true;
    }
}

// The answer is cached per (focus, main window) pair, so the walk up the tree runs only when
// either changes; the cache is set before walking, so a walk cut short by a failed XQueryTree
// stays false until focus moves.
bool FocusInside(ThreadConnection& c, Window mainWindow) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(c.display, &focus, &revert);
    if (focus == c.focusSeen && mainWindow == c.mainSeen) return c.focusInside;
    c.focusSeen = focus;
    c.mainSeen = mainWindow;
    c.focusInside = false;
    // PointerRoot and no focus both count as outside.
    if (mainWindow == None || focus == None || focus == PointerRoot) return false;
    for (Window w = focus; w != None;) {
        if (w == mainWindow) return c.focusInside = true;
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(c.display, w, &root, &parent, &children, &count)) break;
        if (children != nullptr) XFree(children);
        // Stops once the parent is the root, so a focus in another top-level tree ends the walk
        // without visiting the root itself.
        if (parent == root) break;
        w = parent;
    }
    return false;
}

// The keymap holds one bit per keycode 0..255, e.g. keycode 38 is bit 6 of byte 4; keycode 0, the
// unmapped value, always reads as up.
bool KeyDown(const char (&keymap)[32], unsigned keycode) {
    return keycode > 0 && keycode < 256 && (keymap[keycode / 8] & (1 << (keycode % 8))) != 0;
}

// Saturates instead of wrapping, e.g. 3000000000 becomes INT_MAX.
int ClampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

bool ServerReachable() { return ThisThreadConnection().display != nullptr; }

unsigned PositionalKeycode(InputCode code) {
    const int scan = ScanCodeOfKey(code);
    if (scan == 0) return 0;
    const unsigned evdev = EvdevOfScanCode(scan);
    return evdev == 0 ? 0 : evdev + kEvdevToX;
}

// Without this check keycode 0 would match the first non-letter code that has no keycode, since
// PositionalKeycode returns 0 for those. The scan is linear and the first matching code wins.
InputCode PositionalKeyOfKeycode(unsigned keycode) {
    if (keycode == 0) return 0;
    for (InputCode code = code::kFirstKey; code <= code::kLastKey; ++code)
        if (!IsLetterKey(code) && PositionalKeycode(code) == keycode) return code;
    return 0;
}

// Returns false without touching keys when the server is unreachable or focus is elsewhere.
// Notifications are drained before the focus test so a layout change made while unfocused is still
// recorded; the letter map is rebuilt only while focused.
bool X11Keyboard::ReadKeys(KeyStates& keys) {
    ThreadConnection& c = ThisThreadConnection();
    if (c.display == nullptr) return false;
    TakeXkbNotifications(c);
    if (!FocusInside(c, mainWindow_.load())) return false;
    if (c.lettersStale) RefreshLetters(c);

    // One XQueryKeymap snapshot serves all keys, so their states are read at the same moment.
    char keymap[32] = {};
    XQueryKeymap(c.display, keymap);
    for (InputCode code = code::kFirstKey; code <= code::kLastKey; ++code) {
        const unsigned keycode = IsLetterKey(code)
                                     ? c.letterKeys[static_cast<std::size_t>(code - code::kLetterA)]
                                     : PositionalKeycode(code);
        // keys is indexed directly by input code, so it must cover at least code::kLastKey.
        keys[static_cast<std::size_t>(code)] = KeyDown(keymap, keycode);
    }
    return true;
}

bool X11Pointer::DesktopPosition(PointerPosition& p) {
    ThreadConnection& c = ThisThreadConnection();
    if (c.display == nullptr) return false;
    Window root = None, child = None;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    // XQueryPointer returns False when the pointer is on another screen than the default root; p
    // is then left unchanged.
    if (!XQueryPointer(c.display, DefaultRootWindow(c.display), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return false;
    p = {rootX, rootY};
    return true;
}

unsigned X11Pointer::ButtonsHeld() {
    ThreadConnection& c = ThisThreadConnection();
    if (c.display == nullptr) return 0;
    Window root = None, child = None;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    // The result is ignored: on failure mask stays 0 and no button reads held. Only buttons 1 to 3
    // are reported.
    XQueryPointer(c.display, DefaultRootWindow(c.display), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
    unsigned held = 0;
    if (mask & Button1Mask) held |= kButtonLeft;
    if (mask & Button2Mask) held |= kButtonMiddle;
    if (mask & Button3Mask) held |= kButtonRight;
    return held;
}

bool X11Pointer::InsideMainWindow() {
    ThreadConnection& c = ThisThreadConnection();
    const Window window = mainWindow_.load();
    if (c.display == nullptr || window == None) return false;
    XWindowAttributes attributes{};
    // A window that no longer exists fails here, its error swallowed by the connection's handler,
    // and counts as outside.
    if (!XGetWindowAttributes(c.display, window, &attributes)) return false;
    Window root = None, child = None;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(c.display, window, &root, &child, &rootX, &rootY, &winX, &winY, &mask)) return false;
    // winX and winY are relative to the window's origin and the bounds are half-open: with width
    // 800, x 799 is inside and 800 is not.
    return winX >= 0 && winY >= 0 && winX < attributes.width && winY < attributes.height;
}

void X11Pointer::MoveTo(std::int64_t x, std::int64_t y) {
    ThreadConnection& c = ThisThreadConnection();
    if (c.display == nullptr) return;
    // Source window None makes the warp unconditional, to absolute root coordinates; XSync then
    // waits until the server has moved the pointer.
    XWarpPointer(c.display, None, DefaultRootWindow(c.display), 0, 0, 0, 0, ClampToInt(x), ClampToInt(y));
    XSync(c.display, False);
}

void XTestInjector::MoveBy(std::int64_t dx, std::int64_t dy) {
    ThreadConnection& c = ThisThreadConnection();
    // Without XTest the motion is dropped silently.
    if (c.display == nullptr || !c.xtest) return;
    XTestFakeRelativeMotionEvent(c.display, ClampToInt(dx), ClampToInt(dy), CurrentTime);
    // Synced, so the event has happened for everyone once this returns.
    XSync(c.display, False);
}

void XTestInjector::Button(MouseButton button, bool down) {
    ThreadConnection& c = ThisThreadConnection();
    if (c.display == nullptr || !c.xtest) return;
    // Any button other than left and middle is sent as Button3.
    const unsigned xButton = button == kButtonLeft ? Button1 : button == kButtonMiddle ? Button2 : Button3;
    XTestFakeButtonEvent(c.display, xButton, down ? True : False, CurrentTime);
    XSync(c.display, False);
}

}  // namespace orv::input::x11
