/*
 * Fills one tile with forty standalone stones and ten trees, each tree adding one object per
 * TreePartMeshes entry that points back to its PlacedTree; every position is an offset from the
 * tile's corner.
 */
#pragma once

// The furniture of every tile in the streaming benchmarks: ten nine-part trees and forty stones.

#include "world/core/World.h"

#include <cstdint>

namespace orv::bench {

// Side of a tile in world units; tile (2, 3) starts at x 1024, z 1536.
inline constexpr double kTile = 512;

inline void FurnishTile(world::WorldTile& tile, int64_t row, int64_t col) {
    const double x0 = static_cast<double>(row) * kTile;
    const double z0 = static_cast<double>(col) * kTile;
    for (int i = 0; i < 40; ++i) {
        world::PlacedObject& stone = tile.objects.append();
        stone.meshId = world::PlayerStoneMeshId;
        stone.kind = world::Spielerstein;
        stone.treeMember = world::TreeMemberStandalone;
        // Eight stones a row, five rows: stone 39 sits at x0 + 430, z0 + 370, inside the tile.
        stone.x = x0 + 10 + (i % 8) * 60.0;
        stone.z = z0 + 10 + (i / 8) * 90.0;
        stone.y = 1;
    }
    for (int t = 0; t < 10; ++t) {
        world::PlacedTree& tree = tile.trees.append();
        tree.treeType = world::LindenTreeType;
        for (const auto& part : world::TreePartMeshes) {
            world::PlacedObject& object = tile.objects.append();
            object.meshId = part.meshId;
            object.kind = part.kind;
            object.tree = &tree;
            object.treeMember = world::TreeMemberPart;
            object.x = x0 + 40 + t * 45.0;
            object.z = z0 + 256;
            object.y = 1;
        }
    }
}

}  // namespace orv::bench
