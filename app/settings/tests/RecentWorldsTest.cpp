#include "app/settings/RecentWorlds.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings/SettingsFile.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

using Folders = std::vector<std::string>;

TEST(RecentWorlds, NewestFirstEachOnceAndBounded) {
    Folders recent;
    for (const char* folder : {"/w/a", "/w/b", "/w/c/", "/w/./a", "/w/d"}) recent = WithRecentWorld(recent, folder, 3);
    EXPECT_EQ(recent, (Folders{"/w/d", "/w/a", "/w/c"}));
    EXPECT_EQ(FolderAbove("/w/a"), "/w");
    EXPECT_EQ(FolderAbove("/w/a/"), "/w");
    EXPECT_EQ(FolderAbove("/"), "");
}

// Stored as text values under their own keys and read back; a shorter list clears the places
// it no longer fills, and a folder no line can hold is left out.
TEST(RecentWorlds, StoredInTheSettingsFile) {
    test::TempDir folder;
    const std::string path = (folder / "settings.pref").string();
    test::WriteFile(path, "Breite = 800\r\n");
    SettingsFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(ReadRecentWorlds(file).empty());
    StoreRecentWorlds(file, {"/w/b\xE4ume & co", "/w/line\nbreak", "/w/a", "/x/1", "/x/2", "/x/3"});
    ASSERT_TRUE(file.Close());

    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Read("Breite", 0), 800);
    EXPECT_EQ(ReadRecentWorlds(file), (Folders{"/w/b\xE4ume & co", "/w/a", "/x/1", "/x/2", "/x/3"}));
    StoreRecentWorlds(file, {"/w/a"});
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(ReadRecentWorlds(file), Folders{"/w/a"});
}

// The list names each folder where it really is, keeps itself stored, and starts the folder
// requesters above its newest.
TEST(RecentWorlds, TheListRemembersAbsoluteFoldersAndStoresThem) {
    test::TempDir folder;
    const std::string path = (folder / "settings.pref").string();
    test::WriteFile(path, "");
    SettingsFile file;
    ASSERT_TRUE(file.Open(path));
    RecentWorldList list;
    list.Read(file);
    EXPECT_EQ(list.RequesterStart(), "");
    EXPECT_EQ(list.At(0), std::nullopt);
    list.Remember(file, "/w/a");
    list.Remember(file, "welt");
    const std::string relative = (std::filesystem::current_path() / "welt").string();
    EXPECT_EQ(list.folders(), (Folders{relative, "/w/a"}));
    EXPECT_EQ(list.At(1), "/w/a");
    EXPECT_EQ(list.At(2), std::nullopt);
    EXPECT_EQ(list.At(-1), std::nullopt);
    EXPECT_EQ(list.RequesterStart(), std::filesystem::current_path().string());
    ASSERT_TRUE(file.Close());

    ASSERT_TRUE(file.Open(path));
    RecentWorldList read;
    read.Read(file);
    EXPECT_EQ(read.folders(), list.folders());
}

}  // namespace
}  // namespace orv::app
