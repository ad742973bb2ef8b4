#include "world/core/Autosave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "world/core/WorldStorage.h"
#include "world/core/WorldText.h"

namespace orv::world {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A world folder with a saved state, and an edited grid that differs from it.
struct EditedWorld {
    EditedWorld() {
        WriteFile(world / SizeFileName, "2\r\n");
        WriteFile(world / TreesFileName, "");
        WriteFile(world / ObjectsFileName, "");
        WriteFile(world / "terrain0X1_00000000.Dat", "saved tile");
        grid.Resize(2);
        PlacedTree& tree = grid.cell(1, 0).trees.append(PlacedTree{.lifeMax = 82000, .life = 81000, .treeType = 4});
        grid.cell(1, 0).objects.append(PlacedObject{.meshId = 17001, .kind = Wurzel, .tree = &tree,
                                                    .treeMember = TreeMemberPart, .x = 10, .z = 700});
        grid.cell(0, 1).objects.append(
            PlacedObject{.meshId = 0, .kind = Spielerstein, .treeMember = TreeMemberStandalone, .x = 600.5, .y = 2});
        TakeAutosaveTexts(grid, snapshot);
        snapshot.tiles.push_back({"terrain0X1_00000000.Dat", "edited tile"});
    }
    TempDir dir;
    fs::path world = dir / "Welt";
    fs::path session = world / ".session";
    TileGrid grid;
    AutosaveSnapshot snapshot;
};

TEST(Autosave, WritesTheSessionOnlyAndReadsBackAsTheEditedWorld) {
    EditedWorld w;
    EXPECT_FALSE(HasAutosave(w.session));
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    EXPECT_TRUE(HasAutosave(w.session));
    EXPECT_EQ(ReadFile(w.session / "terrain0X1_00000000.Dat"), "edited tile");
    // The world folder still holds the saved state.
    EXPECT_EQ(ReadFile(w.world / TreesFileName), "");
    EXPECT_EQ(ReadFile(w.world / ObjectsFileName), "");
    EXPECT_EQ(ReadFile(w.world / "terrain0X1_00000000.Dat"), "saved tile");
    // Only the tiles lie beside the autosave's own folder.
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(w.session)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);

    World recovered;
    ASSERT_TRUE(LoadWorldFiles(recovered, AutosaveFolder(w.session), 2));
    std::string trees, objects;
    WriteTreesText(recovered.grid, trees);
    WriteObjectsText(recovered.grid, objects);
    EXPECT_EQ(trees, w.snapshot.trees);
    EXPECT_EQ(objects, w.snapshot.objects);
    EXPECT_EQ(recovered.grid.cell(1, 0).objects.at(0)->tree, recovered.grid.cell(1, 0).trees.at(0));
}

TEST(Autosave, AnAutosaveCutOffHalfwayIsNotOffered) {
    EditedWorld w;
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    // The next one fails at its tile (a folder stands where the file should go): the mark of the
    // earlier one is gone, since its texts may already have been replaced.
    fs::create_directories(w.session / "terrain1X1_00000000.Dat");
    w.snapshot.tiles.push_back({"terrain1X1_00000000.Dat", "x"});
    EXPECT_FALSE(WriteAutosave(w.session, w.snapshot, &error));
    EXPECT_NE(error.find("terrain1X1_00000000.Dat"), std::string::npos) << error;
    EXPECT_FALSE(HasAutosave(w.session));
    fs::remove(w.session / "terrain1X1_00000000.Dat");
    EXPECT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    EXPECT_TRUE(HasAutosave(w.session));
}

TEST(Autosave, DiscardingTheAutosaveKeepsTheSessionTiles) {
    EditedWorld w;
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    DiscardAutosave(w.session);
    EXPECT_FALSE(HasAutosave(w.session));
    EXPECT_FALSE(fs::exists(AutosaveFolder(w.session)));
    EXPECT_EQ(ReadFile(w.session / "terrain0X1_00000000.Dat"), "edited tile");
    DiscardAutosave(w.session);  // nothing left to discard
    DiscardAutosave(w.dir / "none");
    EXPECT_FALSE(fs::exists(w.dir / "none"));
}

TEST(Autosave, WriterWritesOnItsOwnThreadOneAtATime) {
    EditedWorld w;
    AutosaveWriter writer;
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(writer.LastResult().number, 0u);
    ASSERT_TRUE(writer.Start(w.session, w.snapshot));
    writer.Wait();
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(writer.LastResult().number, 1u);
    EXPECT_TRUE(writer.LastResult().ok);
    EXPECT_TRUE(HasAutosave(w.session));

    // A failure comes back with its message; a writer that goes finishes what it was given.
    const fs::path blocked = w.dir / "file";
    WriteFile(blocked, "");
    ASSERT_TRUE(writer.Start(blocked / "session", w.snapshot));
    writer.Wait();
    EXPECT_EQ(writer.LastResult().number, 2u);
    EXPECT_FALSE(writer.LastResult().ok);
    EXPECT_FALSE(writer.LastResult().error.empty());
    {
        AutosaveWriter last;
        ASSERT_TRUE(last.Start(w.dir / "other", w.snapshot));
    }
    EXPECT_TRUE(HasAutosave(w.dir / "other"));
}

}  // namespace
}  // namespace orv::world
