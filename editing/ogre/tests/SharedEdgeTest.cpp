// Brushing the edge of the view: neighbours that are not loaded take the new edge heights when
// they load, at a save, and through undo and redo, so that no crack opens between two tiles.

#include "DocumentWorldFixture.h"

#include "editing/core/TerrainBrushes.h"
#include "editing/ogre/TerrainEdits.h"

#include <Terrain/OgreTerrain.h>

#include <cstring>
#include <vector>

namespace orv::test {
namespace {

using world::TerrainPointsPerSide;
constexpr int kLast = TerrainPointsPerSide - 1;

class SharedEdgeTest : public DocumentWorldFixture {
protected:
    float Height(int64_t row, int64_t col, int i, int j) {
        return TerrainOf(row, col)->getHeightData()[j * TerrainPointsPerSide + i];
    }

    // Every edge point of tile (0, 0) that the brush reaches has the same height in each loaded
    // tile that holds it (the rig's height map is not seamless elsewhere); the count of points
    // with more than one copy.
    int ExpectNoCrack() {
        int shared = 0;
        for (int x = 496; x <= 512; ++x) {
            for (int z = 496; z <= 512; ++z) {
                if (x != 512 && z != 512) continue;
                std::vector<float> copies;
                for (auto [row, col] : LoadedTiles()) {
                    const int i = x - 512 * static_cast<int>(row), j = 512 - (z - 512 * static_cast<int>(col));
                    if (i >= 0 && i <= kLast && j >= 0 && j <= kLast) copies.push_back(Height(row, col, i, j));
                }
                if (copies.size() < 2) continue;
                ++shared;
                for (float copy : copies)
                    EXPECT_EQ(std::memcmp(&copy, &copies[0], sizeof copy), 0) << "at " << x << ", " << z;
            }
        }
        return shared;
    }

    void Fly(editing::TerrainEdits& edits, double x, double z) {
        ASSERT_TRUE(streamer->StreamTiles(x, z));
        edits.Sync();
        edits.ShowEdits();
    }
};

TEST_F(SharedEdgeTest, NeighboursOutOfViewTakeTheBrushedEdge) {
    OpenWorld(3);
    editing::TerrainEdits edits(document, Rules(), Rig().physics());
    Fly(edits, 100, 100);
    ASSERT_EQ(LoadedTiles(), (TileSet{{0, 0}}));
    const float before = Height(0, 0, kLast, 0);

    // The corner of the only loaded tile, shared with three tiles out of view.
    edits.target().BeginStroke("level");
    editing::HeightBrush(edits.target(), editing::HeightBrushMode::SetLevel, 12, 40, 506.0, 0.0, 506.0);
    std::unique_ptr<editing::Command> stroke = edits.target().EndStroke();
    ASSERT_NE(stroke, nullptr);
    edits.ShowEdits();
    ASSERT_EQ(Height(0, 0, kLast, 0), 40);
    ASSERT_EQ(Height(0, 0, kLast, 5), 40);

    // Away and back with the neighbours in view.
    Fly(edits, 1400, 1400);
    Fly(edits, 512, 512);
    ASSERT_EQ(LoadedTiles(), (TileSet{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(ExpectNoCrack(), 33);
    EXPECT_EQ(Height(1, 1, 0, kLast), 40);

    // Undone with the neighbours out of view again, and back.
    Fly(edits, 100, 100);
    stroke->Undo(document);
    edits.ShowEdits();
    EXPECT_EQ(Height(0, 0, kLast, 0), before);
    Fly(edits, 512, 512);
    ExpectNoCrack();
    EXPECT_EQ(Height(1, 1, 0, kLast), before);

    // Redone out of view and saved: the world's files agree too.
    Fly(edits, 100, 100);
    stroke->Redo(document);
    edits.ShowEdits();
    EXPECT_TRUE(SaveWorld().empty());
    streamer->UnloadAll();
    streamer->OpenWorldFolder();
    Fly(edits, 512, 512);
    EXPECT_EQ(ExpectNoCrack(), 33);
    EXPECT_EQ(Height(1, 1, 0, kLast), 40);
    EXPECT_EQ(Height(1, 0, 0, 5), 40);
}

}  // namespace
}  // namespace orv::test
