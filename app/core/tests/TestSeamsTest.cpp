/*
 * Checks ReadTestSeams, which reads the ORV_ environment variables through a lookup function into
 * the trace file, the message log and answer, the autosave interval and the Ogre log file.
 */
#include "app/core/TestSeams.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orv::app {
namespace {

using Environment = std::map<std::string, std::string>;

// Serves the lookup from the map the way getenv does: an absent name gives nullptr, and a present
// one gives a pointer into the map's string, which lives as long as environment.
TestSeams ReadFrom(const Environment& environment) {
    return ReadTestSeams([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(TestSeams, UnsetAndEmptyLeaveEverySeamOff) {
    const Environment empty = {{"ORV_TRACE", ""},          {"ORV_MESSAGE_LOG", ""}, {"ORV_MESSAGE_ANSWER", ""},
                               {"ORV_AUTOSAVE_MILLIS", ""}, {"ORV_OGRE_LOG", ""}};
    // Unset and empty are read the same way: no files, messages off, answer yes and no autosave
    // interval.
    for (const Environment& environment : {Environment{}, empty}) {
        const TestSeams seams = ReadFrom(environment);
        EXPECT_EQ(seams.traceFile, "");
        EXPECT_FALSE(seams.messages.On());
        EXPECT_TRUE(seams.messages.answerYes);
        EXPECT_EQ(seams.autosaveMillis, std::nullopt);
        EXPECT_EQ(seams.ogreLogFile, "");
    }
}

TEST(TestSeams, ValuesAreTaken) {
    const TestSeams seams = ReadFrom({{"ORV_TRACE", "t.txt"},
                                      {"ORV_MESSAGE_LOG", "m.txt"},
                                      {"ORV_MESSAGE_ANSWER", "no"},
                                      {"ORV_AUTOSAVE_MILLIS", "250"},
                                      {"ORV_OGRE_LOG", "o.log"}});
    EXPECT_EQ(seams.traceFile, "t.txt");
    EXPECT_TRUE(seams.messages.On());
    EXPECT_EQ(seams.messages.logFile, "m.txt");
    EXPECT_FALSE(seams.messages.answerYes);
    EXPECT_EQ(seams.autosaveMillis, 250);
    EXPECT_EQ(seams.ogreLogFile, "o.log");
}

TEST(TestSeams, AnswerIsYesUnlessNoAndAutosaveZeroIsOff) {
    struct Case {
        const char* answer;
        bool yes;
    };
    // Only the exact text "no" answers no; other casing or a trailing space still means yes, and
    // none of these asks to save.
    for (const Case& c : {Case{"yes", true}, Case{"No", true}, Case{"no ", true}, Case{"no", false}}) {
        EXPECT_EQ(ReadFrom({{"ORV_MESSAGE_ANSWER", c.answer}}).messages.answerYes, c.yes) << c.answer;
        EXPECT_FALSE(ReadFrom({{"ORV_MESSAGE_ANSWER", c.answer}}).messages.answerSave) << c.answer;
    }
    EXPECT_TRUE(ReadFrom({{"ORV_MESSAGE_ANSWER", "save"}}).messages.answerSave);
    // 0 is an interval of its own (autosave off), not an unset seam.
    EXPECT_EQ(ReadFrom({{"ORV_AUTOSAVE_MILLIS", "0"}}).autosaveMillis, 0);
}

}  // namespace
}  // namespace orv::app
