/*
 * Loads the rules library once, through a function-local static, and returns the same RulesApi on
 * every call.
 */
#include "support/TestRules.h"

#include <stdexcept>
#include <string>

namespace orv::test {

const rules::RulesApi& TestRules() {
    static const rules::RulesApi api = [] {
        rules::RulesApi loaded;
        std::string error;
        // If this throws, the static stays uninitialised and the next call tries the load again.
        if (!rules::LoadRulesLibrary(ORV_TEST_RULES_LIBRARY, loaded, &error))
            throw std::runtime_error("rules library: " + error);
        return loaded;
    }();
    return api;
}

}  // namespace orv::test
