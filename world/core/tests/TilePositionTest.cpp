#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RulesLibraryPath.h"
#include "rules/client/RulesApi.h"
#include "world/core/TilePosition.h"

namespace orv::world {
namespace {

TEST(TileOfPosition, ClampsAndPutsBordersInTheHigherTile) {
    rules::RulesApi rules;
    std::string error;
    ASSERT_TRUE(rules::LoadRulesLibrary(ORV_TEST_RULES_LIBRARY, rules, &error)) << error;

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
