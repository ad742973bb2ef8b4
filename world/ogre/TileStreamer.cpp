/*
 * Streams terrain tiles in and out around the camera and keeps their edits in the world folder's
 * session. StreamTiles works out the view square and hands the grid and the streamer to
 * world::StreamTiles; LoadTile, FinishEntry and UnloadTile are the per-tile steps. With background
 * entry, a tile file that needs a check is read on another thread and the terrain is prepared
 * asynchronously; FinishEntry completes the tile once both are done. StreamTilesNow repeats passes
 * until no tile is Entering. Terrains of tiles that leave while still entering wait in leaving_
 * until FreeLeftTerrains can destroy them. Problems are kept once per key until TakeProblems hands
 * them over, and terrain creation needs an open world folder because resources_ is made there.
 */
#include "world/ogre/TileStreamer.h"

#include "world/core/TerrainFileName.h"
#include "world/ogre/TerrainBody.h"
#include "world/ogre/TileStaticGeometry.h"
#include "world/ogre/TileTerrain.h"
#include "world/ogre/WorldResourceGroup.h"

#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>

#include <OgreException.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace orv::world {

TileStreamer::TileStreamer(const EngineScene& engine, World& world, const rules::RulesApi& rules,
                           int64_t viewDistance, std::vector<std::string> assetFolders, SessionSlot& sessions)
    : engine_(engine), world_(world), rules_(rules), viewDistance_(viewDistance),
      assetFolders_(std::move(assetFolders)), sessions_(sessions) {}

TileStreamer::~TileStreamer() {
    // Tiles are released first, while the resource group and session still exist.
    UnloadAll();
    CloseWorldFolder();
}

void TileStreamer::OpenWorldFolder(bool keepSession) {
    GuardSession();
    // Every terrain and check left over from earlier tiles is finished and freed before the
    // resource group is replaced.
    FreeLeftTerrains(true);
    resources_.reset();
    reported_.clear();
    problems_.clear();
    keepSessionOnClose_ = false;
    world_.owedEdges.Clear();
    WorldSession& session = sessions_.Open(world_.worldFolder);
    resources_ = std::make_unique<WorldResourceGroup>(assetFolders_, session);
    if (!keepSession) session.Discard();
}

void TileStreamer::CloseWorldFolder() {
    GuardSession();
    FreeLeftTerrains(true);
    // The session is discarded only when a folder was open (resources_ set) and
    // keepSessionOnClose_ is false.
    if (WorldSession* session = sessions_.get(); session && resources_ && !keepSessionOnClose_) session->Discard();
    resources_.reset();
    sessions_.Close();
}

void TileStreamer::Report(const std::string& key, TileProblem problem) {
    // Only the first problem per key is kept. reported_ is cleared only by OpenWorldFolder, so a
    // key that was reported and then taken is not reported again.
    if (reported_.insert(key).second) problems_.push_back(std::move(problem));
}

void TileStreamer::Report(TileProblemKind kind, int64_t row, int64_t col, std::string reason) {
    // For kind 2, row 3, col 4 the key is "2 3/4": one report per kind and tile.
    const std::string key = std::to_string(static_cast<int>(kind)) + " " + std::to_string(row) + "/" + std::to_string(col);
    Report(key, TileProblem{kind, {row, col}, {}, {}, std::move(reason)});
}

// Hands the list over and leaves it empty.
std::vector<TileProblem> TileStreamer::TakeProblems() { return std::exchange(problems_, {}); }

const std::string& TileStreamer::ResourceGroup() const {
    // An empty name when no folder is open; it is static so the returned reference stays valid.
    static const std::string none;
    return resources_ ? resources_->name() : none;
}

Ogre::TerrainGroup* TileStreamer::CreateTileTerrain(int64_t row, int64_t col, bool synchronous,
                                                    TileFileVerdict* fileProblem) {
    if (!resources_) throw std::logic_error("no world folder is open");
    return world::CreateTileTerrain(engine_.scene, *resources_, row, col, synchronous, fileProblem);
}

