#pragma once

#include <cstdint>

namespace orv::test {

// The resident set size of this process in bytes, after handing the heap's free pages back to
// the system, so that what is counted is what the process still holds.
std::int64_t ResidentBytes();

inline double ToMegabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace orv::test
