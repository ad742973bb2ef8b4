// Prints the polling thread's period (median and worst over ten seconds) and its CPU use, idle
// and with a joystick standing in for the mouse, then the cost of TastenEvent per call and how
// many allocations it makes.
#include "input/core/InputPollThread.h"
#include "input/core/InputSystem.h"
#include "input/sdl/SdlJoysticks.h"
#include "input/x11/X11Devices.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "bench/input/AllocationCounter.h"
#include "support/VirtualPads.h"

namespace {

using namespace orv::input;
using Clock = std::chrono::steady_clock;

// Notes when each examination starts: one per period.
class TimedKeyboard : public KeyboardReader {
public:
    // Reserving 2048 slots keeps push_back from reallocating while the polling thread writes; once
    // they are full, later starts are dropped, so ten seconds are covered only if the period is at
    // least about 4.9 ms (10 s / 2048).
    explicit TimedKeyboard(KeyboardReader& real) : real_(real) { starts_.reserve(2048); }
    // The time is taken before the real read, so the gap between two starts is the whole period,
    // however long the read itself takes.
    bool ReadKeys(KeyStates& keys) override {
        if (starts_.size() < starts_.capacity()) starts_.push_back(Clock::now());
        return real_.ReadKeys(keys);
    }
    // Read only after the polling thread has been stopped, since that thread is the one appending.
    const std::vector<Clock::time_point>& Starts() const { return starts_; }

private:
    KeyboardReader& real_;
    std::vector<Clock::time_point> starts_;
};

// User plus system time of the whole process. The main thread only sleeps during the run, so the
// difference is in effect the polling thread's. Microseconds are summed before dividing, so a sum
// above one million still comes out right.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// standIn: a virtual joystick's stick bound to looking, so every period injects motion.
void MeasurePollingPeriod(bool standIn) {
    x11::X11Keyboard keyboard;
    x11::X11Pointer pointer;
    x11::XTestInjector injector;
    sdl::SdlJoysticks joysticks;
    orv::test::VirtualPads pads(standIn ? 1 : 0);
    // Axis 0 of the virtual pad is held off centre at 20000 for the whole run.
    if (standIn) SDL_JoystickSetVirtualAxis(pads[0], 0, 20000);
    TimedKeyboard timed(keyboard);
    InputSystem input(timed, joysticks, pointer);
    // The virtual pad already exists when detection runs.
    input.DetectJoysticks();
    KeyBindings bindings;
    ResetToDefaults(bindings);
    // Binding looking to joystick 0's axis 0 makes every period read a deflected axis.
    if (standIn) bindings.UmsehenX = JoystickAxisCode(0, 0);

    constexpr auto kRun = std::chrono::seconds(10);
    InputPollThread poll(input, injector);
    const double cpuBefore = CpuSeconds();
    const auto wallBefore = Clock::now();
    poll.Start(bindings);
    std::this_thread::sleep_for(kRun);
    poll.Stop();
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double cpu = CpuSeconds() - cpuBefore;

    std::vector<double> periods;
    const auto& starts = timed.Starts();
    // n recorded starts give n - 1 periods.
    for (std::size_t i = 1; i < starts.size(); ++i)
        periods.push_back(std::chrono::duration<double, std::milli>(starts[i] - starts[i - 1]).count());
    if (periods.empty()) {
        std::printf("polling: no periods measured\n");
        return;
    }
    std::sort(periods.begin(), periods.end());
    // Nearest rank on the sorted periods at index floor(q * (n - 1)): with 1000 periods, q = 0.99
    // gives 0.99 * 999 = 989.01, so index 989.
    const auto at = [&](double q) { return periods[static_cast<std::size_t>(q * static_cast<double>(periods.size() - 1))]; };
    const char* what = standIn ? "with a joystick standing in for the mouse" : "idle, default bindings";
    std::printf("polling period, %s, over %.1f s, %zu periods: median %.3f ms, p99 %.3f ms, worst %.3f ms, "
                "best %.3f ms\n",
                what, wall, periods.size(), at(0.5), at(0.99), periods.back(), periods.front());
    // For example, 0.05 s of CPU over 10 s of wall time prints 0.5 %.
    std::printf("polling thread CPU, %s: %.3f %% of one core\n", what, 100.0 * cpu / wall);
}

// Members are built in declaration order, so the devices exist before input takes references to
// them, even though the constructor names only input.
struct Rig {
    Rig() : input(keyboard, joysticks, pointer) {
        input.DetectJoysticks();
        // One examination up front gives the queries a current device state.
        input.ExamineInputDevices();
    }
    x11::X11Keyboard keyboard;
    x11::X11Pointer pointer;
    sdl::SdlJoysticks joysticks;
    InputSystem input;
};

// Built on the first benchmark's use and shared by all of them.
Rig& TheRig() {
    static Rig rig;
    return rig;
}

void QueryBench(benchmark::State& state, InputCode c, InputQueryMode mode) {
    Rig& rig = TheRig();
    const long before = AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(rig.input.TastenEvent(c, mode));
    // The total over every iteration of the run, not a figure per call: zero means no call
    // allocated.
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}

BENCHMARK_CAPTURE(QueryBench, key_W_active, code::kLetterW, InputQueryMode::Active);
BENCHMARK_CAPTURE(QueryBench, joystick_axis_value, InputCode{146}, InputQueryMode::Value);
BENCHMARK_CAPTURE(QueryBench, no_input_code, InputCode{193}, InputQueryMode::Active);
// The mouse asks the X server each time: one round trip.
BENCHMARK_CAPTURE(QueryBench, mouse_button_active, code::kMouseLeft, InputQueryMode::Active);
BENCHMARK_CAPTURE(QueryBench, mouse_axis_value, code::kMouseX, InputQueryMode::Value);

void ExamineBench(benchmark::State& state) {
    Rig& rig = TheRig();
    // Runs on the same rig, so it also refreshes the state the query benchmarks read.
    for (auto _ : state) rig.input.ExamineInputDevices();
}
BENCHMARK(ExamineBench);

}  // namespace

int main(int argc, char** argv) {
    // Without DISPLAY the program exits with 2 before any X device is opened.
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "input_bench needs an X display (for example: xvfb-run -a input_bench)\n");
        return 2;
    }
    // Both measurements run before benchmark::Initialize, so benchmark flags such as filters do
    // not skip them; each takes ten seconds.
    MeasurePollingPeriod(false);
    MeasurePollingPeriod(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
