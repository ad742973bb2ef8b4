#pragma once

// The rules library every benchmark runs on; without it a run ends at once with the reason.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/client/RulesApi.h"

namespace orv::bench {

inline rules::RulesApi LoadRulesOrExit(const char* fileName) {
    rules::RulesApi rules;
    std::string error;
    if (!rules::LoadRulesLibrary(fileName, rules, &error)) {
        std::fprintf(stderr, "rules library: %s\n", error.c_str());
        std::exit(1);
    }
    return rules;
}

}  // namespace orv::bench
