#pragma once

// The terrain of one tile: an OGRE terrain group with a single terrain at slot (0, 0),
// 513 points and 512 units a side, centred on the tile.

#include <OgrePrerequisites.h>
#include <OgreVector.h>
#include <OgreWorkQueue.h>
#include <Terrain/OgreTerrainGroup.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "world/core/TileFileCheck.h"
#include "world/core/WorldConstants.h"
#include "world/ogre/TerrainBody.h"
#include "world/ogre/TerrainVertexUpdate.h"

namespace Ogre {
class Terrain;
class TerrainGlobalOptions;
class TerrainGroup;
}  // namespace Ogre

namespace orv::world {

class WorldResourceGroup;
struct WorldTile;

// The centre of a tile on the ground, where its terrain lies.
Ogre::Vector3 TileCentre(std::int64_t row, std::int64_t col);

// A tile's terrain group with what the editor keeps beside it.
class TileTerrainGroup : public Ogre::TerrainGroup {
public:
    using Ogre::TerrainGroup::TerrainGroup;

    // Entering in the background: once the work queue has prepared the terrain, its geometry
    // and material are loaded there too, and it stays out of the scene until complete (see
    // TerrainReady and ShowTileTerrain).
    bool inBackground = false;
    // The derived maps of the terrain have been brought up to date after its geometry came in.
    bool derivedSettled = false;
    // Why the heights of the finer levels could not be read in the background; empty when all is well.
    std::string heightsProblem;
    // The heights for its body, taken in the background with the others (see TakeBodyHeights).
    BodyHeights bodyHeights;
    // Edited points whose derived maps (normals, lighting) wait for their next round; see
    // UpdateTileTerrain.
    PointRect derivedWaiting;
    std::chrono::steady_clock::time_point derivedStarted;
    // The last round, once it is seen to have ended: how long it took, and when it ended.
    bool derivedRunning = false;
    std::chrono::steady_clock::duration derivedTook{};
    std::chrono::steady_clock::time_point derivedEnded;
    // Heights were shown in part since the tile was last rebuilt whole.
    bool heightsShownInPart = false;
    Ogre::WorkQueue::Response* handleRequest(const Ogre::WorkQueue::Request* request, const Ogre::WorkQueue* queue) override;
    void handleResponse(const Ogre::WorkQueue::Response* response, const Ogre::WorkQueue* queue) override;
};

// Built synchronously from the tile's file (the session's copy first, then the world
// folder's), or from the height map when the tile has none. A file the terrain cannot read is
// left alone and the tile starts flat, with the reason in `fileProblem` (when given).
// Asynchronously: the terrain data is prepared on the engine's work queue, and the terrain is
// loaded on the main thread when the work queue's responses are processed (each frame); see
// TerrainReady.
Ogre::TerrainGroup* CreateTileTerrain(Ogre::SceneManager* scene, WorldResourceGroup& world,
                                      std::int64_t row, std::int64_t col, bool synchronous = true,
                                      TileFileVerdict* fileProblem = nullptr);

// Whether an asynchronously created terrain is loaded in full detail with its material and no
// work of its own in the background; a terrain whose preparation failed is ready too, and gone
// from its group (TileTerrain gives null).
bool TerrainReady(Ogre::TerrainGroup* group);

// Called while a terrain that entered in the background is ready: settles its derived maps
// once, in the background (false until that is done too, when it may be shown).
bool SettleTerrain(Ogre::TerrainGroup* group);

// Puts a terrain that entered in the background into the scene (it is kept out until ready).
void ShowTileTerrain(Ogre::TerrainGroup* group);

// Waits until the work queue is done with the terrain, so that it can be destroyed.
void WaitUntilTerrainReady(Ogre::TerrainGroup* group);
// Waits until SettleTerrain says yes.
void WaitUntilTerrainSettled(Ogre::TerrainGroup* group);

// The heights for the body of the group's terrain: those taken in the background (once), else
// taken now.
BodyHeights TakeBodyHeights(Ogre::TerrainGroup* group);

// The single terrain of a tile group.
Ogre::Terrain* TileTerrain(Ogre::TerrainGroup* group);

// The editor's side of a group made by CreateTileTerrain (null for any other group).
TileTerrainGroup* AsTileGroup(Ogre::TerrainGroup* group);

// The content of the tile's terrain file. False with the reason in `error`; never throws.
bool TileTerrainBytes(Ogre::TerrainGroup* group, std::string& bytes, std::string* error);
// Writes the terrain into this file through a temporary file beside it, flushed and renamed.
// False with the reason in `error`; never throws.
bool WriteTileTerrain(Ogre::TerrainGroup* group, const std::filesystem::path& file, std::string* error);

// The whole terrain changed: its geometry and derived maps are rebuilt at the next update.
void RebuildTileWhole(Ogre::TerrainGroup* group);
// The same, and the tile counts as edited, and so is written.
void MarkTileEdited(WorldTile& tile);

// How often the derived maps of a tile follow its edits while they go on.
inline constexpr std::chrono::milliseconds kDerivedMapsEvery{100};
// After a round, the next waits this many times as long as the round took: a wide brush held
// over several tiles would otherwise keep the work queue's threads busy on every core, and
// the frames wait for the processor.
inline constexpr int kDerivedMapsRest = 3;

// The heights of these points changed: their vertices are rewritten now, at every detail
// level; their normals (and lighting) follow in the background, at most every
// kDerivedMapsEvery and kDerivedMapsRest times the last round apart.
void ShowHeightEdit(Ogre::TerrainGroup* group, const PointRect& points);
// The blend values of these texels of a layer changed (x along world X, rows along world Z):
// that part of the layer's blend texture is uploaded now. Its geometry is left alone.
void ShowBlendEdit(Ogre::TerrainGroup* group, int layer, const PointRect& texels);
// A run of edits (a stroke) ended. A tile whose heights were shown in part is rebuilt once
// whole from its heights at the next update (geometry, the height deltas of the coarser
// levels, the bounds each level is chosen by, the derived maps), so that it shows exactly what
// a tile built from the same heights shows; what else waits starts now.
void FinishEdits(Ogre::TerrainGroup* group);

// The per-frame update: starts the derived maps' round when one is due, and shows what was
// marked since the last update.
void UpdateTileTerrain(Ogre::TerrainGroup* group);

// Frees the terrain with everything its material made (textures, material and shaders).
void DestroyTileTerrain(Ogre::TerrainGroup* group);

// Removes the shader programs the terrain material generator made for this material.
void ForgetTerrainPrograms(const std::string& materialName);

}  // namespace orv::world
