/*
 * Checks a condition every 5 ms until it holds or a deadline on the steady clock passes.
 */
#include "support/Wait.h"

#include <thread>

namespace orv::test {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // `done` is checked before the deadline, so a state that already holds returns true even with
    // a zero timeout.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace orv::test
