/*
 * Runs the editor as a child process on a private copy of the runtime folder and watches it from
 * outside. RuntimeCopy copies the runtime tree and adds the folders and preview images the editor
 * expects. EditorProcess forks and execs the editor with the paths of its message and trace logs
 * in its environment; its waits reread those files until a line shows up, the process ends or time
 * runs out. XSession holds its own Xlib connection to find windows by title, read window-manager
 * properties, compare stacking, take screenshots of the root and send closes, resizes and clicks,
 * some of the clicks through xdotool.
 */
#include "EditorProcess.h"

#include <QColor>
#include <QImage>

// Xlib after Qt: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "support/PrivateDisplay.h"
#include "support/Wait.h"
#include "world/core/DataFolder.h"

namespace fs = std::filesystem;

namespace orv::test {
namespace {

void EnsurePreview(const fs::path& file, QColor colour) {
    // An image already in the runtime copy is kept; only a missing one gets a 32 × 32 square of
    // one colour.
    if (fs::exists(file)) return;
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(QString::fromStdString(file.string()), "PNG")) throw std::runtime_error("cannot write " + file.string());
}

// The main window's title names an open world first: "Welt - <title>", "*Welt - <title>".
bool TitleMatches(const std::string& shown, const std::string& title) {
    // For the title "T", the shown "*Welt - T" matches because it ends in " - T" and is longer;
    // "T" matches as it is.
    const std::string withWorld = " - " + title;
    return shown == title ||
           (shown.size() > withWorld.size() && shown.compare(shown.size() - withWorld.size(), withWorld.size(), withWorld) == 0);
}

std::string WindowTitle(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    // Reads _NET_WM_NAME as UTF8_STRING, up to 1024 32-bit units; a window without it gives "".
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// The mapped window with that title among window and its descendants (a window manager puts
// clients into frames of its own, one or two levels down).
std::optional<Window> FindTitled(Display* display, Window window, const std::string& title, int depth) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    // A window that went away fails the query, and the silent error handler turns that into no
    // match.
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return found;
    // A matching child ends the search. Only a child that does not match is searched below, and
    // only while depth lasts; from the root, depth 2 reaches three levels.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // An unmapped window is skipped together with all its descendants.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (TitleMatches(WindowTitle(display, children[i]), title)) {
            found = children[i];
        } else if (depth > 0) {
            found = FindTitled(display, children[i], title, depth - 1);
        }
    }
    if (children) XFree(children);
    return found;
}

// The child of the root that holds window: its frame under a window manager, else itself.
Window TopLevelOf(Display* display, Window window) {
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        // If a query fails midway, the window reached so far stands as the answer.
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

std::vector<long> CardinalProperty(Display* display, Window window, const char* name) {
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Xlib hands format-32 data back as C longs, which is why longs are read. Up to 16 values are
    // asked for, and a missing property or another format gives an empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

// Whether a menu or list popup (an override-redirect window) is shown.
bool PopupShown(Display* display) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            // Mapped, override-redirect and larger than 1 × 1 in both directions.
            found = XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                    attributes.override_redirect && attributes.width > 1 && attributes.height > 1;
        }
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

RuntimeCopy::RuntimeCopy(const fs::path& folder) : root_(folder / "runtime") {
    // The settings file is removed so that each test writes its own before starting the editor.
    fs::copy(ORV_RUNTIME_DIR, root_, fs::copy_options::recursive);
    fs::remove(settingsFile());
    namespace dat = orv::world::data;
    for (const char* sub : dat::folder::Resources) fs::create_directories(data() / sub);
    fs::create_directories(data() / dat::folder::Settings);
    const fs::path terrainTextures = data() / dat::folder::TerrainTextures;
    EnsurePreview(terrainTextures / dat::texture::Grass, QColor(40, 150, 40));
    EnsurePreview(terrainTextures / dat::texture::Cobbles, QColor(130, 130, 130));
}

EditorProcess::EditorProcess(const RuntimeCopy& runtime, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment)
    : runtime_(runtime) {
    const std::string bin = runtime.bin().string();
    const std::string messageLog = "ORV_MESSAGE_LOG=" + runtime.messageLog().string();
    const std::string traceLog = "ORV_TRACE=" + runtime.traceLog().string();
    // Every string the child needs is built before the fork. putenv keeps pointers to them, and
    // they stay alive until execv since the child never returns.
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The exit codes 126 (no such folder) and 127 (exec failed) reach Ended like any other
        // exit code.
        if (::chdir(bin.c_str()) != 0) ::_exit(126);
        ::putenv(const_cast<char*>(messageLog.c_str()));
        ::putenv(const_cast<char*>(traceLog.c_str()));
        for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>("./Orvandel")};
        for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv("./Orvandel", argv.data());
        ::_exit(127);
    }
}

