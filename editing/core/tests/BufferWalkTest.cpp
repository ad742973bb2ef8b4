// The walks over the tiles' own buffers against the walks of one sample at a time: the same
// strokes must leave the same heights, blend values and undo steps, to the bit, wherever a disc
// meets tile borders, world edges and tiles that are not loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "TerrainFixture.h"
#include "editing/core/TerrainBrushes.h"
#include "editing/core/TerrainStroke.h"
#include "support/ReferenceBrushes.h"

namespace orv::editing {
namespace {

using test::TerrainFixture;
using test::TileData;

// The tiles' buffers seen through the plain access interface, so that the generic walks run on
// them one sample at a time.
struct PerSample {
    using Tile = TileViews;
    TerrainTarget& target;

    std::int64_t tilesPerSide() const { return target.tilesPerSide(); }
    Tile* Loaded(std::int64_t row, std::int64_t col) { return target.Loaded(row, col); }
    world::TileIndex TileOf(double x, double z) const { return target.TileOf(x, z); }
    std::int64_t TileAlong(double coordinate) const { return target.TileAlong(coordinate); }
    float HeightAt(Tile& tile, float x, float z) const { return target.HeightAt(tile, x, z); }
    TerrainSpace TerrainPosition(Tile& tile, float x, float z) const { return target.TerrainPosition(tile, x, z); }
    float PointHeight(Tile& tile, int i, int j) const { return target.PointHeight(tile, i, j); }
    void WriteHeight(Tile& tile, int i, int j, float h) { target.WriteHeight(tile, i, j, h); }
    float Blend(Tile& tile, int layer, int x, int y) const { return target.Blend(tile, layer, x, y); }
    void WriteBlend(Tile& tile, int layer, int x, int y, float value) { target.WriteBlend(tile, layer, x, y, value); }
};

// Two tiles a side with relief and mixed blend values; tile (1, 0) is not loaded.
TerrainFixture* MakeTerrain() {
    auto* terrain = new TerrainFixture(2, [](std::int64_t row, std::int64_t col) { return !(row == 1 && col == 0); });
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 7);
    const float values[] = {0.0f, 1.0f, 0.3f, 0.5f, 0.51f, 1.5f, 1.2f, 0.8f};
    for (std::int64_t row = 0; row < 2; ++row)
        for (std::int64_t col = 0; col < 2; ++col) {
            for (float& b : terrain->data(row, col).blend1) b = values[pick(random)];
            for (float& b : terrain->data(row, col).blend2) b = values[pick(random)];
            // Bumps between the points, so that interpolation and nearest points matter.
            for (float& h : terrain->data(row, col).heights) h += static_cast<float>(pick(random)) * 0.37f;
        }
    return terrain;
}

// The same places and the same stored values; both steps must stand in the same state.
bool SamePatches(Command* a, Command* b) {
    if (!a || !b) return a == b;
    auto& ca = static_cast<TerrainStrokeCommand&>(*a);
    auto& cb = static_cast<TerrainStrokeCommand&>(*b);
    const auto& pa = ca.patches();
    const auto& pb = cb.patches();
    if (pa.size() != pb.size()) return false;
    for (std::size_t k = 0; k < pa.size(); ++k) {
        const TerrainPatch &x = pa[k], &y = pb[k];
        if (x.row != y.row || x.col != y.col || x.layer != y.layer || x.rect.x0 != y.rect.x0 ||
            x.rect.y0 != y.rect.y0 || x.rect.x1 != y.rect.x1 || x.rect.y1 != y.rect.y1 ||
            ca.StoredValues(k) != cb.StoredValues(k))
            return false;
    }
    return true;
}

// A digest of every height and blend value, bit for bit.
std::uint64_t Digest(TerrainFixture& terrain) {
    std::uint64_t digest = 0;
    auto add = [&](const std::vector<float>& values) {
        std::uint64_t lanes[4] = {};
        for (std::size_t k = 0; k < values.size(); ++k) {
            std::uint32_t word;
            std::memcpy(&word, &values[k], sizeof word);
            lanes[k % 4] = (lanes[k % 4] ^ word) * 0x100000001b3ull;
        }
        for (std::uint64_t lane : lanes) digest = (digest ^ lane) * 0x100000001b3ull;
    };
    for (std::int64_t row = 0; row < 2; ++row)
        for (std::int64_t col = 0; col < 2; ++col) {
            add(terrain.data(row, col).heights);
            add(terrain.data(row, col).blend1);
            add(terrain.data(row, col).blend2);
        }
    return digest;
}

TEST(BufferWalk, GivesTheSameTerrainAndUndoStepsAsOneSampleAtATime) {
    std::unique_ptr<TerrainFixture> terrain(MakeTerrain());
    const std::uint64_t startDigest = Digest(*terrain);
    std::vector<float> queue;
    using Brush = std::function<void(float r, double x, double y, double z)>;
    struct Tool {
        const char* name;
        Brush fast, perSample;
    };
    PerSample slow{terrain->target};
    TerrainTarget& fast = terrain->target;
#define ORV_TOOL(name, call) \
    Tool { name, [&](float r, double x, double y, double z) { auto& a = fast; call; }, \
           [&](float r, double x, double y, double z) { auto& a = slow; call; } }
    const Tool tools[] = {
        ORV_TOOL("raise", HeightBrush(a, HeightBrushMode::RaiseToLevel, r, 4, x, y, z)),
        ORV_TOOL("lower", HeightBrush(a, HeightBrushMode::LowerToLevel, r, 3, x, y, z)),
        ORV_TOOL("level", HeightBrush(a, HeightBrushMode::SetLevel, r, 7, x, y, z)),
        ORV_TOOL("negative level", HeightBrush(a, HeightBrushMode::SetNegativeLevel, r, 7, x, y, z)),
        ORV_TOOL("smooth", (void)y; SmoothBrush(a, r, x, z, queue)),
        ORV_TOOL("paint none", (void)y; TextureBrush(a, -1, r, x, z)),
        ORV_TOOL("paint 0", (void)y; TextureBrush(a, 0, r, x, z)),
        ORV_TOOL("paint 1", (void)y; TextureBrush(a, 1, r, x, z)),
        ORV_TOOL("paint 2", (void)y; TextureBrush(a, 2, r, x, z)),
    };
#undef ORV_TOOL
    // Centres on borders, corners and world edges, beside the tile that is not loaded, outside
    // the world, and at random; radii from a single point to several tiles.
    struct Stroke {
        float r;
        double x, z;
    };
    std::vector<Stroke> strokes = {
        {1, 512, 512},   {1, 0, 0},        {2.5f, 1024, 1024}, {10, 512, 1024}, {37, 1024.25, 511.5},
        {60, 768, 260},  {0.5f, 300.3, 0}, {90, -20, 700},     {25, 1040, 40},  {200, 512, 512},
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<double> along(-30, 1054);
    std::uniform_real_distribution<float> radius(1, 140);
    for (int k = 0; k < 3; ++k) strokes.push_back({std::round(radius(random)), along(random), along(random)});

    std::size_t changed = 0;
    for (const Tool& tool : tools)
        for (const Stroke& s : strokes) {
            SCOPED_TRACE(std::string(tool.name) + " r " + std::to_string(s.r) + " at " + std::to_string(s.x) + ", " +
                         std::to_string(s.z));
            const double y = test::Relief(s.x, s.z);
            // Two frames of a held stroke: the second sees what the first did.
            auto run = [&](const Brush& brush) {
                terrain->target.BeginStroke(tool.name);
                brush(s.r, s.x, y, s.z);
                brush(s.r, s.x + 1.3, y, s.z - 0.7);
                return terrain->target.EndStroke();
            };
            // Each undone by its own step, which also shows that the step holds all it wrote.
            auto expectedStep = run(tool.perSample);
            const std::uint64_t expected = Digest(*terrain);
            if (expectedStep) expectedStep->Undo(terrain->document);
            auto step = run(tool.fast);
            EXPECT_EQ(Digest(*terrain), expected);
            if (step) step->Undo(terrain->document);
            ASSERT_EQ(Digest(*terrain), startDigest);
            // Both undone, each holds the values its stroke left.
            EXPECT_TRUE(SamePatches(step.get(), expectedStep.get()));
            changed += expectedStep != nullptr;
        }
    // Nearly every stroke changes something (paint 0 and paint none can find nothing to clear).
    EXPECT_GT(changed, std::size(tools) * strokes.size() * 2 / 3);
}

}  // namespace
}  // namespace orv::editing
