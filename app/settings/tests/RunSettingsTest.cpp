/*
 * Runs RunSettings over temporary folders. A first start checks that peeking creates no file, that
 * Load creates one with defaults, and that kept values reach disk only at Close. A second instance
 * then reads those values back. The failure case removes the file's folder before Close and
 * expects Close to name the file. It also checks that Load fails where the folder does not exist.
 */
#include "app/settings/RunSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace orv::app {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A first start: the language is peeked without making the file, the file is made with its
// defaults on loading, and what the run kept is written once, at its end.
TEST(RunSettings, PeekedLoadedAndWrittenOnceAtTheEnd) {
    TempDir dir;
    const std::string path = (dir / "s.pref").string();
    RunSettings settings;
    // With no file, the peek returns the given fallback 7.
    EXPECT_EQ(settings.PeekLanguage(path, 7), 7);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(settings.Load(path, nullptr));
    // 1024 comes from the defaults the file was created with.
    EXPECT_EQ(settings.values().Breite, 1024);
    settings.KeepWindowGeometry(10, 20, 800, 600);
    settings.StoreLanguage(1);
    // Created files start empty, and the kept values wait for Close.
    EXPECT_EQ(ReadFile(path), "") << "nothing before the end";
    settings.StoreWindowGeometry();
    // nullopt means the write succeeded; the second Close has nothing left to do.
    EXPECT_EQ(settings.Close(), std::nullopt);
    EXPECT_EQ(settings.Close(), std::nullopt) << "closed once";

    RunSettings next;
    EXPECT_EQ(next.PeekLanguage(path, 0), 1);
    ASSERT_TRUE(next.Load(path, nullptr));
    EXPECT_EQ(next.values().PosX, 10);
    EXPECT_EQ(next.values().PosY, 20);
    EXPECT_EQ(next.values().Breite, 800);
    EXPECT_EQ(next.values().Hoehe, 600);
    EXPECT_EQ(next.values().Sprache, 1);
}

TEST(RunSettings, AFileThatCannotBeWrittenIsNamedAtTheEnd) {
    TempDir dir;
    const std::filesystem::path folder = dir / "Informationen";
    std::filesystem::create_directory(folder);
    const std::string path = (folder / "s.pref").string();
    WriteFile(path, "Sprache = 0\r\n");
    RunSettings settings;
    ASSERT_TRUE(settings.Load(path, nullptr));
    settings.StoreLanguage(1);
    // With the folder gone, the write at Close cannot succeed.
    std::filesystem::remove_all(folder);
    // The file is named by its absolute, lexically normal path.
    EXPECT_EQ(settings.Close(), std::filesystem::absolute(path).lexically_normal().string());

    RunSettings missing;
    // A missing folder means the file can be neither opened nor created.
    EXPECT_FALSE(missing.Load((dir / "nowhere" / "s.pref").string(), nullptr));
}

}  // namespace
}  // namespace orv::app
