// Prints the shell's figures on this machine, under a private Xvfb:
//   - time from process start to the first rendered frame (median of several starts),
//   - CPU used by the idle main loop with no world open (percent of one core),
//   - frame time of the empty scene (RenderFrame in a loop).

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/core/StartupFacts.h"
#include "app/shell/OgreView.h"
#include "world/engine/Engine.h"
#include "app/shell/Scene.h"
#include "world/core/MeshTable.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// With -displayfd, Xvfb writes the display number it picked to the pipe. The parent reads it up to
// the newline and sets DISPLAY. It returns -1 only if the pipe cannot be made. If exec fails, the
// child's _exit closes the pipe, and the read ends with an empty number.
pid_t StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the write end closed here, the read sees end of file if Xvfb exits without writing.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

// Only an exact whole-line match counts. A file that does not exist yet reads as false.
bool HasLine(const fs::path& file, const std::string& wanted) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line == wanted) return true;
    }
    return false;
}

// The command name in /proc/<pid>/stat can hold spaces and parentheses, so parsing starts after
// the last ')' at field 3. Fields 14 and 15, user and system time in clock ticks, are divided by
// the ticks per second.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// -1 in either field means not measured.
struct Run {
    double startMs = -1;
    double idlePercent = -1;
};

// The settings file and old trace are removed first, so each start finds no saved settings and a
// stale "ready" line cannot end the wait early.
Run StartEditor(const fs::path& runtime, double idleSeconds) {
    fs::remove(runtime / "Data/Informationen/EinstellungenMapEditor.pref");
    const fs::path trace = runtime / "trace.log";
    fs::remove(trace);
    // The clock starts before fork, so the start time includes fork and exec.
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir((runtime / "Bin").c_str()) != 0) _exit(126);
        // The editor writes its trace to this file, and the parent waits for the line "ready" in
        // it.
        setenv("ORV_TRACE", trace.c_str(), 1);
        setenv("ORV_MESSAGE_LOG", (runtime / "messages.log").c_str(), 1);
        execl("./Orvandel", "./Orvandel", static_cast<char*>(nullptr));
        _exit(127);
    }
    Run run;
    while (!HasLine(trace, "ready")) {
        // It gives up after 120 s or once the child has exited. The child is then killed and
        // reaped, and startMs stays -1.
        if (Clock::now() - start > std::chrono::seconds(120) || waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (idleSeconds > 0) {
        // After one second to settle, the CPU used over idleSeconds is divided by the measured
        // wall time.
        std::this_thread::sleep_for(std::chrono::seconds(1));  // let start-up work settle
        const double before = CpuSeconds(pid);
        const auto from = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const double wall = std::chrono::duration<double>(Clock::now() - from).count();
        run.idlePercent = 100.0 * (CpuSeconds(pid) - before) / wall;
    }
    kill(pid, SIGKILL);
    // Reaping leaves no zombie behind between starts.
    waitpid(pid, nullptr, 0);
    return run;
}

// Runs in this process. The engine's window is parented to the Qt view through its winId, so
// frames render into that widget.
double EmptySceneFrameMs(const fs::path& runtime, int frames) {
    int argc = 1;
    char name[] = "bench_shell";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    fs::current_path(runtime / "Bin");
    orv::app::OgreView view(nullptr);
    view.setGeometry(0, 0, 794, 728);  // the view of the default 1024 × 768 window
    view.show();
    QApplication::processEvents();
    double perFrame = -1;
    {
        orv::world::Engine engine;
        std::string error;
        orv::world::MeshTable meshes;
        // -1 reports any start failure, and main prints it as the frame time.
        if (!engine.Start({}, &error) || !engine.StartOverlay()) return -1;
        for (const auto& folder : orv::app::kResourceFolders) engine.AddResourceFolder(folder.Path());
        if (!engine.CreateWindow("bench_shell", 794, 728, {{"parentWindowHandle", std::to_string(view.winId())}},
                                 &error) ||
            !engine.StartShaders(&error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return -1;
        }
        orv::app::Scene scene(engine);
        scene.SetupScene(meshes, 256);
        scene.CreateFrameRateOverlay();
        scene.CreateFrameRateFont();
        std::int64_t frameMillis = 0;
        // The 20 warm-up frames are left out of the figure.
        for (int i = 0; i < 20; ++i) scene.RenderFrame(frameMillis, true);  // warm up
        const auto from = Clock::now();
        for (int i = 0; i < frames; ++i) scene.RenderFrame(frameMillis, true);
        // The mean over all timed frames, not a median.
        perFrame = std::chrono::duration<double, std::milli>(Clock::now() - from).count() / frames;
    }
    return perFrame;
}

}  // namespace

int main() {
    const pid_t xvfb = StartXvfb();
    if (xvfb <= 0) return 1;
    // A private copy of the runtime per process id, so settings and logs written by the runs stay
    // out of ORV_RUNTIME_DIR.
    const fs::path runtime = fs::temp_directory_path() / ("orv-bench-shell-" + std::to_string(getpid()));
    fs::remove_all(runtime);
    fs::copy(ORV_RUNTIME_DIR, runtime, fs::copy_options::recursive);

    std::vector<double> starts;
    // Starts that time out or exit early are left out. With an even count, size / 2 picks the
    // upper of the two middle values.
    for (int i = 0; i < 5; ++i) {
        const Run run = StartEditor(runtime, 0);
        if (run.startMs >= 0) starts.push_back(run.startMs);
    }
    std::sort(starts.begin(), starts.end());
    if (!starts.empty()) {
        std::printf("start to first frame: median %.0f ms (min %.0f, max %.0f, %zu starts)\n",
                    starts[starts.size() / 2], starts.front(), starts.back(), starts.size());
    } else {
        std::printf("start to first frame: the editor did not start\n");
    }
    // A sixth, separate start. If it fails, idlePercent stays -1 and prints as -1.00.
    const Run idle = StartEditor(runtime, 10);
    std::printf("idle main loop, no world: %.2f %% of one core over 10 s\n", idle.idlePercent);
    std::printf("empty scene frame time: %.2f ms per frame (overlay on, 794 x 728)\n", EmptySceneFrameMs(runtime, 300));

    fs::remove_all(runtime);
    // Xvfb is stopped and reaped last, after the runtime copy is removed.
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return 0;
}
