/*
 * Tests ViewSquare, which picks the tile rows and columns a view distance reaches from a point,
 * and StreamTiles, which compares the grid with a target square and calls a TileLoader. Two
 * recording loaders drive the passes. One enters tiles at once and may refuse an unload; the other
 * leaves tiles Entering until FinishEntry reports them ready. Together they fix the rules: only
 * Unloaded tiles are loaded, and only Loaded or Entering ones are unloaded. A refused tile stays
 * Loaded and is asked again, one ready tile completes per pass, and an Entering tile that leaves
 * is dropped.
 */
#include "world/ogre/StreamSquare.h"

#include "support/TestRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>
#include <utility>

namespace orv::world {

// gtest finds PrintTo by argument-dependent lookup, so it must sit in TileSquare's namespace;
// failures then print the square instead of raw bytes.
void PrintTo(const TileSquare& s, std::ostream* out) {
    *out << "rows " << s.rowFirst << ".." << s.rowLast << ", cols " << s.colFirst << ".." << s.colLast;
}

namespace {

using orv::test::TestRules;

struct SquareCase {
    const char* what;
    int64_t tilesPerSide;
    double x, z;
    int64_t viewDistance;
    // Fields in order rowFirst, rowLast, colFirst, colLast; x chooses rows and z columns.
    TileSquare expected;
};

// The expected squares fit 512-unit tiles. For example, 768 ± 256 spans 512..1024, which gives
// rows 1..2 because 1024 is a border. In the last case x 256 ± 512 gives rows 0..1, and z 2304 ±
// 512 spans 1792..2816, which gives columns 3..5. Points outside the world clamp to its edge
// tiles.
TEST(ViewSquare, CoversTheTilesTheViewDistanceReaches) {
    const SquareCase cases[] = {
        // Upper edges on tile borders belong to the next tile, lower edges to the centre tile.
        {"tile centre, 256", 8, 768, 768, 256, {1, 2, 1, 2}},
        {"just below a centre", 8, 767.5, 767.5, 256, {0, 1, 0, 1}},
        {"origin", 8, 0, 0, 256, {0, 0, 0, 0}},
        {"beyond far edge", 4, 5000, 5000, 256, {3, 3, 3, 3}},
        {"before near edge", 4, -2000, 100, 256, {0, 0, 0, 0}},
        {"view covers the world", 3, 700, 700, 2560, {0, 2, 0, 2}},
        {"one tile world", 1, 100, 400, 512, {0, 0, 0, 0}},
        {"axes independent", 8, 256, 2048 + 256, 512, {0, 1, 3, 5}},
    };
    for (const SquareCase& c : cases) {
        EXPECT_EQ(ViewSquare(TestRules(), c.tilesPerSide, c.x, c.z, c.viewDistance), c.expected) << c.what;
    }
}

// Records what the pass asked for and checks that it only loads unloaded tiles and unloads
// loaded ones.
class RecordingLoader : public TileLoader {
public:
    // The state checks run before StreamTiles changes the cell, so they see the state at the
    // moment of each call.
    explicit RecordingLoader(TileGrid& grid) : grid_(grid) {}
    void LoadTile(int64_t row, int64_t col) override {
        EXPECT_EQ(grid_.cell(row, col).state, Unloaded);
        loads.insert({row, col});
    }
    bool UnloadTile(int64_t row, int64_t col) override {
        EXPECT_EQ(grid_.cell(row, col).state, Loaded);
        unloads.insert({row, col});
        // Returning false marks the unload as refused.
        return !refused.count({row, col});
    }
    std::set<std::pair<int64_t, int64_t>> loads, unloads, refused;

private:
    TileGrid& grid_;
};

// Both bounds are inclusive, so {0, 1, 0, 1} yields four tiles.
std::set<std::pair<int64_t, int64_t>> TilesIn(const TileSquare& s) {
    std::set<std::pair<int64_t, int64_t>> tiles;
    for (int64_t r = s.rowFirst; r <= s.rowLast; ++r)
        for (int64_t c = s.colFirst; c <= s.colLast; ++c) tiles.insert({r, c});
    return tiles;
}

TEST(StreamTiles, LoadsEnteringAndUnloadsLeavingTilesOnly) {
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(5));
    const TileSquare first{0, 1, 0, 1};
    const TileSquare second{1, 2, 1, 1};

    RecordingLoader pass1(grid);
    StreamTiles(grid, first, pass1);
    EXPECT_EQ(pass1.loads, TilesIn(first));
    EXPECT_TRUE(pass1.unloads.empty());