EditorProcess::~EditorProcess() {
    // pid_ is -1 once Ended has reaped the process, so a finished editor is never signalled or
    // waited for twice.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool EditorProcess::Ended() const {
    if (exitCode_) return true;
    if (pid_ <= 0) return false;
    int status = 0;
    // WNOHANG makes this a poll; a process still running gives 0 here.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    // A process killed by a signal reports 128 plus its number, e.g. 137 for SIGKILL.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

std::optional<int> EditorProcess::Wait(int timeoutMs) {
    // nullopt when the editor has not ended within the timeout.
    if (!WaitUntil([&] { return Ended(); }, std::chrono::milliseconds(timeoutMs))) return std::nullopt;
    return exitCode_;
}

std::optional<std::string> EditorProcess::WaitForTraceText(
    const std::function<std::optional<std::string>(const std::string&)>& find, int timeoutMs) const {
    std::optional<std::string> found;
    WaitUntil(
        [&] {
            // Checking the end before reading means a poll that sees the end has also read every
            // line written before it.
            const bool ended = Ended();  // before reading, so a last line written is still seen
            found = find(ReadText(runtime_.traceLog()));
            return found || ended;
        },
        std::chrono::milliseconds(timeoutMs));
    // nullopt if the process ended or time ran out before the line appeared.
    return found;
}

bool EditorProcess::WaitForTrace(const std::string& line, int timeoutMs, int count) const {
    return WaitForTraceText(
               [&](const std::string& trace) -> std::optional<std::string> {
                   std::istringstream lines(trace);
                   int seen = 0;
                   // Whole lines across the entire trace, from every run; count 2 needs two equal
                   // lines.
                   for (std::string l; std::getline(lines, l);) {
                       if (l == line && ++seen >= count) return l;
                   }
                   return std::nullopt;
               },
               timeoutMs)
        .has_value();
}

std::size_t EditorProcess::TraceMark() const { return ReadText(runtime_.traceLog()).size(); }

std::optional<std::string> EditorProcess::WaitForTraceAfter(std::size_t mark, const std::string& line,
                                                            int timeoutMs) const {
    return WaitForTraceText(
        [&](const std::string& trace) -> std::optional<std::string> {
            // A mark past the end of the trace leaves nothing to search.
            std::istringstream lines(mark < trace.size() ? trace.substr(mark) : std::string());
            for (std::string l; std::getline(lines, l);) {
                // A whole line, ended by its newline.
                const bool matches = l == line || (line.back() == ' ' && l.rfind(line, 0) == 0);
                // eof means the last line had no newline yet, so a line still being written is
                // never matched half-done.
                if (matches && !lines.eof()) return l;
            }
            return std::nullopt;
        },
        timeoutMs);
}

bool EditorProcess::WaitForMessage(const std::string& kind, int timeoutMs, int count) const {
    return WaitUntil(
        [&] {
            // Each box starts with its kind on a line of its own, after the "--" of the one before.
            const std::string log = "--\n" + ReadText(runtime_.messageLog());
            // The "--\n" put in front lets the first box match like the rest; count 2 needs two
            // boxes of that kind.
            return Count(log, "--\n" + kind + "\n") >= static_cast<std::size_t>(count);
        },
        std::chrono::milliseconds(timeoutMs));
}

bool EditorProcess::ChooseTool(int originX, int originY, const std::vector<TreeClick>& path, int innerWidth,
                               int scale) const {
    // The tree's left edge, its rows and its indentation per sublevel; the sublevel of each tool
    // as the user sees the tree. A click lands on the start of the item's text, right of its
    // expand arrow: the column is only as wide as its widest text.
    const int treeLeft = innerWidth - 210;
    // kSublevel is indexed by the tool number, so each tool must have its entry there.
    constexpr int kFirstRowY = 36, kRowHeight = 14, kIndentation = 12;
    constexpr int kSublevel[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1, 2};
    for (const TreeClick& click : path) {
        // With innerWidth 1024 and a tool of sublevel 1 in row 2: textX = 814 + 12 × 2 + 10 = 848,
        // y = 36 + 14 × 2 = 64. Both are multiplied by scale and added to the origin.
        const int textX = treeLeft + kIndentation * (kSublevel[click.tool] + 1) + 10;
        // The mark comes before the click, so an earlier "tool N" line of the same tool does not
        // count.
        const std::size_t mark = TraceMark();
        const std::string command = "xdotool mousemove " + std::to_string(originX + scale * textX) + " " +
                                    std::to_string(originY + scale * (kFirstRowY + kRowHeight * click.row)) +
                                    " click --repeat " + std::to_string(click.clicks) + " --delay 80 1";
        // The first click that fails or selects no tool stops the path.
        if (RunCommand(command) != 0 || !WaitForTraceAfter(mark, "tool " + std::to_string(click.tool), kStepTimeoutMs))
            return false;
    }
    return true;
}

void EditorProcess::Signal(int signal) const {
    // Only while the process has not been reaped.
    if (pid_ > 0) ::kill(pid_, signal);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search goes on one character after each find, so overlaps count: "aa" is found twice in
    // "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X display");
    // Windows come and go while they are looked at; a query of one that just went fails quietly.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XSession::~XSession() { XCloseDisplay(display_); }

std::optional<XWindowId> XSession::FindWindow(const std::string& title, int timeoutMs) const {
    std::optional<Window> found;
    WaitUntil([&] { return (found = FindTitled(display_, DefaultRootWindow(display_), title, 2)).has_value(); },
              std::chrono::milliseconds(timeoutMs));
    return found;
}

bool XSession::WaitGone(const std::string& title, int timeoutMs) const {
    // Done when no viewable window with that title is found in one pass.
    return WaitUntil([&] { return !FindTitled(display_, DefaultRootWindow(display_), title, 2); }, std::chrono::milliseconds(timeoutMs));
}

bool XSession::WaitForPopup(int timeoutMs, bool shown) const {
    // Qt opens a popup before it maps it: keys sent once it is seen reach the popup.
    return WaitUntil([&] { return PopupShown(display_) == shown; }, std::chrono::milliseconds(timeoutMs));
}

bool XSession::WaitActive(XWindowId window, int timeoutMs) const {
    return WaitUntil([&] { return ActiveWindow() == window; }, std::chrono::milliseconds(timeoutMs));
}

bool XSession::WaitForScreen(const std::function<bool(const QImage&)>& check, int timeoutMs, QImage* shot) const {
    QImage last;
    // last keeps the final screenshot even when time runs out, so a failing test can still save
    // what was on the screen.
    const bool seen = WaitUntil([&] { return check(last = Screenshot()); }, std::chrono::milliseconds(timeoutMs));
    if (shot) *shot = last;
    return seen;
}

void XSession::ClickCloseBox(XWindowId window) const {
    // The frame's title bar is the top extent; openbox puts the close box at its right end.
    const std::vector<long> extents = CardinalProperty(display_, window, "_NET_FRAME_EXTENTS");
    const Window frame = TopLevelOf(display_, window);
    XWindowAttributes attributes;
    if (extents.size() != 4 || !XGetWindowAttributes(display_, frame, &attributes)) return;
    const long title = extents[2];
    // The extents are left, right, top and bottom. With the frame at x 0, width 1044, right 10 and
    // title 30: x = 1044 − (10 + 15 + 2) = 1017, y = 16.
    const int x = attributes.x + attributes.width - static_cast<int>(extents[1] + title / 2 + 2);
    const int y = attributes.y + static_cast<int>(title / 2 + 1);
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
    // XSync makes the pointer arrive before xdotool clicks wherever the pointer stands.
    XSync(display_, False);
    RunCommand("xdotool click 1");
}

std::optional<XWindowId> XSession::ActiveWindow() const {
    const std::vector<long> active = CardinalProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW");
    // An active window of 0 or none at all is no active window.
    if (active.empty() || active[0] == 0) return std::nullopt;
    return static_cast<XWindowId>(active[0]);
}

bool XSession::StackedAbove(XWindowId above, XWindowId below) const {
    const Window a = TopLevelOf(display_, above), b = TopLevelOf(display_, below);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    int ia = -1, ib = -1;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        // Both must be direct children of the root; a missing one gives false.
        for (unsigned int i = 0; i < count; ++i) {  // bottom to top
            if (children[i] == a) ia = static_cast<int>(i);
            if (children[i] == b) ib = static_cast<int>(i);
        }
        if (children) XFree(children);
    }
    return ia >= 0 && ib >= 0 && ia > ib;
}

bool XSession::Geometry(XWindowId window, int& x, int& y, int& width, int& height) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    Window child;
    // x and y are where the window's inside begins on the root, not its frame.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
    return true;
}

