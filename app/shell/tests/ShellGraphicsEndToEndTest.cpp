// Every value the graphics window offers, stored and started with a world open; a stored shadow
// type it does not offer falls back to none, said once. Start-up never dies on a stored value.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "app/core/StartupFacts.h"
#include "app/graphics/core/GraphicsPlan.h"
#include "app/language/LanguageEntries.h"
#include "app/settings/SettingsFile.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kShadowTypes = 4, kAntiAliasing = 4, kFilterings = 4, kAnisotropies = 8;

TEST(ShellGraphics, EveryOfferedValueStartsAndDrawsAWorld) {
    // Start i takes value i of every choice (wrapped), so every value of every choice is
    // started at least once, each shadow type with several sizes.
    for (int i = 0; i < orv::app::kChoiceCount; ++i) {
        SCOPED_TRACE("start " + std::to_string(i));
        TempDir temp;
        RuntimeCopy runtime(temp.path());
        const fs::path world = WriteWorld(temp.path() / "Welt", 1);
        std::ofstream(runtime.settingsFile())
            << "AA=" << i % kAntiAliasing << "\nSchattenart=" << i % kShadowTypes << "\nSchattengroesse=" << i
            << "\nFilterungsart=" << i % kFilterings << "\nAnisotr. Filterung=" << i % kAnisotropies
            << "\nSichtdistanz=" << i << "\n";

        EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
        ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs))
            << ReadText(runtime.messageLog()) << ReadText(runtime.traceLog());
        // A few frames with the world drawn in these settings.
        ASSERT_TRUE(editor.WaitForTrace("frames 10", kStartTimeoutMs)) << ReadText(runtime.traceLog());
        XSession x;
        std::optional<XWindowId> main = x.FindWindow(LanguageEntry(runtime, orv::app::lang::kMainWindowTitle), kStepTimeoutMs);
        ASSERT_TRUE(main);
        x.RequestClose(*main);
        EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0) << ReadText(runtime.messageLog());

        const bool offered = i % kShadowTypes < orv::app::kOfferedShadowTypes;
        const std::string log = ReadText(runtime.messageLog());
        EXPECT_EQ(log.find("The stored shadow type") != std::string::npos ||
                      log.find("Die gespeicherte Schattenart") != std::string::npos,
                  !offered)
            << log;
        orv::app::SettingsFile file;
        ASSERT_TRUE(file.Open(runtime.settingsFile().string()));
        EXPECT_EQ(file.Read("Schattenart", -1), offered ? i % kShadowTypes : 0);
    }
}

}  // namespace
}  // namespace orv::test
