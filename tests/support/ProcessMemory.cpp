/*
 * Reports how much memory the process has resident, in bytes, read from /proc/self/statm after
 * trimming the heap.
 */
#include "support/ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace orv::test {

std::int64_t ResidentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    // The first field is the total program size in pages; only the second, resident pages, is
    // used.
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace orv::test
