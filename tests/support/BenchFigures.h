#pragma once

// Figures the benchmarks print.

#include <algorithm>
#include <ctime>
#include <vector>

namespace orv::test {

// CPU time of the calling thread: what a piece costs that thread, however busy the machine.
inline double ThreadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace orv::test
