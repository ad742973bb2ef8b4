/*
 * Reads the test and benchmark switches from environment variables through a lookup function. The
 * lookup can be replaced in tests; the real environment is read through getenv.
 */
#include "app/core/TestSeams.h"

#include <cstdlib>

namespace orv::app {
namespace {

std::string Value(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    // Null and an empty value both become an empty string, so an unset variable and an empty one
    // act alike.
    return value ? std::string(value) : std::string();
}

}  // namespace

TestSeams ReadTestSeams(const EnvironmentLookup& lookup) {
    TestSeams seams;
    seams.traceFile = Value(lookup, "ORV_TRACE");
    seams.messages.logFile = Value(lookup, "ORV_MESSAGE_LOG");
    const std::string answer = Value(lookup, "ORV_MESSAGE_ANSWER");
    // An unset answer means yes. "save" sets both answerYes and answerSave.
    seams.messages.answerYes = answer != "no";
    seams.messages.answerSave = answer == "save";
    if (const std::string millis = Value(lookup, "ORV_AUTOSAVE_MILLIS"); !millis.empty())
        seams.autosaveMillis = std::strtoll(millis.c_str(), nullptr, 10);
    seams.ogreLogFile = Value(lookup, "ORV_OGRE_LOG");
    return seams;
}

TestSeams ReadTestSeamsFromEnvironment() {
    return ReadTestSeams([](const char* name) { return std::getenv(name); });
}

}  // namespace orv::app
