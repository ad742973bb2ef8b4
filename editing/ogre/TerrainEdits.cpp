/*
 * Binds the document's TerrainTarget to the live OGRE terrains of Loaded tiles and turns brush
 * writes into engine work. Sync gives the target views onto each tile's own height and blend
 * buffers, and attached_ remembers which terrain handle each view came from. The brushes then
 * write through those views. ShowEdits pushes the touched rectangles to the display, and
 * RefreshBodies rebuilds the physics heightfields. The constructor and destructor both reset the
 * target, so it never keeps views between engine sides.
 */
#include "editing/ogre/TerrainEdits.h"

#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>

#include "editing/core/WorldDocument.h"
#include "rules/client/RulesApi.h"
#include "world/ogre/TerrainBody.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

namespace orv::editing {

// Blend layers the terrain lacks keep their view as TileViews starts it; with a layer count of 2,
// only blend[0] is filled.
TileViews ViewsOfTerrain(std::int64_t row, std::int64_t col, Ogre::Terrain& terrain) {
    TileViews views;
    views.row = row;
    views.col = col;
    views.heights.heights = terrain.getHeightData();
    views.heights.centreX = terrain.getPosition().x;
    views.heights.centreZ = terrain.getPosition().z;
    for (int layer = 1; layer <= kBlendLayers; ++layer)
        if (layer < terrain.getLayerCount())
            views.blend[static_cast<std::size_t>(layer - 1)] =
                terrain.getLayerBlendMap(static_cast<Ogre::uint8>(layer))->getBlendPointer();
    return views;
}

TerrainEdits::TerrainEdits(WorldDocument& document, const rules::RulesApi& rules, btDiscreteDynamicsWorld* physics)
    : world_(document.world()), physics_(physics), target_(document.terrain()) {
    target_.SetMapping(rules.TerrainTile);
    // Views left by an earlier engine side may point into buffers gone since.
    target_.Reset(0);
}

TerrainEdits::~TerrainEdits() { target_.Reset(0); }

void TerrainEdits::Sync() {
    const std::int64_t n = world_.tilesPerSide();
    // A change in grid size drops every view and resizes attached_ to n*n slots, indexed
    // row*n+col; n=3 gives 9 slots, and tile (2,1) uses slot 7.
    if (target_.tilesPerSide() != n || attached_.size() != static_cast<std::size_t>(n * n)) {
        target_.Reset(n);
        attached_.assign(static_cast<std::size_t>(n * n), nullptr);
    }
    for (std::int64_t row = 0; row < n; ++row) {
        for (std::int64_t col = 0; col < n; ++col) {
            const world::WorldTile& tile = world_.grid.cell(row, col);
            world::TerrainHandle* terrain = tile.state == world::Loaded ? tile.terrain : nullptr;
            world::TerrainHandle*& seen = attached_[static_cast<std::size_t>(row * n + col)];
            // An unchanged handle costs nothing, so a steady world makes Sync only a scan.
            if (terrain == seen) continue;
            // The tile was unloaded (or rebuilt) since the last frame: its buffers are gone.
            target_.Drop(row, col);
            seen = terrain;
            if (terrain) {
                Ogre::Terrain* t = world::TileTerrain(world::ToTerrainGroup(terrain));
                // A terrain without height data is recorded as unseen, so a later Sync tries it
                // again.
                if (t && t->getHeightData()) target_.Attach(ViewsOfTerrain(row, col, *t));
                else seen = nullptr;
            }
        }
    }
}

void TerrainEdits::ShowEdits() {
    // finished is read once, so when no stroke is active every tile the target visits gets
    // FinishEdits, even one with no changed rectangle in this call.
    const bool finished = !target_.StrokeActive();
    target_.ForEachTile([&](TileViews& tile) {
        TileTouch& touch = tile.touch;
        world::WorldTile& worldTile = world_.grid.cell(tile.row, tile.col);
        Ogre::TerrainGroup* group = world::ToTerrainGroup(worldTile.terrain);
        for (int layer = 1; layer <= kBlendLayers; ++layer) {
            CellRect& rect = touch.blendChanged[static_cast<std::size_t>(layer - 1)];
            if (rect.empty()) continue;
            // Each rectangle is emptied once shown, so the next call shows only later edits; the
            // edited flag stays set on the world tile.
            worldTile.edited = true;
            world::ShowBlendEdit(group, layer, {rect.x0, rect.y0, rect.x1, rect.y1});
            rect = {};
        }
        if (!touch.heightsChanged.empty()) {
            const CellRect& rect = touch.heightsChanged;
            worldTile.edited = true;
            world::ShowHeightEdit(group, {rect.x0, rect.y0, rect.x1, rect.y1});
            touch.heightsChanged = {};
        }
        if (finished) world::FinishEdits(group);
    });
}

void TerrainEdits::RefreshBodies() {
    target_.ForEachTile([&](TileViews& tile) {
        // The flag is cleared first, and the old body is removed before the new one is built from
        // the terrain's current heights.
        if (!tile.touch.bodyStale) return;
        tile.touch.bodyStale = false;
        world::WorldTile& cell = world_.grid.cell(tile.row, tile.col);
        Ogre::Terrain* terrain = world::TileTerrain(world::ToTerrainGroup(cell.terrain));
        world::RemoveBody(cell.body);
        cell.body = world::AddTerrainBody(physics_, *terrain, world::BodyHeightsOf(*terrain));
    });
}

}  // namespace orv::editing