void TileStreamer::FreeLeftTerrains(bool wait) {
    // When `wait` is set, every check is dropped. Dropping a future from std::async blocks until
    // its task ends. Otherwise only finished checks are dropped.
    std::erase_if(leftChecks_, [wait](std::future<CheckedTileFile>& check) {
        return wait || check.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // A terrain that is still not ready stays in leaving_ unless `wait` forces it ready first.
    std::erase_if(leaving_, [wait](Ogre::TerrainGroup* group) {
        if (wait) WaitUntilTerrainReady(group);
        if (!TerrainReady(group)) return false;
        DestroyTileTerrain(group);
        return true;
    });
}

bool TileStreamer::StreamTiles(double cameraX, double cameraZ) {
    FreeLeftTerrains(false);
    // A world with no tiles streams nothing and counts as success.
    if (world_.tilesPerSide() < 1) return true;
    // CompleteTile sets this flag during the pass when a tile's batch fails.
    batchFailed_ = false;
    const TileSquare square = ViewSquare(rules_, world_.tilesPerSide(), cameraX, cameraZ, viewDistance_);
    // Tiles back in view get a new chance to write their edits. Tiles still out of view stay
    // blocked, so UnloadTile does not retry the write on every frame.
    std::erase_if(unwritable_, [&](const auto& tile) { return square.contains(tile.first, tile.second); });
    world::StreamTiles(world_.grid, square, *this);
    return !batchFailed_;
}

namespace {

std::string Describe(const std::exception& failure) {
    // Engine exceptions give their description, others their what().
    if (const auto* engine = dynamic_cast<const Ogre::Exception*>(&failure)) return engine->getDescription();
    return failure.what();
}

}  // namespace

bool TileStreamer::StreamTilesNow(double cameraX, double cameraZ) {
    // Background entry is switched off for this call and restored at the end, so tiles load
    // synchronously and complete inside LoadTile.
    const bool background = backgroundEntry_;
    backgroundEntry_ = false;
    // Tiles still entering from before are completed too.
    for (WorldTile& tile : world_.grid.cells())
        if (tile.state == Entering && tile.terrain) WaitUntilTerrainSettled(ToTerrainGroup(tile.terrain));
    bool ok = StreamTiles(cameraX, cameraZ);
    // Passes repeat until no tile is Entering, and stop at the first pass with a failed batch.
    while (ok && std::any_of(world_.grid.cells().begin(), world_.grid.cells().end(),
                             [](const WorldTile& tile) { return tile.state == Entering; }))
        ok = StreamTiles(cameraX, cameraZ);
    backgroundEntry_ = background;
    return ok;
}

void TileStreamer::LoadTile(int64_t row, int64_t col) {
    if (backgroundEntry_ && resources_) {
        const std::filesystem::path file = resources_->TileFilePath(row, col);
        // An empty path means no file to check, so the terrain starts at once.
        if (!file.empty() && resources_->NeedsCheck(file)) {
            // Reading and checking a tile file takes tens of milliseconds: not in a frame.
            checking_[{row, col}] = std::async(std::launch::async, ReadAndCheckTileFile, file);
            return;
        }
    }
    StartTerrain(row, col);
    // Synchronous entry completes the tile here; background entry leaves completion to
    // FinishEntry.
    if (!backgroundEntry_) CompleteTile(row, col);
}

void TileStreamer::StartTerrain(int64_t row, int64_t col) {
    WorldTile& tile = world_.grid.cell(row, col);
    try {
        TileFileVerdict fileProblem;
        // The terrain is built synchronously exactly when background entry is off.
        Ogre::TerrainGroup* group = CreateTileTerrain(row, col, !backgroundEntry_, &fileProblem);
        tile.terrain = reinterpret_cast<TerrainHandle*>(group);
        if (!fileProblem.ok()) {
            const std::string file = TerrainFileName(row, col);
            // Keyed by file name, so each damaged file is reported once.
            Report(file, TileProblem{TileProblemKind::DamagedFile, {row, col}, file, fileProblem, {}});
        }
    } catch (const std::exception& failure) {
        // The tile stays in the world without ground; its records are still shown and kept.
        Report(TileProblemKind::TerrainFailed, row, col, Describe(failure));
    }
}

bool TileStreamer::FinishEntry(int64_t row, int64_t col) {
    // While the check runs, the tile is not finished (false). Once the check is ready, its result
    // goes to the resources and the terrain starts, and the same call goes on to settle it.
    if (auto checking = checking_.find({row, col}); checking != checking_.end()) {
        if (checking->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        CheckedTileFile checked = checking->second.get();
        checking_.erase(checking);
        if (resources_) resources_->Accept(row, col, std::move(checked));
        StartTerrain(row, col);
    }
    Ogre::TerrainGroup* group = ToTerrainGroup(world_.grid.cell(row, col).terrain);
    // Not settled yet: the tile stays Entering and is asked again on a later pass.
    if (group && !SettleTerrain(group)) return false;
    if (group) {
        group->freeTemporaryResources();
        ShowTileTerrain(group);
    }
    // A tile whose terrain failed is completed too, without ground.
    CompleteTile(row, col);
    return true;
}

bool TileStreamer::PayOwedEdges(int64_t row, int64_t col, Ogre::TerrainGroup* group) {
    Ogre::Terrain* terrain = group ? TileTerrain(group) : nullptr;
    // False when the tile has no terrain or height data, or when PayInto does not pay anything
    // into the heights.
    if (!terrain || !terrain->getHeightData() || !world_.owedEdges.PayInto({row, col}, terrain->getHeightData()))
        return false;
    // Edited now: the heights go into the session when it leaves, and into the world at a save.
    MarkTileEdited(world_.grid.cell(row, col));
    // The vertices are rebuilt from the changed heights before the debt is forgotten.
    UpdateTileTerrain(group);
    world_.owedEdges.Forget({row, col});
    return true;
}

void TileStreamer::CompleteTile(int64_t row, int64_t col) {
    WorldTile& tile = world_.grid.cell(row, col);
    Ogre::TerrainGroup* group = ToTerrainGroup(tile.terrain);
    // The heights taken for its body in the background are out of date then.
    if (TileTerrainGroup* made = AsTileGroup(group); PayOwedEdges(row, col, group) && made) made->bodyHeights = {};
    try {
        // A terrain whose preparation failed is gone from its group: the tile stands without ground.
        if (Ogre::Terrain* terrain = group ? TileTerrain(group) : nullptr)
            tile.body = AddTerrainBody(engine_.physics, *terrain, TakeBodyHeights(group));
    } catch (const std::exception& failure) {
        Report(TileProblemKind::BodyFailed, row, col, Describe(failure));
    }
    try {
        std::string error;
        // A failed batch sets batchFailed_, so StreamTiles returns false and StreamTilesNow stops
        // repeating passes.
        if (!LoadTileObjects(engine_, world_, row, col, &error)) {
            batchFailed_ = true;
            Report(TileProblemKind::BatchFailed, row, col, error);
        }
    } catch (const std::exception& failure) {
        Report(TileProblemKind::ObjectsFailed, row, col, Describe(failure));
    }
}

namespace {

// What kind of failure a write met, without the file it met it on: the system's reason.
std::string FailureKind(const std::string& error) {
    // For an error such as "cannot open \"x\": No space left" this gives "No space left"; a
    // message without the marker is returned whole.
    const size_t reason = error.rfind("\": ");
    return reason == std::string::npos ? error : error.substr(reason + 3);
}

}  // namespace

bool TileStreamer::UnloadTile(int64_t row, int64_t col) {
    const WorldTile& tile = world_.grid.cell(row, col);
    // An Entering tile was never shown or edited, so only loaded tiles with edits must be written
    // to the session before they leave.
    if (tile.state != Entering && tile.edited) {
        // A tile whose write already failed is refused without retrying and stays loaded until it
        // comes back into view.
        if (unwritable_.count({row, col})) return false;
        std::string error;
        if (!KeepInSession(row, col, &error)) {
            unwritable_.insert({row, col});
            // Keyed by the failure kind alone, so one full disk across many tiles gives a single
            // report.
            Report("session write: " + FailureKind(error),
                   TileProblem{TileProblemKind::EditsNotKept, {row, col}, {}, {}, error});
            return false;
        }
    }
    unwritable_.erase({row, col});
    ReleaseTile(row, col);
    return true;
}

void TileStreamer::ReleaseTile(int64_t row, int64_t col) {
    WorldTile& tile = world_.grid.cell(row, col);
    // What was not kept of it goes with it.
    tile.edited = false;
    if (tile.state == Entering) {
        // Nothing of it was shown or edited: nothing but the terrain to free, once the work
        // queue is done with it (waiting here would stall the frame).
        if (auto checking = checking_.find({row, col}); checking != checking_.end()) {
            // Moved aside rather than destroyed, because destroying the future would block until
            // the read ends.
            leftChecks_.push_back(std::move(checking->second));
            checking_.erase(checking);
        }
        // Its preparation may still be running; FreeLeftTerrains destroys it once it is ready.
        if (Ogre::TerrainGroup* group = ToTerrainGroup(tile.terrain)) leaving_.push_back(group);
        tile.terrain = nullptr;
        FreeLeftTerrains(false);
        return;
    }
    try {
        FreeTileEntities(engine_, world_.grid, row, col);
        FreeTileStaticGeometry(engine_.scene, tile);
    } catch (const std::exception& failure) {
        Report(TileProblemKind::FreeFailed, row, col, Describe(failure));
    }
    // Body and terrain are freed outside the try, so they go even when freeing the entities threw.
    RemoveBody(tile.body);
    tile.body = nullptr;
    DestroyTileTerrain(ToTerrainGroup(tile.terrain));
    tile.terrain = nullptr;
}

bool TileStreamer::KeepInSession(int64_t row, int64_t col, std::string* error) {
    if (!resources_) {
        if (error) *error = "no world folder is open";
        return false;
    }
    GuardSession();
    WorldTile& tile = world_.grid.cell(row, col);
    std::string bytes;
    // The edited flag clears only when both the serialization and the session write succeed.
    if (!TileTerrainBytes(ToTerrainGroup(tile.terrain), bytes, error) ||
        !sessions_.get()->WriteTile(row, col, bytes, error))
        return false;
    tile.edited = false;
    return true;
}

std::vector<TileProblem> TileStreamer::SaveLoadedTerrains() {
    std::vector<TileProblem> failed;
    auto fail = [&](int64_t row, int64_t col, std::string reason) {
        failed.push_back({TileProblemKind::NotSaved, {row, col}, {}, {}, std::move(reason)});
    };
    if (!resources_) return failed;
    const int64_t n = world_.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            const WorldTile& tile = world_.grid.cell(row, col);
            // Only loaded tiles with unkept edits are written.
            if (tile.state != Loaded || !tile.edited) continue;
            std::string error;
            if (!KeepInSession(row, col, &error)) fail(row, col, error);
        }
    }
    // Tiles out of view that are owed edge heights: built for the moment, paid and kept.
    for (const TileIndex owed : world_.owedEdges.Tiles()) {
        WorldTile& tile = world_.grid.cell(owed.row, owed.col);
        // Tiles that are Loaded or Entering get their edges in CompleteTile.
        if (tile.state == Loaded || tile.state == Entering) continue;  // paid as it enters
        std::string error;
        try {
            tile.terrain = reinterpret_cast<TerrainHandle*>(CreateTileTerrain(owed.row, owed.col));
            Ogre::TerrainGroup* group = ToTerrainGroup(tile.terrain);
            Ogre::Terrain* terrain = TileTerrain(group);
            if (!terrain || !world_.owedEdges.PayInto(owed, terrain->getHeightData()))
                throw std::runtime_error("the tile has no terrain to take its edges");
            terrain->dirty();
            // Calling dirty() first marks the whole terrain, so this synchronous update rebuilds
            // all of it.
            terrain->update(true);  // its file holds the derived data too
            if (KeepInSession(owed.row, owed.col, &error)) world_.owedEdges.Forget(owed);
            else fail(owed.row, owed.col, error);
        } catch (const std::exception& failure) {
            fail(owed.row, owed.col, Describe(failure));
        }
        // The temporary terrain is destroyed whether paying and keeping succeeded or failed.
        DestroyTileTerrain(ToTerrainGroup(tile.terrain));
        tile.terrain = nullptr;
    }
    return failed;
}

void TileStreamer::UpdateLoadedTerrains() {
    const int64_t n = world_.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            const WorldTile& tile = world_.grid.cell(row, col);
            // Only loaded tiles with terrain are updated; a failure is reported and the loop goes
            // on to the next tile.
            if (tile.state != Loaded || !tile.terrain) continue;
            try {
                UpdateTileTerrain(ToTerrainGroup(tile.terrain));
            } catch (const std::exception& failure) {
                Report(TileProblemKind::UpdateFailed, row, col, Describe(failure));
            }
        }
    }
}

