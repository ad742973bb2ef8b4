/*
 * Exercises the in-memory world model: CurrentList, a list that tracks one current element;
 * TileGrid, the square of WorldTile cells; terrain file naming; and the CanCreateEntity check over
 * a MeshTable. Objects link to trees by raw pointer (PlacedObject::tree into a PlacedTree held in
 * a tile's trees list). Several cases therefore check that those pointers survive splices and
 * moves, or are rewritten by RepointTree. Each TEST builds its own objects and shares nothing with
 * the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world/core/CurrentList.h"
#include "world/core/TerrainFileName.h"
#include "world/core/World.h"

namespace orv::world {
namespace {

// Copies the elements in iteration order, so a whole list can be compared against a vector in one
// expectation.
std::vector<int> Items(const CurrentList<int>& list) { return {list.begin(), list.end()}; }

TEST(CurrentList, InsertsAfterCurrentAndFollowsTheCurrentElement) {
    CurrentList<int> list;
    EXPECT_EQ(list.current(), nullptr);
    list.insertAfterCurrent(1);  // empty: front
    list.insertAfterCurrent(3);
    EXPECT_EQ(*list.current(), 3);
    // setCurrent takes an iterator; pointing it at the front makes the next insert land between 1
    // and 3, and the inserted element becomes current.
    list.setCurrent(list.begin());
    list.insertAfterCurrent(2);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*list.current(), 2);

    list.resetCurrent();
    list.insertAfterCurrent(0);  // no current: front
    // append puts 4 at the back and makes it current, wherever current was before.
    list.append(4);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(*list.current(), 4);
    // at takes a zero-based position and gives nullptr outside 0..size-1, so with five elements
    // only 0 to 4 are valid; indexOf maps the pointer back to its position.
    EXPECT_EQ(list.indexOf(list.at(3)), 3);
    EXPECT_EQ(list.at(5), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TEST(CurrentList, EraseMovesCurrentToThePreviousElement) {
    CurrentList<int> list;
    for (int i = 0; i < 4; ++i) list.append(i);
    list.setCurrent(list.at(2));
    // Erasing the current element moves current to its predecessor: erasing 2 from 0,1,2,3 leaves
    // 1 current, and erasing the front element 0 leaves no current at all.
    list.erase(list.currentIterator());
    EXPECT_EQ(*list.current(), 1);
    list.setCurrent(list.at(0));
    list.erase(list.currentIterator());
    EXPECT_EQ(list.current(), nullptr);
    list.erase(list.begin());  // not current: current unchanged (none)
    EXPECT_EQ(Items(list), (std::vector<int>{3}));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.current(), nullptr);
}

TEST(CurrentList, SpliceKeepsTheAddressSoTreeReferencesStayValid) {
    WorldTile from, to;
    // from holds trees with lifeTimeMax 1 and 2, and the part points at the second one. to holds 3
    // and has no current, so the splice puts the moved tree at the front of to.
    from.trees.append(PlacedTree{.lifeTimeMax = 1});
    PlacedTree& moving = from.trees.append(PlacedTree{.lifeTimeMax = 2});
    PlacedObject& part = from.objects.append(PlacedObject{.tree = &moving, .treeMember = TreeMemberPart});
    to.trees.append(PlacedTree{.lifeTimeMax = 3});
    to.trees.resetCurrent();

    // find turns the pointer into an iterator, and spliceAfterCurrent relinks that node into to,
    // which is why the returned reference, the old address and the part's tree pointer all compare
    // equal.
    PlacedTree& moved = to.trees.spliceAfterCurrent(from.trees, from.trees.find(&moving));
    EXPECT_EQ(&moved, &moving);
    EXPECT_EQ(part.tree, &moved);
    EXPECT_EQ(to.trees.indexOf(&moved), 0);
    EXPECT_EQ(to.trees.current(), &moved);
    EXPECT_EQ(from.trees.size(), 1);
    EXPECT_EQ(from.trees.current()->lifeTimeMax, 1);  // the previous one became current

    // Moving lists (the grid's cells live in a vector) keeps element addresses and current.
    WorldTile relocated = std::move(to);
    EXPECT_EQ(relocated.trees.current(), &moved);
    EXPECT_EQ(relocated.trees.size(), 2);
    // The moved-from tile's list is left empty with no current element.
    EXPECT_EQ(to.trees.current(), nullptr);
    EXPECT_TRUE(to.trees.empty());
}

TEST(CurrentList, RepointTreeChangesOnlyPartsOfThatTree) {
    PlacedTree a, b, c;
    CurrentList<PlacedObject> objects;
    objects.append(PlacedObject{.tree = &a});
    objects.append(PlacedObject{.tree = &b});
    objects.append(PlacedObject{.tree = nullptr});
    // Only objects whose tree equals the first pointer get the second; links to other trees and
    // nullptr links stay as they were.
    RepointTree(objects, &a, &c);
    std::vector<const PlacedTree*> trees;
    for (const PlacedObject& o : objects) trees.push_back(o.tree);
    EXPECT_EQ(trees, (std::vector<const PlacedTree*>{&c, &b, nullptr}));
}

TEST(TileGrid, StartsAsOneEmptyCellAndResizesToFreshCells) {
    TileGrid grid;
    // A default grid reports zero tiles per side yet holds one cell, so the cell storage is never
    // empty.
    EXPECT_EQ(grid.tilesPerSide(), 0);
    EXPECT_EQ(grid.cells().size(), 1u);

    ASSERT_TRUE(grid.Resize(3));
    grid.cell(2, 1).objects.append(PlacedObject{.meshId = 7});
    grid.cell(2, 1).state = Loaded;
    // Cells are stored row-major: row 2, column 1 of a 3-wide grid is index 2*3+1 = 7.
    EXPECT_EQ(&grid.cell(2, 1), &grid.cells()[2 * 3 + 1]);

    ASSERT_TRUE(grid.Resize(3));  // same size: still every cell fresh
    for (const WorldTile& tile : grid.cells()) {
        EXPECT_EQ(tile.state, Unloaded);
        EXPECT_TRUE(tile.objects.empty());
        EXPECT_TRUE(tile.trees.empty());
        EXPECT_EQ(tile.terrain, nullptr);
        EXPECT_EQ(tile.staticGeometry, nullptr);
    }
    EXPECT_TRUE(grid.contains(2, 2));
    EXPECT_FALSE(grid.contains(3, 0));
    EXPECT_FALSE(grid.contains(0, -1));

    // The bound of new worlds does not hold for existing ones; the memory does.
    for (int64_t bad : {int64_t{0}, int64_t{-1}, int64_t{1} << 20, int64_t{1} << 40}) {
        // Each refused size (zero, negative, 2^20, 2^40) returns false and leaves the grid at 3
        // per side.
        EXPECT_FALSE(grid.Resize(bad)) << bad;
        EXPECT_EQ(grid.tilesPerSide(), 3);
    }
    // MaxTilesPerSide + 72 yields 200 per side, 40000 cells, so Resize accepts sizes past the
    // new-world bound while still refusing 2^20 per side.
    EXPECT_TRUE(grid.Resize(MaxTilesPerSide + 72));
    EXPECT_EQ(grid.cells().size(), 200u * 200u);
    // Reset returns to the default state of zero per side and a single cell.
    grid.Reset();
    EXPECT_EQ(grid.tilesPerSide(), 0);
    EXPECT_EQ(grid.cells().size(), 1u);
}

TEST(TerrainFileName, NamesTheSlotZeroFileOfTheTilesGroup) {
    // The prefix joins row and column with an X; the full name adds the slot-zero suffix and the
    // extension.
    EXPECT_EQ(TerrainFilePrefix(0, 0), "terrain0X0");
    EXPECT_EQ(TerrainFileName(0, 0), "terrain0X0_00000000.Dat");
    EXPECT_EQ(TerrainFileName(12, 3), "terrain12X3_00000000.Dat");
}

TEST(CanCreateEntity, NeedsAMeshInRangeAndAPositionTheEngineCanHold) {
    MeshTable meshes;
    // Any non-null pointer marks the slot as filled; set refuses ids below zero or above
    // MaxMeshId.
    auto* mesh = reinterpret_cast<MeshHandle*>(0x10);
    ASSERT_TRUE(meshes.set(17001, mesh));
    EXPECT_FALSE(meshes.set(MaxMeshId + 1, mesh));
    EXPECT_FALSE(meshes.set(-1, mesh));

    const PlacedObject good{.meshId = 17001, .x = 1, .y = 2, .z = 3};
    EXPECT_TRUE(CanCreateEntity(good, meshes));
    struct Case {
        const char* what;
        PlacedObject object;
    };
    // Each case breaks exactly one condition: a slot with no mesh, an id out of range, a
    // non-finite coordinate, a coordinate beyond float range, or a defect flag set by the reader
    // on an otherwise valid object.
    const Case cases[] = {
        {"empty slot", PlacedObject{.meshId = 17002}},
        {"id above range", PlacedObject{.meshId = MaxMeshId + 1}},
        {"negative id", PlacedObject{.meshId = -5}},
        {"NaN x", PlacedObject{.meshId = 17001, .x = NAN}},
        {"infinite z", PlacedObject{.meshId = 17001, .z = -INFINITY}},
        {"beyond float y", PlacedObject{.meshId = 17001, .y = 1e300}},
        {"flagged by reader", PlacedObject{.meshId = 17001, .defects = BadMeshId}},
    };
    for (const Case& c : cases) EXPECT_FALSE(CanCreateEntity(c.object, meshes)) << c.what;
}

}  // namespace
}  // namespace orv::world
