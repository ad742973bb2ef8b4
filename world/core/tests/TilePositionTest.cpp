/*
 * Checks that TileOfPosition, under the test rules, clamps out-of-range and non-finite x and z to
 * the grid's edge tiles and puts a coordinate lying exactly on a 512 border into the higher tile.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/TestRules.h"
#include "world/core/TilePosition.h"

namespace orv::world {
namespace {

TEST(TileOfPosition, ClampsAndPutsBordersInTheHigherTile) {
    const rules::RulesApi& rules = orv::test::TestRules();

    struct Case {
        int64_t tilesPerSide;
        double x, z;
        TileIndex tile;
    };
    const Case cases[] = {
        {8, -0.5, 0, {0, 0}},
        {8, 512, 511.9, {1, 0}},
        {8, 4095.9, 4096, {7, 7}},
        {8, 1e300, -1e300, {7, 0}},
        {8, NAN, INFINITY, {0, 7}},
        {2, 511.9, 512, {0, 1}},
        {1, 123456, -4, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileOfPosition(rules, c.tilesPerSide, c.x, c.z), c.tile) << c.x << ", " << c.z;
    }
}

}  // namespace
}  // namespace orv::world
