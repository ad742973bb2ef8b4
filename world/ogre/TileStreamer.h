#pragma once

// Keeps the tiles around the camera in the scene: builds a tile's terrain, heightfield body,
// entities and tree batch when it enters the view square, and frees them when it leaves; an
// edited tile's terrain leaves into the world's session folder first (never into the world
// folder: only "save" changes that). One per run; the shell gives it the scene pieces and the
// world. Engine failures of one tile are caught there and reported once (TakeProblems); the
// world stays open.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "world/core/TileProblem.h"
#include "world/core/World.h"
#include "world/core/WorldSession.h"
#include "world/ogre/StreamSquare.h"
#include "world/ogre/TileEntities.h"
#include "world/ogre/WorldResourceGroup.h"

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

// Height of the terrain at a world position on the tile; nothing while it is not loaded.
std::optional<float> LoadedTerrainHeight(const WorldTile& tile, double x, double z);

class TileStreamer : public TileLoader {
public:
    // assetFolders: where the height map and the layer textures lie.
    // sessions: where the open world's session lives (the document's); it outlives the streamer,
    // which opens and closes the session there with the world folder.
    TileStreamer(const EngineScene& engine, World& world, const rules::RulesApi& rules, int64_t viewDistance,
                 std::vector<std::string> assetFolders, SessionSlot& sessions);
    ~TileStreamer() override;
    TileStreamer(const TileStreamer&) = delete;
    TileStreamer& operator=(const TileStreamer&) = delete;

    // Makes world.worldFolder the only place tile files come from and go to, dropping the
    // previous world's resource group. A session folder left there is dropped: its edits were
    // never saved (a save cut off after its commit mark is finished by opening the world
    // files, before this); unless it is kept, when its autosave is being recovered. Every
    // tile must be unloaded before.
    void OpenWorldFolder(bool keepSession = false);
    // Drops the world's resource group and its session (unsaved terrain edits go with it);
    // every tile must be unloaded before.
    void CloseWorldFolder();
    // The run ends with an autosave of its unsaved work: the session stays on disk when the
    // world folder closes, to be offered at the next opening.
    void KeepSessionOnClose() { keepSessionOnClose_ = true; }
    // Called before the streamer itself writes into or removes the session, so that an
    // autosave still being written is finished first.
    void SetSessionGuard(std::function<void()> guard) { sessionGuard_ = std::move(guard); }
    bool HasWorldFolder() const { return resources_ != nullptr; }
    const std::string& ResourceGroup() const;

    // The terrain of a tile, built from its file in the world folder or from the height map.
    Ogre::TerrainGroup* CreateTileTerrain(int64_t row, int64_t col, bool synchronous = true,
                                          TileFileVerdict* fileProblem = nullptr);

    // One pass of loading and unloading around this camera position. False when a tile's tree
    // batch could not be built (reported; its trees are drawn unbatched and the world stays
    // open).
    bool StreamTiles(double cameraX, double cameraZ);
    // The same, with every tile of the square entering completely in this pass (the first
    // look at a world, which places the camera on the ground).
    bool StreamTilesNow(double cameraX, double cameraZ);

    // Tiles enter over several frames: the terrain is prepared off the main thread and the
    // tile is completed once it is ready. Off: a tile enters whole in the pass that loads it.
    void SetBackgroundEntry(bool on) { backgroundEntry_ = on; }

    // TileLoader: the engine side of one tile.
    void LoadTile(int64_t row, int64_t col) override;
    // An edited tile whose terrain cannot be written into the session stays loaded (its edits
    // live only in the engine), and is tried again once it has been back in the view square.
    bool UnloadTile(int64_t row, int64_t col) override;
    bool EntersAtOnce() const override { return !backgroundEntry_; }
    bool FinishEntry(int64_t row, int64_t col) override;
    bool KeepLoaded(int64_t row, int64_t col) const override { return keepLoaded_ && keepLoaded_(row, col); }
    // Tiles for which this says yes stay loaded while the camera moves away (UnloadAll still
    // unloads them).
    void SetKeepLoaded(std::function<bool(int64_t, int64_t)> keep) { keepLoaded_ = std::move(keep); }

    // The world is being saved: writes the terrain of every loaded, edited tile into the
    // session, to be moved into place with the text files (its TileFileNames()), and of
    // every tile that is not loaded but owed edge heights (built for it). A tile that fails
    // does not stop the others; the result holds each failure.
    std::vector<TileProblem> SaveLoadedTerrains();
    // The per-frame update of every loaded tile's terrain.
    void UpdateLoadedTerrains();
    // Unloads every loaded tile and marks it Unloaded (the world is being cleared). Terrain
    // edits are not written: leaving a world without saving drops them.
    void UnloadAll();

    // Edge heights owed to tiles out of view (a recovered autosave's): paid as they load, or
    // at the next save.
    void OweEdges(const OwedEdges& owed) { world_.owedEdges.Merge(owed); }

    // Engine failures and unusable tile files met since the last call, each reported once a
    // world (a failed session write once for each kind of failure).
    std::vector<TileProblem> TakeProblems();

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
    // Writes the tile's terrain into the session and marks it written.
    bool KeepInSession(int64_t row, int64_t col, std::string* error);
    // Gives a loaded terrain the edge heights its neighbours' edits owe it; true when there were any.
    bool PayOwedEdges(int64_t row, int64_t col, Ogre::TerrainGroup* group);
    // Frees the engine side of a tile without writing anything.
    void ReleaseTile(int64_t row, int64_t col);
    void Report(const std::string& key, TileProblem problem);
    void Report(TileProblemKind kind, int64_t row, int64_t col, std::string reason);

    SessionSlot& sessions_;
    std::unique_ptr<WorldResourceGroup> resources_;
    bool batchFailed_ = false;
    bool backgroundEntry_ = false;

    // Creates the tile's terrain (in the background while entering in the background).
    void StartTerrain(int64_t row, int64_t col);
    void CompleteTile(int64_t row, int64_t col);
    // Frees the terrains of tiles that left while entering, once the work queue is done with
    // them (wait: all of them, now).
    void FreeLeftTerrains(bool wait);
    std::vector<Ogre::TerrainGroup*> leaving_;
    // Tile files being read and checked off the main thread, before their terrain is created;
    // those of tiles that left are kept until their thread is done.
    std::map<std::pair<int64_t, int64_t>, std::future<CheckedTileFile>> checking_;
    std::vector<std::future<CheckedTileFile>> leftChecks_;
    std::function<bool(int64_t, int64_t)> keepLoaded_;
    std::function<void()> sessionGuard_;
    bool keepSessionOnClose_ = false;
    void GuardSession() const {
        if (sessionGuard_) sessionGuard_();
    }
    std::vector<TileProblem> problems_;
    std::set<std::string> reported_;
    // Edited tiles kept loaded after their session write failed, until they re-enter the square.
    std::set<std::pair<int64_t, int64_t>> unwritable_;
};

}  // namespace orv::world
