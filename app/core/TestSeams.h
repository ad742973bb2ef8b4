#pragma once

// What the end-to-end tests and the benchmarks steer through the environment, read once at
// start and handed down. A variable unset or empty leaves its seam off.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orv::app {

// Message boxes are appended to `logFile` instead of being shown; a question then takes
// `answerYes` as its answer, or its save button when it has one and `answerSave` is set.
struct MessageSeam {
    std::string logFile;    // ORV_MESSAGE_LOG
    bool answerYes = true;  // ORV_MESSAGE_ANSWER: "no" says no, anything else yes
    bool answerSave = false;  // ORV_MESSAGE_ANSWER: "save"
    bool On() const { return !logFile.empty(); }
};

struct TestSeams {
    std::string traceFile;  // ORV_TRACE: milestones and mode changes appended, one a line
    MessageSeam messages;
    std::optional<std::int64_t> autosaveMillis;  // ORV_AUTOSAVE_MILLIS: the autosave interval in ms
    std::string ogreLogFile;                     // ORV_OGRE_LOG: OGRE's own log kept in this file
};

// The value of a variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

TestSeams ReadTestSeams(const EnvironmentLookup& lookup);
TestSeams ReadTestSeamsFromEnvironment();

}  // namespace orv::app