    // A tile whose work could not be kept stays loaded, and is asked again in the next pass.
    RecordingLoader pass2(grid);
    pass2.refused = {{0, 0}};
    StreamTiles(grid, second, pass2);
    EXPECT_EQ(pass2.loads, (std::set<std::pair<int64_t, int64_t>>{{2, 1}}));
    // Of the first square only (1, 1) is still wanted, so the other three are asked to unload.
    EXPECT_EQ(pass2.unloads, (std::set<std::pair<int64_t, int64_t>>{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(grid.cell(0, 0).state, Loaded);

    RecordingLoader retry(grid);
    StreamTiles(grid, second, retry);
    EXPECT_TRUE(retry.loads.empty());
    // Only the refused tile differs from the square now, so it alone is asked again.
    EXPECT_EQ(retry.unloads, (std::set<std::pair<int64_t, int64_t>>{{0, 0}}));

    RecordingLoader again(grid);
    StreamTiles(grid, second, again);
    // Once the grid matches the square, a pass makes no calls.
    EXPECT_TRUE(again.loads.empty());
    EXPECT_TRUE(again.unloads.empty());

    for (int64_t r = 0; r < 5; ++r)
        for (int64_t c = 0; c < 5; ++c)
            EXPECT_EQ(grid.cell(r, c).state, second.contains(r, c) ? Loaded : Unloaded) << r << "," << c;
}

// A loader whose tiles enter over several passes: ready ones complete, one per pass.
class BackgroundLoader : public TileLoader {
public:
    explicit BackgroundLoader(TileGrid& grid) : grid_(grid) {}
    void LoadTile(int64_t row, int64_t col) override { loads.insert({row, col}); }
    bool UnloadTile(int64_t row, int64_t col) override {
        (grid_.cell(row, col).state == Entering ? dropped : unloads).insert({row, col});
        return true;
    }
    // Returning false keeps loaded tiles in the Entering state until FinishEntry succeeds.
    bool EntersAtOnce() const override { return false; }
    bool FinishEntry(int64_t row, int64_t col) override {
        const bool isReady = ready.count({row, col}) == 1;
        if (isReady) completed.push_back({row, col});
        return isReady;
    }
    std::set<std::pair<int64_t, int64_t>> loads, unloads, dropped, ready;
    std::vector<std::pair<int64_t, int64_t>> completed;

private:
    TileGrid& grid_;
};

TEST(StreamTiles, TilesEnteringInTheBackgroundBecomeLoadedOnePerPassOrAreDroppedWhenTheyLeave) {
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(4));
    BackgroundLoader loader(grid);
    const TileSquare square{0, 1, 0, 0};
    StreamTiles(grid, square, loader);
    EXPECT_EQ(loader.loads, TilesIn(square));
    EXPECT_EQ(grid.cell(0, 0).state, Entering);
    EXPECT_EQ(grid.cell(1, 0).state, Entering);

    // Both ready: one completes in this pass, the other in the next.
    loader.ready = {{0, 0}, {1, 0}};
    StreamTiles(grid, square, loader);
    ASSERT_EQ(loader.completed.size(), 1u);
    StreamTiles(grid, square, loader);
    ASSERT_EQ(loader.completed.size(), 2u);
    EXPECT_EQ(grid.cell(0, 0).state, Loaded);
    EXPECT_EQ(grid.cell(1, 0).state, Loaded);
    // Ready Entering tiles are finished, not loaded again.
    EXPECT_EQ(loader.loads.size(), 2u) << "no tile is loaded twice";

    // A tile that leaves before it is ready is dropped, not completed.
    loader.loads.clear();
    loader.completed.clear();
    const TileSquare onward{0, 1, 0, 1};
    StreamTiles(grid, onward, loader);
    EXPECT_EQ(grid.cell(1, 1).state, Entering);
    loader.ready.insert({1, 1});
    // (1, 1) is ready but outside the new square, so it is dropped, not completed.
    StreamTiles(grid, TileSquare{0, 0, 0, 0}, loader);  // (1, 0) Loaded leaves, (0, 1) and (1, 1) drop
    EXPECT_EQ(loader.dropped, (std::set<std::pair<int64_t, int64_t>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(loader.unloads, (std::set<std::pair<int64_t, int64_t>>{{1, 0}}));
    EXPECT_TRUE(loader.completed.empty());
    // Dropped tiles return to Unloaded, so a later pass can load them afresh.
    EXPECT_EQ(grid.cell(1, 1).state, Unloaded);
    EXPECT_EQ(grid.cell(0, 1).state, Unloaded);
}

}  // namespace
}  // namespace orv::world
