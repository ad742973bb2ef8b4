#include "editing/core/TerrainBrushes.h"

#include <gtest/gtest.h>

#include "TerrainFixture.h"

namespace orv::editing {
namespace {

using test::TerrainFixture;

TEST(TextureBrush, SingleTexelRules) {
    // A brush of radius 0.2 covers one texel: texel (200, 300) of tile (0, 0) is the global
    // texel (201, 301), at X = 100.5, Z = 150.5.
    struct Case {
        std::int64_t c;
        float layer1, layer2;
        float after1, after2;
    };
    const Case cases[] = {
        {1, 0.0f, 0.0f, 1.0f, 0.0f},    // paint layer 1 over the base
        {1, 1.0f, 0.0f, 1.0f, 0.0f},    // already full: unchanged
        {1, 0.3f, 0.3f, 1.0f, 0.3f},    // 0.3 counts as 0 and stays
        {2, 0.5f, 0.51f, 0.5f, 0.51f},  // 0.51 counts as full; 0.5 as 0
        {2, 0.9f, 0.2f, 0.0f, 1.0f},
        {0, 0.9f, 0.7f, 0.0f, 0.0f},    // layer 0 is the base: the others that count go
        {0, 0.4f, 0.7f, 0.4f, 0.0f},
        {-1, 1.0f, 0.6f, 0.0f, 0.0f},   // no layer chosen: the same
        {-1, 0.2f, 0.0f, 0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        TerrainFixture terrain(1, false);
        terrain.blend(0, 0, 1, 200, 300) = c.layer1;
        terrain.blend(0, 0, 2, 200, 300) = c.layer2;
        const auto before = terrain.Snapshot();
        TextureBrush(terrain.target, c.c, 0.2f, 100.5, 150.5);
        EXPECT_EQ(terrain.blend(0, 0, 1, 200, 300), c.after1) << c.c << " " << c.layer1 << " " << c.layer2;
        EXPECT_EQ(terrain.blend(0, 0, 2, 200, 300), c.after2) << c.c << " " << c.layer1 << " " << c.layer2;
        terrain.blend(0, 0, 1, 200, 300) = c.layer1;
        terrain.blend(0, 0, 2, 200, 300) = c.layer2;
        EXPECT_TRUE(terrain.Same(before)) << "only the one texel changes";
    }
}

// Number of texels of a layer at full weight in a tile.
int Painted(TerrainFixture& terrain, std::int64_t row, std::int64_t col, int layer) {
    const auto& values = layer == 1 ? terrain.data(row, col).blend1 : terrain.data(row, col).blend2;
    int count = 0;
    for (float v : values) count += v == 1.0f;
    return count;
}

TEST(TextureBrush, AddressesEachTileWithItsOwnTexels) {
    TerrainFixture terrain(2, false);
    // Centre on the corner of the four tiles: global texels 1024 and 1025 are the last of
    // tile 0 and the first of tile 1 on each axis.
    TextureBrush(terrain.target, 1, 1.0f, 512.0, 512.0);
    EXPECT_EQ(terrain.blend(0, 0, 1, 1023, 1023), 1.0f);
    EXPECT_EQ(terrain.blend(1, 0, 1, 0, 1023), 1.0f);
    EXPECT_EQ(terrain.blend(0, 1, 1, 1023, 0), 1.0f);
    EXPECT_EQ(terrain.blend(1, 1, 1, 0, 0), 1.0f);
    // d = 2: 17 texels in the disc; the centre texel (1024, 1024) is tile (0, 0)'s corner.
    EXPECT_EQ(Painted(terrain, 0, 0, 1) + Painted(terrain, 1, 0, 1) + Painted(terrain, 0, 1, 1) +
                  Painted(terrain, 1, 1, 1),
              17);
    EXPECT_EQ(Painted(terrain, 0, 0, 1), 7);

    // Orientation: texel x grows with world X, texel rows with world Z.
    TerrainFixture one(1, false);
    TextureBrush(one.target, 2, 0.2f, 10.0, 400.0);
    EXPECT_EQ(one.blend(0, 0, 2, 19, 799), 1.0f);
    EXPECT_EQ(Painted(one, 0, 0, 2), 1);
}

TEST(TextureBrush, SkipsTexelsOutsideTheWorldAndOnTilesNotLoaded) {
    // At X = 0 the texel columns 0 and below belong to no tile.
    TerrainFixture edge(1, false);
    TextureBrush(edge.target, 1, 2.0f, 0.0, 200.0);
    // d = 4: columns 1 .. 4 of the disc, half chords 4, 3, 3, 0 -> 9 + 7 + 7 + 1 texels.
    EXPECT_EQ(Painted(edge, 0, 0, 1), 24);
    for (int y = 0; y < world::BlendTexelsPerTile; ++y) EXPECT_EQ(edge.blend(0, 0, 1, 0, y) == 1.0f, y >= 395 && y <= 403) << y;

    TerrainFixture part(2, [](std::int64_t row, std::int64_t col) { return row == 0 && col == 0; });
    TextureBrush(part.target, 1, 20.0f, 512.0, 512.0);
    EXPECT_GT(Painted(part, 0, 0, 1), 0);
    EXPECT_EQ(Painted(part, 1, 0, 1) + Painted(part, 0, 1, 1) + Painted(part, 1, 1, 1), 0);
}

}  // namespace
}  // namespace orv::editing
