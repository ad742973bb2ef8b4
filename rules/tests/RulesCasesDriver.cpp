// Runs the case table against a build of the library that the test framework's own build
// cannot load (the 32-bit one). Usage: driver <library file>
#include <cstdio>
#include <string>

#include "rules/client/RulesApi.h"
#include "RulesCaseRunner.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <library file>\n", argv[0]);
        return 2;
    }
    orv::rules::RulesApi api;
    std::string error;
    if (!orv::rules::LoadRulesLibrary(argv[1], api, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    int passed = 0;
    int failed = 0;
    orv::rules::cases::RunRulesCases(api, [&](bool ok, const std::string& description) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            std::fprintf(stderr, "FAILED: %s\n", description.c_str());
        }
    });
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
