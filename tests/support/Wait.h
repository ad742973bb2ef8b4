#pragma once

// Tests wait for a state to come about, never for a fixed time.

#include <chrono>
#include <functional>

namespace orv::test {

// Generous for a busy machine: reached only when the state never comes.
inline constexpr std::chrono::milliseconds kWaitTimeout{10'000};

// Looks at `done` every few milliseconds until it holds (true) or `timeout` passes (false).
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWaitTimeout);

}  // namespace orv::test
