#pragma once

// The real editor as a user meets it: a copy of the runtime tree in a temporary folder, the
// program started with its working directory in Bin/, its windows found and acted on through
// X11 like a window manager would.

#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/Wait.h"

struct _XDisplay;

namespace orv::test {

using XWindowId = unsigned long;

// How long the editor may take at most over one step of the user.
inline constexpr int kStepTimeoutMs = static_cast<int>(kWaitTimeout.count());

class RuntimeCopy {
public:
    // Copies the built runtime tree into folder and makes sure the folders and preview images
    // that start-up needs exist (the generated assets may not be there in every build).
    explicit RuntimeCopy(const std::filesystem::path& folder);
    std::filesystem::path bin() const { return root_ / "Bin"; }
    std::filesystem::path data() const { return root_ / "Data"; }
    std::filesystem::path settingsFile() const { return data() / "Informationen" / "EinstellungenMapEditor.pref"; }
    std::filesystem::path messageLog() const { return root_ / "messages.log"; }
    std::filesystem::path traceLog() const { return root_ / "trace.log"; }

private:
    std::filesystem::path root_;
};

// One click into the tool tree: `clicks` 2 opens a heading as it selects it.
struct TreeClick {
    int row;   // the visible row, counted from the top
    int tool;  // the tool index that row selects
    int clicks = 1;
};

class EditorProcess {
public:
    EditorProcess(const RuntimeCopy& runtime, const std::vector<std::string>& arguments = {},
                  const std::vector<std::string>& environment = {});
    ~EditorProcess();  // kills a program that is still running

    // Waits for the program to end; its exit code, or nothing after the timeout.
    std::optional<int> Wait(int timeoutMs);
    // Waits until the trace log holds the line (at least count times); false at once when the
    // program ends first.
    bool WaitForTrace(const std::string& line, int timeoutMs, int count = 1) const;
    // The trace's length now: a mark before an action, for the waits on what it brings.
    std::size_t TraceMark() const;
    // Waits for the first line after the mark that is line, or that starts with it when it ends
    // in a space ("stroke " finds "stroke raise"); that line, or nothing after the timeout or
    // when the program ends first.
    std::optional<std::string> WaitForTraceAfter(std::size_t mark, const std::string& line, int timeoutMs) const;
    // Waits until the message log holds a box of that kind ("message", "question").
    bool WaitForMessage(const std::string& kind, int timeoutMs, int count = 1) const;
    // Chooses a tool with the mouse, as a user does: the tree's rows clicked in turn on their
    // texts, each awaited in the trace. The main window's client area lies at (originX, originY)
    // on the screen; innerWidth is the window's inner width in logical pixels, and scale the
    // device pixels per logical pixel.
    bool ChooseTool(int originX, int originY, const std::vector<TreeClick>& path, int innerWidth = 1024,
                    int scale = 1) const;
    // Sends the signal to the running program.
    void Signal(int signal) const;

private:
    // Whether the program has ended (its code is then kept for Wait).
    bool Ended() const;
    // Waits until find returns something for the trace's text; nothing after the timeout or
    // when the program has ended without it.
    std::optional<std::string> WaitForTraceText(
        const std::function<std::optional<std::string>(const std::string&)>& find, int timeoutMs) const;

    const RuntimeCopy& runtime_;
    mutable pid_t pid_ = -1;
    mutable std::optional<int> exitCode_;
};

// The program's trace and message log, as text.
std::string ReadText(const std::filesystem::path& file);
// How often `what` stands in the text, overlaps included.
std::size_t Count(const std::string& text, const std::string& what);

class XSession {
public:
    XSession();
    ~XSession();

    // A mapped top-level window whose title is the given UTF-8 text, or ends in " - " and that
    // text (the main window with a world open); under a window manager the client window
    // inside its frame.
    std::optional<XWindowId> FindWindow(const std::string& title, int timeoutMs) const;
    // Waits until no mapped window has that title any more.
    bool WaitGone(const std::string& title, int timeoutMs) const;
    // Waits until a menu or list popup (an override-redirect window) is shown, or with
    // shown false, until none is.
    bool WaitForPopup(int timeoutMs, bool shown = true) const;
    // Waits until the window manager has made the window the active one.
    bool WaitActive(XWindowId window, int timeoutMs) const;
    // Waits until the screen shows what the check looks for; the last screenshot taken goes to
    // shot when given.
    bool WaitForScreen(const std::function<bool(const QImage&)>& check, int timeoutMs, QImage* shot = nullptr) const;
    // Clicks the close box of the window manager's frame with the real pointer.
    void ClickCloseBox(XWindowId window) const;
    // The window that has the input focus, as the window manager set it (its client window).
    std::optional<XWindowId> ActiveWindow() const;
    // Whether above is stacked above below (frames compared, as the window manager stacks them).
    bool StackedAbove(XWindowId above, XWindowId below) const;
    // Outer position on the screen and inner size.
    bool Geometry(XWindowId window, int& x, int& y, int& width, int& height) const;
    // Asks the window to close, as a click on its close box does.
    void RequestClose(XWindowId window) const;
    void Resize(XWindowId window, int width, int height) const;
    // The smallest inner size the window asks the window manager to allow.
    bool MinimumSize(XWindowId window, int& width, int& height) const;
    // The whole screen as the user sees it.
    QImage Screenshot() const;

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace orv::test
