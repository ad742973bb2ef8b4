#pragma once

// The rules library built in this tree, for the tests and benchmarks that run on it.

#include "rules/client/RulesApi.h"

namespace orv::test {

// Loaded on first use and kept for the program's life. Throws std::runtime_error with the
// reason when it does not load: a test then fails with it, a benchmark ends with it.
const rules::RulesApi& TestRules();

}  // namespace orv::test
