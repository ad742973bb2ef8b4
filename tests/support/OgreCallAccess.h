/*
 * Captures, once at construction, the Ogre::Terrain of each tile loaded at that moment, in a
 * row-major table. Height and blend reads and writes go to that terrain one point at a time. A
 * tile loaded or unloaded later is not seen. Positions map to tiles through world::TileOfPosition
 * with the bound rules library.
 */
#pragma once

// The brushes' access through the terrain's own per-call interface (height at a world
// position, set height at a point, blend value get and set): slow, but the engine's own
// answer. Tests and benchmarks run the same strokes through it and through the tiles' buffers.

#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>

#include <vector>

#include "editing/core/HeightView.h"
#include "world/core/TilePosition.h"
#include "world/core/World.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

namespace orv::test {

class OgreCallAccess {
public:
    struct Tile {
        Ogre::Terrain* terrain = nullptr;
    };

    // Index row * n + col. A cell that is not Loaded or has no terrain keeps a null terrain, which
    // Loaded then reports as null.
    OgreCallAccess(world::World& world, const rules::RulesApi& rules) : world_(world), rules_(rules) {
        const std::int64_t n = world.tilesPerSide();
        tiles_.resize(static_cast<std::size_t>(n * n));
        for (std::int64_t row = 0; row < n; ++row)
            for (std::int64_t col = 0; col < n; ++col) {
                const world::WorldTile& cell = world.grid.cell(row, col);
                if (cell.state == world::Loaded && cell.terrain)
                    tiles_[static_cast<std::size_t>(row * n + col)].terrain =
                        world::TileTerrain(world::ToTerrainGroup(cell.terrain));
            }
    }

    std::int64_t tilesPerSide() const { return world_.tilesPerSide(); }
    world::TileIndex TileOf(double x, double z) const { return world::TileOfPosition(rules_, tilesPerSide(), x, z); }
    // The coordinate is passed as x and the row is returned; z = 0 only fills the other argument.
    std::int64_t TileAlong(double coordinate) const { return TileOf(coordinate, 0).row; }
    // contains is checked before indexing tiles_, so a row or column off the grid yields null
    // instead of reading past the table.
    Tile* Loaded(std::int64_t row, std::int64_t col) {
        if (!world_.grid.contains(row, col)) return nullptr;
        Tile& tile = tiles_[static_cast<std::size_t>(row * tilesPerSide() + col)];
        return tile.terrain ? &tile : nullptr;
    }
    float HeightAt(Tile& tile, float x, float z) const { return tile.terrain->getHeightAtWorldPosition(x, 0, z); }
    // The world x and z (with y = 0) are converted to the terrain's own space, and that position's
    // x and y are returned.
    editing::TerrainSpace TerrainPosition(Tile& tile, float x, float z) const {
        Ogre::Vector3 t;
        tile.terrain->getTerrainPosition(x, 0, z, &t);
        return {t.x, t.y};
    }
    float PointHeight(Tile& tile, int i, int j) const { return tile.terrain->getHeightAtPoint(i, j); }
    void WriteHeight(Tile& tile, int i, int j, float h) { tile.terrain->setHeightAtPoint(i, j, h); }
    // The layer's blend map is fetched on every call; the layer is narrowed to Ogre::uint8.
    float Blend(Tile& tile, int layer, int x, int y) const {
        return tile.terrain->getLayerBlendMap(static_cast<Ogre::uint8>(layer))
            ->getBlendValue(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
    }
    void WriteBlend(Tile& tile, int layer, int x, int y, float value) {
        tile.terrain->getLayerBlendMap(static_cast<Ogre::uint8>(layer))
            ->setBlendValue(static_cast<std::size_t>(x), static_cast<std::size_t>(y), value);
    }

private:
    // world_ and rules_ are references, so the world and the rules library must outlive this
    // object.
    world::World& world_;
    const rules::RulesApi& rules_;
    std::vector<Tile> tiles_;
};

}  // namespace orv::test
