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
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv::test {
namespace {

using Clock = std::chrono::steady_clock;

void EnsurePreview(const fs::path& file, QColor colour) {
    if (fs::exists(file)) return;
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(QString::fromStdString(file.string()), "PNG")) throw std::runtime_error("cannot write " + file.string());
}

std::string WindowTitle(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

}  // namespace

RuntimeCopy::RuntimeCopy(const fs::path& folder) : root_(folder / "runtime") {
    fs::copy(ORV_RUNTIME_DIR, root_, fs::copy_options::recursive);
    fs::remove(settingsFile());
    for (const char* sub : {"Texturen/Terrain", "Materialien", "Objekte/Figuren", "Objekte/Gebaeude",
                            "Objekte/Pflanzen/Baeume/Linde_0/3", "Objekte/Sonstiges", "Programme", "Informationen"}) {
        fs::create_directories(data() / sub);
    }
    EnsurePreview(data() / "Texturen/Terrain/Gras_0.png", QColor(40, 150, 40));
    EnsurePreview(data() / "Texturen/Terrain/Steinstrasse_0_1.png", QColor(130, 130, 130));
}

EditorProcess::EditorProcess(const RuntimeCopy& runtime, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment)
    : runtime_(runtime) {
    const std::string bin = runtime.bin().string();
    const std::string messageLog = "ORV_MESSAGE_LOG=" + runtime.messageLog().string();
    const std::string traceLog = "ORV_TRACE=" + runtime.traceLog().string();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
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
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> EditorProcess::Wait(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return 128 + WTERMSIG(status);
        }
        if (Clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

bool EditorProcess::WaitForTrace(const std::string& line, int timeoutMs) const {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        std::istringstream lines(ReadText(runtime_.traceLog()));
        for (std::string l; std::getline(lines, l);) {
            if (l == line) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return false;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X display");
}

XSession::~XSession() { XCloseDisplay(display_); }

std::optional<XWindowId> XSession::FindWindow(const std::string& title, int timeoutMs) const {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        std::optional<XWindowId> found;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
                    WindowTitle(display_, children[i]) == title) {
                    found = children[i];
                }
            }
            XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return std::nullopt;
}

bool XSession::Geometry(XWindowId window, int& x, int& y, int& width, int& height) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    Window child;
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
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XSession::Resize(XWindowId window, int width, int height) const {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
}

}  // namespace orv::test

namespace orv::test {

bool XSession::MinimumSize(XWindowId window, int& width, int& height) const {
    XSizeHints hints{};
    long supplied = 0;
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
    if (!image) return {};
    for (int y = 0; y < root.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        for (int x = 0; x < root.width; ++x) line[x] = static_cast<QRgb>(XGetPixel(image, x, y)) | 0xFF000000u;
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace orv::test
