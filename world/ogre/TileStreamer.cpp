#include "world/ogre/TileStreamer.h"

#include "world/ogre/TerrainBody.h"
#include "world/ogre/TileStaticGeometry.h"
#include "world/ogre/TileTerrain.h"
#include "world/ogre/WorldResourceGroup.h"

#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>

#include <algorithm>
#include <stdexcept>

namespace orv::world {

TileStreamer::TileStreamer(const EngineScene& engine, World& world, const rules::RulesApi& rules,
                           int64_t viewDistance, std::vector<std::string> assetFolders)
    : engine_(engine), world_(world), rules_(rules), viewDistance_(viewDistance),
      assetFolders_(std::move(assetFolders)) {}

TileStreamer::~TileStreamer() {
    UnloadAll();
    CloseWorldFolder();
}

void TileStreamer::OpenWorldFolder() {
    resources_.reset();
    resources_ = std::make_unique<WorldResourceGroup>(world_.worldFolder, assetFolders_);
}

void TileStreamer::CloseWorldFolder() { resources_.reset(); }

const std::string& TileStreamer::ResourceGroup() const {
    static const std::string none;
    return resources_ ? resources_->name() : none;
}

Ogre::TerrainGroup* TileStreamer::CreateTileTerrain(int64_t row, int64_t col, bool synchronous) {
    if (!resources_) throw std::logic_error("no world folder is open");
    return world::CreateTileTerrain(engine_.scene, *resources_, row, col, synchronous);
}

bool TileStreamer::StreamTiles(double cameraX, double cameraZ) {
    if (world_.tilesPerSide() < 1) return true;
    batchFailed_ = false;
    const TileSquare square = ViewSquare(rules_, world_.tilesPerSide(), cameraX, cameraZ, viewDistance_);
    world::StreamTiles(world_.grid, square, *this);
    return !batchFailed_;
}

bool TileStreamer::StreamTilesNow(double cameraX, double cameraZ) {
    const bool background = backgroundEntry_;
    backgroundEntry_ = false;
    // Tiles still entering from before are completed too.
    for (WorldTile& tile : world_.grid.cells())
        if (tile.state == Entering && tile.terrain) WaitUntilTerrainReady(ToTerrainGroup(tile.terrain));
    bool ok = StreamTiles(cameraX, cameraZ);
    while (ok && std::any_of(world_.grid.cells().begin(), world_.grid.cells().end(),
                             [](const WorldTile& tile) { return tile.state == Entering; }))
        ok = StreamTiles(cameraX, cameraZ);
    backgroundEntry_ = background;
    return ok;
}

void TileStreamer::LoadTile(int64_t row, int64_t col) {
    WorldTile& tile = world_.grid.cell(row, col);
    Ogre::TerrainGroup* group = CreateTileTerrain(row, col, !backgroundEntry_);
    tile.terrain = reinterpret_cast<TerrainHandle*>(group);
    if (!backgroundEntry_) CompleteTile(row, col);
}

bool TileStreamer::FinishEntry(int64_t row, int64_t col) {
    Ogre::TerrainGroup* group = ToTerrainGroup(world_.grid.cell(row, col).terrain);
    if (group && !TerrainReady(group)) return false;
    if (group) group->freeTemporaryResources();
    CompleteTile(row, col);
    return true;
}

void TileStreamer::CompleteTile(int64_t row, int64_t col) {
    WorldTile& tile = world_.grid.cell(row, col);
    Ogre::TerrainGroup* group = ToTerrainGroup(tile.terrain);
    // A terrain whose preparation failed is gone from its group: the tile stands without ground.
    if (Ogre::Terrain* terrain = group ? TileTerrain(group) : nullptr)
        tile.body = AddTerrainBody(engine_.physics, *terrain);
    if (!LoadTileObjects(engine_, world_, row, col)) batchFailed_ = true;
}

void TileStreamer::UnloadTile(int64_t row, int64_t col) {
    WorldTile& tile = world_.grid.cell(row, col);
    Ogre::TerrainGroup* group = ToTerrainGroup(tile.terrain);
    if (tile.state == Entering) {
        // Nothing of it was shown or edited: there is nothing to save and nothing but the terrain
        // to free.
        if (group) WaitUntilTerrainReady(group);
        DestroyTileTerrain(group);
        tile.terrain = nullptr;
        return;
    }
    if (group) SaveTileTerrain(group);
    SyncObjectTransforms(world_.grid, row, col);
    FreeTileEntities(engine_, world_.grid, row, col);
    FreeTileStaticGeometry(engine_.scene, tile);
    RemoveBody(tile.body);
    tile.body = nullptr;
    DestroyTileTerrain(group);
    tile.terrain = nullptr;
}

void TileStreamer::SaveLoadedTerrains() {
    for (WorldTile& tile : world_.grid.cells())
        if (tile.state == Loaded && tile.terrain) SaveTileTerrain(ToTerrainGroup(tile.terrain));
}

void TileStreamer::UpdateLoadedTerrains() {
    for (WorldTile& tile : world_.grid.cells())
        if (tile.state == Loaded && tile.terrain) UpdateTileTerrain(ToTerrainGroup(tile.terrain));
}

void TileStreamer::UnloadAll() {
    const int64_t n = world_.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            if (world_.grid.cell(row, col).state == Unloaded) continue;
            UnloadTile(row, col);
            world_.grid.cell(row, col).state = Unloaded;
        }
    }
}

float TileStreamer::TerrainHeight(int64_t row, int64_t col, double x, double z) const {
    if (!world_.grid.contains(row, col)) return 0;
    const WorldTile& tile = world_.grid.cell(row, col);
    if (tile.state != Loaded || !tile.terrain) return 0;
    if (!TileTerrain(ToTerrainGroup(tile.terrain))) return 0;
    return TileTerrain(ToTerrainGroup(tile.terrain))
        ->getHeightAtWorldPosition(static_cast<Ogre::Real>(x), 0, static_cast<Ogre::Real>(z));
}

}  // namespace orv::world