void TileStreamer::UnloadAll() {
    FreeLeftTerrains(true);
    unwritable_.clear();
    world_.owedEdges.Clear();  // leaving without saving drops every edit
    const int64_t n = world_.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            if (world_.grid.cell(row, col).state == Unloaded) continue;
            ReleaseTile(row, col);
            // ReleaseTile does not change the tile's state, so it is set here.
            world_.grid.cell(row, col).state = Unloaded;
        }
    }
    // Waits for the terrains that ReleaseTile moved to leaving_ from tiles still entering.
    FreeLeftTerrains(true);
}

std::optional<float> LoadedTerrainHeight(const WorldTile& tile, double x, double z) {
    // No height for a tile that is not loaded or has no terrain.
    if (tile.state != Loaded || !tile.terrain) return std::nullopt;
    Ogre::Terrain* terrain = TileTerrain(ToTerrainGroup(tile.terrain));
    if (!terrain) return std::nullopt;
    return terrain->getHeightAtWorldPosition(static_cast<Ogre::Real>(x), 0, static_cast<Ogre::Real>(z));
}

float TileStreamer::TerrainHeight(int64_t row, int64_t col, double x, double z) const {
    // Outside the grid, and wherever no height is known, the result is 0, so callers cannot tell
    // either case from ground at height 0.
    if (!world_.grid.contains(row, col)) return 0;
    return LoadedTerrainHeight(world_.grid.cell(row, col), x, z).value_or(0);
}

}  // namespace orv::world
