#include "world/ogre/TileTerrain.h"

#include "world/core/DataFolder.h"
#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/WorldRecords.h"
#include "world/ogre/TerrainBytes.h"
#include "world/ogre/WorldResourceGroup.h"

#include <OgreHardwarePixelBuffer.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>
#include <OgreWorkQueue.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainAutoUpdateLod.h>
#include <Terrain/OgreTerrainGroup.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>
#include <Terrain/OgreTerrainLodManager.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

namespace orv::world {
namespace {

// Diffuse-specular and normal-height of each layer; all of them lie in the Data folder, so the
// game finds every texture a tile file names.
const char* const kLayerTextures[3][2] = {{data::texture::Grass, data::texture::GrassNormal},
                                          {data::texture::Cobbles, data::texture::CobblesNormal},
                                          {data::texture::Placeholder, data::texture::PlaceholderNormal}};

void SetLayers(Ogre::Terrain::ImportData& import) {
    import.layerList.resize(3);
    for (int layer = 0; layer < 3; ++layer) {
        import.layerList[layer].worldSize = 1.0f;
        import.layerList[layer].textureNames.assign(std::begin(kLayerTextures[layer]), std::end(kLayerTextures[layer]));
    }
}

// Whole detail at once. Its presence alone makes the group load a prepared terrain in the
// background (lowest detail first) rather than whole on the main thread.
class FullDetail : public Ogre::TerrainAutoUpdateLod {
public:
    void autoUpdateLod(Ogre::Terrain* terrain, bool synchronous, const Ogre::Any&) override {
        terrain->load(0, synchronous);
    }
    Ogre::uint32 getStrategyId() override { return kStrategyId; }

private:
    static constexpr Ogre::uint32 kStrategyId = 100;  // the engine's own strategies are 0 and 1
};

// Loading the geometry marks the whole terrain dirty, and the next update would recompute every
// derived map, height deltas included, whose vertex-buffer rewrite takes tens of milliseconds on
// the main thread. Nothing needs it: the deltas were read from the file or computed while
// preparing from the height map, and the engine makes the normal map (and a lightmap, if on) by
// itself when loading, unless the file held it. An empty update takes the dirty marks, so the
// per-frame update finds nothing left. Only once the terrain's own background work is done:
// while it runs, the marks would be kept for later.
void SettleDerivedMaps(Ogre::Terrain& terrain) { terrain.updateDerivedData(false, 0); }

// Hands the work queue's answers to the terrain until `done`: what the terrain waits for
// arrives only through them.
template <class Done>
void ProcessResponsesUntil(Done done) {
    while (!done()) {
        Ogre::Root::getSingleton().getWorkQueue()->processResponses();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WaitForBackgroundWork(const Ogre::Terrain& terrain) {
    ProcessResponsesUntil([&] { return !terrain.isDerivedDataUpdateInProgress(); });
}

// The engine's detail-level manager loads the finer levels' heights from the file only when
// they are asked for, and then rewrites every vertex of the tile on the main thread (about 35 ms)
// although the work queue built them from those heights already. With every height read while
// preparing, and the manager told so before it loads anything, it has nothing to rewrite. The
// terrain keeps the manager and its marks of what to recompute to itself.
struct TerrainInternals : Ogre::Terrain {
    static Ogre::TerrainLodManager& LodManager(Ogre::Terrain& terrain) {
        return *(terrain.*(&TerrainInternals::mLodManager));
    }
    static Ogre::Rect& DerivedDataMark(Ogre::Terrain& terrain) {
        return terrain.*(&TerrainInternals::mDirtyDerivedDataRect);
    }
};

// Reads the heights of every level; on the work queue's thread, right after preparing.
std::string ReadAllHeights(Ogre::Terrain& terrain) {
    try {
        TerrainInternals::LodManager(terrain).readLodData(static_cast<Ogre::uint16>(terrain.getNumLodLevels() - 1), 0);
        return {};
    } catch (const Ogre::Exception& failure) {
        return failure.getDescription();
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

// Hands the manager, before its first load, the answer its own load of every level would get
// once the heights are in memory: it then counts all heights as prepared. No geometry exists
// yet, so its rewrite has nothing to do, and the loads that follow only upload what the work
// queue builds. The answer also marks the whole terrain changed, which it is not: the normal
// map from the file stands (the engine makes it itself when the file has none).
void TakeHeightsAsPrepared(Ogre::Terrain& terrain) {
    Ogre::TerrainLodManager& lod = TerrainInternals::LodManager(terrain);
    lod.updateToLodLevel(terrain.getNumLodLevels());  // sets the manager up, asks for no level
    const Ogre::TerrainLodManager::LoadLodRequest all(&lod, static_cast<Ogre::uint16>(terrain.getHighestLodPrepared()),
                                                      static_cast<Ogre::uint16>(terrain.getHighestLodLoaded()), 0);
    auto* request = OGRE_NEW Ogre::WorkQueue::Request(0, Ogre::TerrainLodManager::WORKQUEUE_LOAD_LOD_DATA_REQUEST,
                                                      Ogre::Any(all), 0, 0);
    const Ogre::WorkQueue::Response answer(request, true, Ogre::Any());  // owns the request
    const Ogre::Rect derived = TerrainInternals::DerivedDataMark(terrain);
    lod.handleResponse(&answer, Ogre::Root::getSingleton().getWorkQueue());
    TerrainInternals::DerivedDataMark(terrain) = derived;
}

}  // namespace

Ogre::WorkQueue::Response* TileTerrainGroup::handleRequest(const Ogre::WorkQueue::Request* request,
                                                           const Ogre::WorkQueue* queue) {
    Ogre::WorkQueue::Response* response = Ogre::TerrainGroup::handleRequest(request, queue);
    if (inBackground && response && response->succeeded()) {
        if (Ogre::Terrain* terrain = Ogre::any_cast<LoadRequest>(request->getData()).slot->instance) {
            heightsProblem = ReadAllHeights(*terrain);
            if (heightsProblem.empty()) bodyHeights = BodyHeightsOf(*terrain);
        }
    }
    return response;
}

void TileTerrainGroup::handleResponse(const Ogre::WorkQueue::Response* response, const Ogre::WorkQueue* queue) {
    // Only a prepared terrain that its group still waits for goes on to load.
    if (Ogre::Terrain* prepared = getTerrain(0, 0); inBackground && prepared && response->succeeded() &&
                                                    !response->getRequest()->getAborted() &&
                                                    getNumTerrainPrepareRequests() > 0) {
        if (heightsProblem.empty())
            TakeHeightsAsPrepared(*prepared);
        else  // the engine reads them itself then, as it loads the levels
            Ogre::LogManager::getSingleton().logError("terrain heights: " + heightsProblem);
    }
    Ogre::TerrainGroup::handleResponse(response, queue);
    Ogre::Terrain* terrain = getTerrain(0, 0);
    if (!inBackground || !terrain) return;
    // The group asked for the lowest detail; the rest follows in the same background load.
    terrain->load(0, false);
    // Its geometry attaches as it loads: out of the scene, nothing of it is drawn half made.
    Ogre::SceneNode* node = terrain->_getRootSceneNode();
    if (Ogre::SceneNode* parent = node->getParentSceneNode()) parent->removeChild(node);
}

Ogre::Vector3 TileCentre(std::int64_t row, std::int64_t col) {
    const auto side = static_cast<Ogre::Real>(TileSize);
    const Ogre::Real half = side / 2;
    return {static_cast<Ogre::Real>(row) * side + half, 0, static_cast<Ogre::Real>(col) * side + half};
}

Ogre::TerrainGroup* CreateTileTerrain(Ogre::SceneManager* scene, WorldResourceGroup& world,
                                      std::int64_t row, std::int64_t col, bool synchronous,
                                      TileFileVerdict* fileProblem) {
    auto* group = new TileTerrainGroup(scene, Ogre::Terrain::ALIGN_X_Z, TerrainPointsPerSide, static_cast<Ogre::Real>(TileSize));
    group->setResourceGroup(world.name());
    group->setFilenameConvention(TerrainFilePrefix(row, col), TerrainFileExtension);
    group->setOrigin(TileCentre(row, col));

    Ogre::Terrain::ImportData& import = group->getDefaultImportSettings();
    import.terrainSize = TerrainPointsPerSide;
    import.worldSize = static_cast<Ogre::Real>(TileSize);
    import.inputScale = 1.0f;
    SetLayers(import);

    const TileFile file = world.FindTileFile(row, col);
    if (!file.name.empty() && file.problem.ok()) {
        group->defineTerrain(0, 0, file.name);
    } else if (!file.name.empty()) {
        if (fileProblem) *fileProblem = file.problem;
        group->defineTerrain(0, 0, 0.0f);
    } else {
        try {
            group->defineTerrain(0, 0, &world.HeightMap());
        } catch (const Ogre::Exception& error) {
            // A missing height map must not take the editor down: the tile starts flat.
            Ogre::LogManager::getSingleton().logError(error.getDescription());
            group->defineTerrain(0, 0, 0.0f);
        }
    }
    if (!synchronous) {
        group->inBackground = true;
        group->setAutoUpdateLod(OGRE_NEW FullDetail);
    }
    group->loadTerrain(0, 0, synchronous);
    if (synchronous) {
        group->freeTemporaryResources();
        if (Ogre::Terrain* terrain = TileTerrain(group)) {
            WaitForBackgroundWork(*terrain);
            SettleDerivedMaps(*terrain);
        }
        group->derivedSettled = true;
    }
    return group;
}

bool TerrainReady(Ogre::TerrainGroup* group) {
    const Ogre::Terrain* terrain = TileTerrain(group);
    if (!terrain) return true;
    return group->getNumTerrainPrepareRequests() == 0 && terrain->isLoaded() && terrain->getHighestLodLoaded() == 0 &&
           !terrain->isDerivedDataUpdateInProgress();
}

bool SettleTerrain(Ogre::TerrainGroup* group) {
    if (!TerrainReady(group)) return false;
    TileTerrainGroup* tile = AsTileGroup(group);
    Ogre::Terrain* terrain = TileTerrain(group);
    if (!tile || !terrain || tile->derivedSettled) return true;
    tile->derivedSettled = true;
    SettleDerivedMaps(*terrain);
    return !terrain->isDerivedDataUpdateInProgress();
}

void ShowTileTerrain(Ogre::TerrainGroup* group) {
    Ogre::Terrain* terrain = group ? TileTerrain(group) : nullptr;
    if (!terrain) return;
    Ogre::SceneNode* node = terrain->_getRootSceneNode();
    if (!node->getParent()) group->getSceneManager()->getRootSceneNode()->addChild(node);
}

void WaitUntilTerrainReady(Ogre::TerrainGroup* group) {
    // The work queue's thread may be inside the terrain; it must not go from under it.
    ProcessResponsesUntil([&] { return TerrainReady(group); });
}

void WaitUntilTerrainSettled(Ogre::TerrainGroup* group) {
    ProcessResponsesUntil([&] { return SettleTerrain(group); });
}

BodyHeights TakeBodyHeights(Ogre::TerrainGroup* group) {
    TileTerrainGroup* tile = AsTileGroup(group);
    if (tile && !tile->bodyHeights.heights.empty()) return std::exchange(tile->bodyHeights, {});
    return BodyHeightsOf(*TileTerrain(group));
}

Ogre::Terrain* TileTerrain(Ogre::TerrainGroup* group) { return group->getTerrain(0, 0); }

TileTerrainGroup* AsTileGroup(Ogre::TerrainGroup* group) { return dynamic_cast<TileTerrainGroup*>(group); }

bool TileTerrainBytes(Ogre::TerrainGroup* group, std::string& bytes, std::string* error) {
    Ogre::Terrain* terrain = group ? TileTerrain(group) : nullptr;
    if (!terrain || !terrain->isLoaded()) {
        if (error) *error = "the tile has no terrain to write";
        return false;
    }
    try {
        bytes = TerrainFileBytes(*terrain);
        return true;
    } catch (const Ogre::Exception& failure) {
        if (error) *error = failure.getDescription();
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
    }
    return false;
}

bool WriteTileTerrain(Ogre::TerrainGroup* group, const std::filesystem::path& file, std::string* error) {
    std::string bytes;
    if (!TileTerrainBytes(group, bytes, error)) {
        if (error) *error = "\"" + file.string() + "\": " + *error;
        return false;
    }
    return WriteFileAtomically(file, bytes, error);
}

void RebuildTileWhole(Ogre::TerrainGroup* group) {
    if (Ogre::Terrain* terrain = TileTerrain(group)) terrain->dirty();
    if (TileTerrainGroup* tile = AsTileGroup(group)) {
        // The whole tile covers whatever waited for a part of it.
        tile->heightsShownInPart = false;
        tile->derivedWaiting = {};
    }
}

void MarkTileEdited(WorldTile& tile) {
    RebuildTileWhole(reinterpret_cast<Ogre::TerrainGroup*>(tile.terrain));
    tile.edited = true;
}

namespace {

void Merge(PointRect& into, const PointRect& rect) {
    if (rect.empty()) return;
    if (into.empty()) {
        into = rect;
        return;
    }
    into = {std::min(into.x0, rect.x0), std::min(into.y0, rect.y0), std::max(into.x1, rect.x1), std::max(into.y1, rect.y1)};
}

Ogre::Rect EngineRect(const PointRect& points) { return {points.x0, points.y0, points.x1 + 1L, points.y1 + 1L}; }

// Starts the round of the derived maps that waits, when it is due (or `now`) and the terrain
// has none running: one round at a time, so that a long held stroke never queues up work.
// Only normals and lighting: the engine's partial update of height deltas goes through the
// same quadtree walk as its geometry update (see TerrainVertexUpdate.h); FinishEdits
// recomputes them.
void FollowDerivedMaps(TileTerrainGroup& tile, Ogre::Terrain& terrain, bool now) {
    const auto clock = std::chrono::steady_clock::now();
    const bool busy = terrain.isDerivedDataUpdateInProgress();
    if (tile.derivedRunning && !busy) {
        tile.derivedRunning = false;
        tile.derivedEnded = clock;
        tile.derivedTook = clock - tile.derivedStarted;
    }
    if (tile.derivedWaiting.empty()) return;
    const bool due = clock - tile.derivedStarted >= kDerivedMapsEvery &&
                     clock - tile.derivedEnded >= kDerivedMapsRest * tile.derivedTook;
    if ((!now && !due) || busy) return;
    tile.derivedStarted = clock;
    tile.derivedRunning = true;
    // Marks the derived maps only; the per-frame update would otherwise start the round for
    // every kind of derived data, height deltas included.
    terrain.dirtyLightmapRect(EngineRect(std::exchange(tile.derivedWaiting, {})));
    terrain.updateDerivedData(false, Ogre::Terrain::DERIVED_DATA_NORMALS | Ogre::Terrain::DERIVED_DATA_LIGHTMAP);
}

}  // namespace

void ShowHeightEdit(Ogre::TerrainGroup* group, const PointRect& points) {
    Ogre::Terrain* terrain = TileTerrain(group);
    TileTerrainGroup* tile = AsTileGroup(group);
    if (!terrain || !tile || points.empty()) return;
    tile->heightsShownInPart = true;
    UpdateTerrainVertices(*terrain, points);
    Merge(tile->derivedWaiting, points);
}

void ShowBlendEdit(Ogre::TerrainGroup* group, int layer, const PointRect& texels) {
    Ogre::Terrain* terrain = TileTerrain(group);
    TileTerrainGroup* tile = AsTileGroup(group);
    if (!terrain || !tile || texels.empty() || layer < 1 || layer >= terrain->getLayerCount()) return;
    // The layers of one blend texture share its texels, one channel each; the engine's own
    // upload of a layer reads the whole texture back first to keep the other channels.
    const Ogre::uint8 texture = terrain->getLayerBlendTextureIndex(static_cast<Ogre::uint8>(layer)).first;
    Ogre::HardwarePixelBuffer& buffer = *terrain->getLayerBlendTexture(texture)->getBuffer();
    const Ogre::PixelFormat format = buffer.getFormat();
    const std::size_t pixelBytes = Ogre::PixelUtil::getNumElemBytes(format);
    unsigned char shifts[4];
    Ogre::PixelUtil::getBitShifts(format, shifts);
    const Ogre::Box box(static_cast<Ogre::uint32>(texels.x0), static_cast<Ogre::uint32>(texels.y0),
                        static_cast<Ogre::uint32>(texels.x1 + 1), static_cast<Ogre::uint32>(texels.y1 + 1));
    std::vector<Ogre::uint8> pixels(box.getWidth() * box.getHeight() * pixelBytes, 0);
    const std::size_t mapSize = terrain->getLayerBlendMapSize();
    for (Ogre::uint8 other = 1; other < terrain->getLayerCount(); ++other) {
        const auto [otherTexture, channel] = terrain->getLayerBlendTextureIndex(other);
        if (otherTexture != texture) continue;
        const float* values = terrain->getLayerBlendMap(other)->getBlendPointer();
        Ogre::uint8* out = pixels.data() + shifts[channel] / 8;
        for (std::size_t y = box.top; y < box.bottom; ++y) {
            const float* row = values + y * mapSize;
            for (std::size_t x = box.left; x < box.right; ++x, out += pixelBytes)
                *out = static_cast<Ogre::uint8>(row[x] * 255);  // as the engine converts them
        }
    }
    buffer.blitFromMemory(Ogre::PixelBox(box.getWidth(), box.getHeight(), 1, format, pixels.data()), box);
}

void FinishEdits(Ogre::TerrainGroup* group) {
    TileTerrainGroup* tile = AsTileGroup(group);
    Ogre::Terrain* terrain = TileTerrain(group);
    if (!tile || !terrain) return;
    if (tile->heightsShownInPart)
        RebuildTileWhole(group);
    else
        FollowDerivedMaps(*tile, *terrain, true);
}

void UpdateTileTerrain(Ogre::TerrainGroup* group) {
    TileTerrainGroup* tile = AsTileGroup(group);
    Ogre::Terrain* terrain = TileTerrain(group);
    if (tile && terrain) FollowDerivedMaps(*tile, *terrain, false);
    group->update();
}

void DestroyTileTerrain(Ogre::TerrainGroup* group) {
    if (!group) return;
    std::string material;
    if (Ogre::Terrain* terrain = TileTerrain(group)) material = terrain->getMaterialName();
    delete group;
    if (!material.empty()) ForgetTerrainPrograms(material);
}

void ForgetTerrainPrograms(const std::string& materialName) {
    // The terrain's material generator names its shaders after the material, which is named
    // after the terrain's address, and never removes them: each tile at a fresh address would
    // leave its compiled programs behind (two, or six with the far look's).
    auto& programs = Ogre::HighLevelGpuProgramManager::getSingleton();
    for (const char* stage : {"/sm2/vp", "/sm2/fp"}) {
        for (const char* technique : {"/hlod", "/llod", "/comp"}) {
            const std::string name = materialName + stage + technique;
            if (programs.resourceExists(name, Ogre::RGN_DEFAULT)) programs.remove(name, Ogre::RGN_DEFAULT);
        }
    }
}

}  // namespace orv::world