void XSession::RequestClose(XWindowId window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The same request a close box sends, so the editor may still ask before it closes.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XSession::Resize(XWindowId window, int width, int height) const {
    // The window manager may adjust the size asked for.
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
}

}  // namespace orv::test

namespace orv::test {

bool XSession::MinimumSize(XWindowId window, int& width, int& height) const {
    XSizeHints hints{};
    long supplied = 0;
    // false when the window sets no minimum size.
    if (!XGetWMNormalHints(display_, window, &hints, &supplied) || !(hints.flags & PMinSize)) return false;
    width = hints.min_width;
    height = hints.min_height;
    return true;
}

QImage XSession::Screenshot() const {
    XWindowAttributes root;
    XGetWindowAttributes(display_, DefaultRootWindow(display_), &root);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(root.width),
                              static_cast<unsigned>(root.height), AllPlanes, ZPixmap);
    QImage shot(root.width, root.height, QImage::Format_RGB32);
    // A failed grab gives an empty image, not the blank one made above.
    if (!image) return {};
    for (int y = 0; y < root.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        // Each pixel value goes in unchanged with its alpha set to opaque.
        for (int x = 0; x < root.width; ++x) line[x] = static_cast<QRgb>(XGetPixel(image, x, y)) | 0xFF000000u;
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace orv::test
