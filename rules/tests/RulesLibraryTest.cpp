/*
 * Loads the 64-bit build of the rules library, checks every entry of the shared case table, and
 * tests how TasteZuText hands out its text across threads. The table test forwards each runner
 * report to an expectation and also counts the reports, so a case the runner skips shows up as a
 * count mismatch. The thread tests check three things: the pointer one thread receives keeps its
 * text while other threads call, it stays the same for later calls on that thread, and it differs
 * from the pointers other threads receive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "LibraryPaths.h"
#include "rules/client/RulesApi.h"
#include "RulesCaseRunner.h"

namespace orv::rules {
namespace {

RulesApi LoadBuiltLibrary() {
    RulesApi api;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failed load the function pointers are null, and each test checks that with ASSERT_NE
    // before calling.
    EXPECT_TRUE(LoadRulesLibrary(ORV_TARNHOLM_X64_PATH, api, &error)) << error;
    return api;
}

const char* ExpectedName(intptr_t code) {
    for (const cases::NameCase& c : cases::kNameCases) {
        if (c.code == code) {
            return c.name;
        }
    }
    // A code missing from the table records a failure but still returns a valid empty string, so
    // the caller's strcmp does not read through null.
    ADD_FAILURE() << "no case for code " << code;
    return "";
}

TEST(RulesLibrary, AnswersEveryCase) {
    const RulesApi api = LoadBuiltLibrary();
    ASSERT_NE(api.TasteZuText, nullptr);
    int count = 0;
    cases::RunRulesCases(api, [&](bool ok, const std::string& description) {
        ++count;
        EXPECT_TRUE(ok) << description;
    });
    using namespace cases;
    // kTreeCases counts twice because the runner reports two functions per tree case.
    const std::size_t reports = std::size(kNameCases) + std::size(kMeshIdCases) + std::size(kOffsetCases) +
                                std::size(kObjectLifeCases) + 2 * std::size(kTreeCases) + std::size(kTileCases);
    EXPECT_EQ(static_cast<std::size_t>(count), reports);
}

TEST(RulesLibrary, NameStaysUntilTheSameThreadAsksAgain) {
    const RulesApi api = LoadBuiltLibrary();
    ASSERT_NE(api.TasteZuText, nullptr);
    // mine must still read "Tabulator" after another thread's 2000 calls, which shows that thread
    // wrote elsewhere.
    const char* mine = api.TasteZuText(41);
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) {
            api.TasteZuText(108);
            api.TasteZuText(184);
        }
    });
    other.join();
    EXPECT_STREQ(mine, "Tabulator");
    const char* next = api.TasteZuText(150);
    // A later call on the same thread returns the same pointer, so the earlier text is
    // overwritten, as the next line checks.
    EXPECT_EQ(next, mine) << "one buffer per thread, reused";
    EXPECT_STREQ(mine, "Digipad Z (2)");
}

TEST(RulesLibrary, ThreadsAskingAtOnceEachGetTheirOwnName) {
    const RulesApi api = LoadBuiltLibrary();
    ASSERT_NE(api.TasteZuText, nullptr);
    // Names of different lengths, so that a shared buffer shows torn or foreign text.
    constexpr intptr_t kCodes[] = {41, 108, 40, 141, 150, 151, 184, 103};
    constexpr int kThreads = sizeof kCodes / sizeof kCodes[0];
    constexpr int kIterations = 20000;

    // Every thread fetches its expected name, then waits until all have arrived, so the calls
    // start together and overlap.
    std::atomic<int> ready{0};
    std::vector<const char*> buffers(kThreads, nullptr);
    std::vector<int> wrongNames(kThreads, 0);
    std::vector<int> movedBuffers(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const char* expected = ExpectedName(kCodes[t]);
            ready.fetch_add(1);
            while (ready.load() < kThreads) {
                std::this_thread::yield();
            }
            const char* first = api.TasteZuText(kCodes[t]);
            buffers[t] = first;
            for (int i = 0; i < kIterations; ++i) {
                const char* name = api.TasteZuText(kCodes[t]);
                // A moved pointer is counted apart from wrong text, because a new buffer holding
                // the right name would pass strcmp.
                if (name != first) {
                    ++movedBuffers[t];
                }
                // Yielding every 64 calls lets other threads run between calls even on few cores.
                if (i % 64 == 0) {
                    std::this_thread::yield();
                }
                if (std::strcmp(name, expected) != 0) {
                    ++wrongNames[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(wrongNames[t], 0) << "code " << kCodes[t];
        EXPECT_EQ(movedBuffers[t], 0) << "code " << kCodes[t];
    }
    // Sorting puts equal pointers side by side, so adjacent_find finds any two threads that were
    // given one buffer.
    std::sort(buffers.begin(), buffers.end());
    EXPECT_EQ(std::adjacent_find(buffers.begin(), buffers.end()), buffers.end()) << "threads share a buffer";
}

}  // namespace
}  // namespace orv::rules
