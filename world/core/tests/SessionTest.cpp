/*
 * Covers WorldSession, a folder inside the world folder where edited terrain tiles wait until a
 * save. WriteTile stores a tile there, and TileFileNames lists what is waiting. Given that list,
 * SaveWorldFiles moves the tiles into the world folder together with the text files, and a commit
 * mark can name session files to move. Discard removes the folder and leaves the saved tiles as
 * they were. A kill test checks that tiles and texts still come from the same save after opening.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "world/core/TerrainFileName.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"

namespace orv::world {
namespace {

namespace fs = std::filesystem;

// A world of one tile whose only tree carries the version, so the text files tell which save
// they came from; the tile's terrain bytes carry the same version.
TileGrid Version(int64_t v) {
    TileGrid grid;
    grid.Resize(2);
    grid.cell(0, 0).trees.append(PlacedTree{.lifeTime = v, .treeType = 4});
    return grid;
}

// Three MiB of pseudo-random bytes seeded by the version, so the two versions differ throughout
// and a torn copy matches neither.
std::string TileBytes(int64_t v, size_t size = 3 << 20) {
    std::string bytes(size, '\0');
    std::mt19937 random(static_cast<unsigned>(v));
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::string TreesText(const TileGrid& grid) {
    std::string text;
    WriteTreesText(grid, text);
    return text;
}

TEST(WorldSession, TilesWaitInTheSessionUntilSaveMovesThemIntoPlace) {
    test::TempDir dir;
    WorldSession session(dir.path());
    EXPECT_FALSE(session.Exists());
    // A tile already saved in the world folder, so it can be seen that session writes leave it
    // alone.
    test::WriteFile(dir / TerrainFileName(0, 1), "saved");

    ASSERT_TRUE(session.WriteTile(0, 1, "edited", nullptr));
    ASSERT_TRUE(session.WriteTile(1, 1, "new", nullptr));
    EXPECT_TRUE(session.Exists());
    EXPECT_TRUE(session.HasSessionTile(0, 1));
    EXPECT_FALSE(session.HasSessionTile(0, 0));
    EXPECT_EQ(test::ReadFile(dir / TerrainFileName(0, 1)), "saved") << "the world folder waits for save";
    // Both waiting tiles are listed by their world-folder file names, in this order.
    EXPECT_EQ(session.TileFileNames(), (std::vector<std::string>{TerrainFileName(0, 1), TerrainFileName(1, 1)}));

    // Passing the names makes the save move those session tiles over the world's tiles; afterward
    // the session holds none and no mark is left.
    ASSERT_TRUE(SaveWorldFiles(Version(1), dir.path(), nullptr, session.TileFileNames()));
    EXPECT_EQ(test::ReadFile(dir / TerrainFileName(0, 1)), "edited");
    EXPECT_EQ(test::ReadFile(dir / TerrainFileName(1, 1)), "new");
    EXPECT_TRUE(session.TileFileNames().empty());
    EXPECT_FALSE(fs::exists(dir / SaveCommitMarkName));

    ASSERT_TRUE(session.WriteTile(0, 1, "edited again", nullptr));
    // Discarding after an unsaved write removes the session folder, so the edit is lost and the
    // saved tile stays.
    session.Discard();
    EXPECT_FALSE(fs::exists(session.folder()));
    EXPECT_EQ(test::ReadFile(dir / TerrainFileName(0, 1)), "edited") << "leaving without saving keeps the saved tile";
}

TEST(WorldSession, AMarkMovesOnlyFilesOfTheSessionFolder) {
    test::TempDir dir;
    WorldSession session(dir.path());
    ASSERT_TRUE(session.WriteTile(0, 0, "tile", nullptr));
    test::WriteFile(session.folder() / ".half", "half");
    test::WriteFile(dir / "other", "other");
    // The mark lists paths relative to the world folder, one per CR LF line. Only the plain
    // session file is moved; a path leaving the session folder through .., a dot file inside it,
    // and a path outside it are left where they are.
    test::WriteFile(dir / SaveCommitMarkName, std::string(SessionFolderName) + "/" + TerrainFileName(0, 0) + "\r\n" +
                                                  SessionFolderName + "/../other\r\n" + SessionFolderName +
                                                  "/.half\r\n../elsewhere\r\n");
    World world;
    ASSERT_TRUE(LoadWorldFiles(world, dir.path(), 2));
    EXPECT_EQ(test::ReadFile(dir / TerrainFileName(0, 0)), "tile");
    EXPECT_TRUE(fs::exists(session.folder() / ".half"));
    EXPECT_EQ(test::ReadFile(dir / "other"), "other");
    EXPECT_FALSE(fs::exists(dir / SaveCommitMarkName));
}

// A save killed at any moment leaves every tile file whole, old or new; once the folder is
// opened, the tile and the text files come from the same save.
TEST(WorldSession, KilledSaveLeavesWholeTilesThatMatchTheTexts) {
    test::TempDir dir;
    const std::string bytes[2] = {TileBytes(0), TileBytes(1)};
    const std::string trees[2] = {TreesText(Version(0)), TreesText(Version(1))};
    ASSERT_NE(trees[0], trees[1]);
    test::WriteFile(dir / TerrainFileName(1, 0), bytes[0]);
    ASSERT_TRUE(SaveWorldFiles(Version(0), dir.path(), nullptr));

    // Setting ORV_LONG_TESTS in the environment raises the round count from 12 to 100.
    const int rounds = std::getenv("ORV_LONG_TESTS") ? 100 : 12;
    std::mt19937 random(77);
    std::uniform_int_distribution<int> delayUs(0, 80000);
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WorldSession session(dir.path());
            for (int i = round;; ++i) {
                const int v = i % 2;
                // Each iteration stages one version's tile and then saves the matching text
                // version, so a finished save always pairs tile v with trees v.
                session.WriteTile(1, 0, bytes[v], nullptr);
                SaveWorldFiles(Version(v), dir.path(), nullptr, session.TileFileNames());
            }
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string tile = test::ReadFile(dir / TerrainFileName(1, 0));
        // Right after the kill, before any opening, the tile must already be a whole copy of one
        // version.
        EXPECT_TRUE(tile == bytes[0] || tile == bytes[1]) << "round " << round << ": torn tile";

        World world;
        ASSERT_TRUE(LoadWorldFiles(world, dir.path(), 2));
        const std::string tileNow = test::ReadFile(dir / TerrainFileName(1, 0));
        const std::string treesNow = test::ReadFile(dir / TreesFileName);
        // After opening, the tile decides which version won, and the trees text must come from
        // that same version.
        const int version = tileNow == bytes[1] ? 1 : 0;
        EXPECT_EQ(treesNow, trees[version]) << "round " << round << ": tile and texts from different saves";
        // Whatever the session still holds is whole (a cut-off write leaves only a dot file).
        WorldSession session(dir.path());
        for (const std::string& name : session.TileFileNames()) {
            const std::string held = test::ReadFile(session.folder() / name);
            EXPECT_TRUE(held == bytes[0] || held == bytes[1]) << "round " << round;
        }
        // Discarding gives the next round's child a fresh session.
        session.Discard();
    }
}

}  // namespace
}  // namespace orv::world
