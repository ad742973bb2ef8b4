/*
 * Checks that saving the trees and objects text files survives a process kill at any moment. The
 * saver leaves dot-prefixed .saving temporaries and a commit mark in the folder while it works.
 * LoadWorldFiles completes a save whose mark exists and drops one without a mark, while
 * ReadWorldFiles only reads. One test kills a forked saver after a random delay, and the other
 * lays out each intermediate folder state by hand. Both compare file contents against the texts
 * that WriteTreesText and WriteObjectsText produce for two known grid versions.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "world/core/WorldStorage.h"

namespace orv::world {
namespace {

// Each tile gets one tree and 2000 objects linked to it, so a 3 x 3 grid gives 18000 object lines
// per save. The version shifts the tree's lifeTime and each object's x, so the two versions' texts
// differ.
void FillWorld(TileGrid& grid, int64_t version) {
    for (int64_t row = 0; row < grid.tilesPerSide(); ++row) {
        for (int64_t col = 0; col < grid.tilesPerSide(); ++col) {
            WorldTile& tile = grid.cell(row, col);
            PlacedTree& tree = tile.trees.append(PlacedTree{.lifeTimeMax = 1500, .lifeTime = version, .stage = 3,
                                                            .lifeMax = 82000, .life = 82000, .treeType = 4});
            for (int i = 0; i < 2000; ++i) {
                tile.objects.append(PlacedObject{.meshId = 17001, .kind = 2, .tree = &tree, .treeMember = 1,
                                                 .x = 512.0 * static_cast<double>(row) + i * 0.1 + static_cast<double>(version),
                                                 .y = i / 3.0, .z = 512.0 * static_cast<double>(col) + i * 0.2,
                                                 .lifeMax = 48000, .life = 48000});
            }
        }
    }
}

struct Texts {
    std::string trees, objects;
};

// Renders a grid to the exact texts a complete save of it holds, the reference each file on disk
// is compared with.
Texts TextsOf(const TileGrid& grid) {
    Texts t;
    WriteTreesText(grid, t.trees);
    WriteObjectsText(grid, t.objects);
    return t;
}

// A saving process killed at any moment leaves each file either as it was or as the save
// wrote it, never a mixture or a truncated file.
TEST(SaveCrash, KilledSaveLeavesOldOrNewFiles) {
    test::TempDir dir;
    TileGrid versions[2];
    for (int v = 0; v < 2; ++v) {
        ASSERT_TRUE(versions[v].Resize(3));
        FillWorld(versions[v], v);
    }
    const Texts texts[2] = {TextsOf(versions[0]), TextsOf(versions[1])};
    // If both versions rendered alike, the old-or-new checks below could not tell one save from
    // another.
    ASSERT_NE(texts[0].objects, texts[1].objects);
    ASSERT_TRUE(SaveWorldFiles(versions[0], dir.path(), nullptr));
    // Each round reopens the folder with the size read back from this file.
    ASSERT_TRUE(WriteSizeFile(dir.path(), 3, nullptr));

    // A fixed seed keeps the kill delays, 0 to 60 ms, the same on every run.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayUs(0, 60000);
    int kills = 0;
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child alternates versions forever, starting at the round's parity, and never
            // returns; only the SIGKILL ends it.
            for (int i = 0;; ++i) SaveWorldFiles(versions[(i + round) % 2], dir.path(), nullptr);
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // WIFSIGNALED is true only when the child died from a signal, so the final count of 12
        // shows that no child exited on its own.
        kills += WIFSIGNALED(status) ? 1 : 0;

        const std::string trees = test::ReadFile(dir / TreesFileName);
        const std::string objects = test::ReadFile(dir / ObjectsFileName);
        // Before any load, each file must match one version byte for byte, but the two files may
        // still come from different saves.
        EXPECT_TRUE(trees == texts[0].trees || trees == texts[1].trees) << "round " << round;
        EXPECT_TRUE(objects == texts[0].objects || objects == texts[1].objects) << "round " << round;

        // Opening finishes a committed save: the two files then come from the same save.
        World world;
        ProblemList problems;
        // Opening with the stored size must report no problems, because every file left on disk is
        // whole.
        ASSERT_TRUE(LoadWorldFiles(world, dir.path(), ReadSizeFile(dir.path()).tilesPerSide, {}, &problems));
        EXPECT_TRUE(problems.empty()) << problems.front().message;
        const Texts now{test::ReadFile(dir / TreesFileName), test::ReadFile(dir / ObjectsFileName)};
        EXPECT_TRUE((now.trees == texts[0].trees && now.objects == texts[0].objects) ||
                    (now.trees == texts[1].trees && now.objects == texts[1].objects))
            << "round " << round;
        // The model just loaded must render to the objects file now on disk.
        EXPECT_EQ(TextsOf(world.grid).objects, now.objects);
    }
    EXPECT_EQ(kills, 12);
    // A later save still works over the leftovers of a killed one.
    ASSERT_TRUE(SaveWorldFiles(versions[1], dir.path(), nullptr));
    EXPECT_EQ(test::ReadFile(dir / ObjectsFileName), texts[1].objects);
}

// The moments between the steps of a save, set up by hand: each leaves a pair that belongs
// together once the folder is opened.
TEST(SaveCrash, OpeningFinishesOrDropsACutOffSave) {
    TileGrid versions[2];
    for (int v = 0; v < 2; ++v) {
        ASSERT_TRUE(versions[v].Resize(1));
        FillWorld(versions[v], v);
    }
    const Texts oldTexts = TextsOf(versions[0]), newTexts = TextsOf(versions[1]);
    // Names of the temporaries a save leaves: the target name with a leading dot and a .saving
    // suffix.
    const std::string tempTrees = "." + std::string(TreesFileName) + ".saving";
    const std::string tempObjects = "." + std::string(ObjectsFileName) + ".saving";
    struct Case {
        const char* moment;
        // treesTemp and objectsTemp mean that temporary exists, mark means the commit mark exists,
        // and treesRenamed means the trees file already holds the new text.
        bool treesTemp, objectsTemp, mark, treesRenamed;
        const Texts* expected;
    };
    const Case cases[] = {
        {"while writing", true, false, false, false, &oldTexts},
        {"both written, no mark", true, true, false, false, &oldTexts},
        {"mark, nothing renamed", true, true, true, false, &newTexts},
        {"mark, trees renamed", false, true, true, true, &newTexts},
        {"mark, both renamed", false, false, true, true, &newTexts},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::WriteFile(dir / TreesFileName, c.treesRenamed ? newTexts.trees : oldTexts.trees);
        // The objects file holds the new text only once the mark is there and its temporary is
        // gone, that is, after its rename.
        test::WriteFile(dir / ObjectsFileName, c.mark && !c.objectsTemp ? newTexts.objects : oldTexts.objects);
        // Without the objects temporary, the trees temporary is a half-written fragment; with it,
        // both temporaries are complete.
        if (c.treesTemp) test::WriteFile(dir / tempTrees, c.objectsTemp ? newTexts.trees : "half");
        if (c.objectsTemp) test::WriteFile(dir / tempObjects, newTexts.objects);
        if (c.mark) test::WriteFile(dir / SaveCommitMarkName, "");

        // Reading alone gives the same model and leaves the folder as it was.
        World read;
        const std::string treesBefore = test::ReadFile(dir / TreesFileName);
        // With a mark, ReadWorldFiles must already see the new model, yet leave the trees file and
        // the mark untouched.
        ASSERT_TRUE(ReadWorldFiles(read, dir.path(), 1));
        EXPECT_EQ(TextsOf(read.grid).objects, c.expected->objects) << c.moment;
        EXPECT_EQ(test::ReadFile(dir / TreesFileName), treesBefore) << c.moment;
        EXPECT_EQ(std::filesystem::exists(dir / SaveCommitMarkName), c.mark) << c.moment;

        World world;
        // LoadWorldFiles then completes the renames when the mark exists or drops the temporaries
        // when it does not, and removes the mark.
        ASSERT_TRUE(LoadWorldFiles(world, dir.path(), 1));
        EXPECT_EQ(test::ReadFile(dir / TreesFileName), c.expected->trees) << c.moment;
        EXPECT_EQ(test::ReadFile(dir / ObjectsFileName), c.expected->objects) << c.moment;
        EXPECT_EQ(TextsOf(world.grid).objects, c.expected->objects) << c.moment;
        EXPECT_FALSE(std::filesystem::exists(dir / SaveCommitMarkName)) << c.moment;

        // The next save is whole whatever was left lying there.
        ASSERT_TRUE(SaveWorldFiles(versions[0], dir.path(), nullptr)) << c.moment;
        EXPECT_EQ(test::ReadFile(dir / TreesFileName), oldTexts.trees) << c.moment;
        EXPECT_EQ(test::ReadFile(dir / ObjectsFileName), oldTexts.objects) << c.moment;
        // Only the trees and objects files remain, so nothing left by the cut-off save survives
        // the next one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << c.moment;
    }
}

}  // namespace
}  // namespace orv::world
