#pragma once

// Keeps the tiles around the camera in the scene: builds a tile's terrain, heightfield body,
// entities and tree batch when it enters the view square, and saves and frees them when it
// leaves. One per run; the shell gives it the scene pieces and the world.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/core/World.h"
#include "world/ogre/StreamSquare.h"
#include "world/ogre/TileEntities.h"

namespace Ogre {
class Terrain;
class TerrainGlobalOptions;
class TerrainGroup;
}  // namespace Ogre

namespace orv::rules {
struct RulesApi;
}

namespace orv::world {

class WorldResourceGroup;

inline Ogre::TerrainGroup* ToTerrainGroup(TerrainHandle* handle) {
    return reinterpret_cast<Ogre::TerrainGroup*>(handle);
}

class TileStreamer : public TileLoader {
public:
    // assetFolders: where the height map and the layer textures lie.
    TileStreamer(const EngineScene& engine, World& world, const rules::RulesApi& rules, int64_t viewDistance,
                 std::vector<std::string> assetFolders);
    ~TileStreamer() override;
    TileStreamer(const TileStreamer&) = delete;
    TileStreamer& operator=(const TileStreamer&) = delete;

    // Makes world.worldFolder the only place tile files come from and go to, dropping the
    // previous world's resource group. Every tile must be unloaded before.
    void OpenWorldFolder();
    // Drops the world's resource group; every tile must be unloaded before.
    void CloseWorldFolder();
    bool HasWorldFolder() const { return resources_ != nullptr; }
    const std::string& ResourceGroup() const;

    // The terrain of a tile, built from its file in the world folder or from the height map.
    Ogre::TerrainGroup* CreateTileTerrain(int64_t row, int64_t col, bool synchronous = true);

    // One pass of loading and unloading around this camera position. False when a tile's tree
    // batch could not be created.
    bool StreamTiles(double cameraX, double cameraZ);
    // The same, with every tile of the square entering completely in this pass (the first
    // look at a world, which places the camera on the ground).
    bool StreamTilesNow(double cameraX, double cameraZ);

    // Tiles enter over several frames: the terrain is prepared off the main thread and the
    // tile is completed once it is ready. Off: a tile enters whole in the pass that loads it.
    void SetBackgroundEntry(bool on) { backgroundEntry_ = on; }

    // TileLoader: the engine side of one tile.
    void LoadTile(int64_t row, int64_t col) override;
    void UnloadTile(int64_t row, int64_t col) override;
    bool EntersAtOnce() const override { return !backgroundEntry_; }
    bool FinishEntry(int64_t row, int64_t col) override;
    bool KeepLoaded(int64_t row, int64_t col) const override { return keepLoaded_ && keepLoaded_(row, col); }
    // Tiles for which this says yes stay loaded while the camera moves away (UnloadAll still
    // unloads them).
    void SetKeepLoaded(std::function<bool(int64_t, int64_t)> keep) { keepLoaded_ = std::move(keep); }

    // Saves the terrain of every loaded tile that changed (the world is being saved).
    void SaveLoadedTerrains();
    // The per-frame update of every loaded tile's terrain.
    void UpdateLoadedTerrains();
    // Unloads every loaded tile and marks it Unloaded (the world is being cleared).
    void UnloadAll();

    // Height of the terrain at a world position on the given tile; 0 when it is not loaded.
    float TerrainHeight(int64_t row, int64_t col, double x, double z) const;

    const EngineScene& engine() const { return engine_; }
    const World& world() const { return world_; }
    const rules::RulesApi& rules() const { return rules_; }

private:
    EngineScene engine_;
    World& world_;
    const rules::RulesApi& rules_;
    int64_t viewDistance_;
    std::vector<std::string> assetFolders_;
    std::unique_ptr<WorldResourceGroup> resources_;
    bool batchFailed_ = false;
    bool backgroundEntry_ = false;

    void CompleteTile(int64_t row, int64_t col);
    std::function<bool(int64_t, int64_t)> keepLoaded_;
};

}  // namespace orv::world
