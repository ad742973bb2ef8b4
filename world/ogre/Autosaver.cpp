/*
 * Saves an open session's edits in one of two ways. Begin followed by repeated Step copies object
 * records in budgeted slices, then one edited loaded tile's terrain per step, and hands the
 * finished snapshot to a background writer. SaveNow copies and writes everything at once.
 * TakeFinished reports either outcome once. Abandon stops a copy in progress and waits for the
 * writer; Discard also deletes the saved files. RecoverAutosavedTerrains writes the autosaved
 * terrains back into the session's tiles and restores the owed edges.
 */
#include "world/ogre/Autosaver.h"

#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/World.h"
#include "world/core/WorldSession.h"
#include "world/ogre/TerrainBytes.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrain.h>

#include <exception>
#include <utility>

namespace orv::world {

namespace {

// Records copied a step: a few milliseconds' worth (a whole tile's are taken at once).
constexpr std::int64_t kRecordsPerStep = 16384;

}  // namespace

Autosaver::Autosaver(const SessionSlot& sessions, World& world) : sessions_(sessions), world_(world) {}

// Waits for any write in progress before the members go away.
Autosaver::~Autosaver() { Abandon(); }

// Scans all n×n cells row by row and keeps only those both loaded and edited.
std::vector<TileIndex> Autosaver::EditedLoadedTiles() const {
    std::vector<TileIndex> tiles;
    const int64_t n = world_.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            const WorldTile& tile = world_.grid.cell(row, col);
            if (tile.state == Loaded && tile.edited) tiles.push_back({row, col});
        }
    }
    return tiles;
}

// Returns the number of trees and objects as the work done toward the step's budget, or 0 when
// CopyTileLines fails.
std::int64_t Autosaver::TakeRecords(std::int64_t row, std::int64_t col, AutosaveSnapshot& snapshot) const {
    if (!CopyTileLines(world_.grid, row, col, snapshot.records)) return 0;
    const WorldTile& tile = world_.grid.cell(row, col);
    return tile.trees.size() + tile.objects.size();
}

void Autosaver::TakeRecordsSlice(std::int64_t budget) {
    // Without a generation_ callback this restart check is skipped.
    if (generation_ && generation_() != recordsGeneration_) {
        // Records changed since the copy began (a drop may have moved some to a tile already
        // copied): a copy made of both states could hold a record twice or not at all.
        recordsGeneration_ = generation_();
        snapshot_.records.clear();
        nextRecordTile_ = 0;
    }
    const std::int64_t n = world_.tilesPerSide();
    // nextRecordTile_ is a linear index: with n = 4, index 6 is row 1, col 2. The budget is
    // checked before each tile, so a tile holding 20000 records is still taken whole in one step
    // of 16384.
    for (std::int64_t taken = 0; nextRecordTile_ < n * n && taken < budget; ++nextRecordTile_)
        taken += TakeRecords(nextRecordTile_ / n, nextRecordTile_ % n, snapshot_);
    if (nextRecordTile_ < n * n) return;
    takingRecords_ = false;
    // The terrain list is taken only after all records are copied, so tiles edited meanwhile are
    // included.
    tiles_ = EditedLoadedTiles();
}

bool Autosaver::TakeTile(TileIndex index, AutosaveSnapshot& snapshot, std::string* error) {
    const WorldTile& tile = world_.grid.cell(index);
    // A tile that left the view since keeps its edits in the session already.
    if (tile.state != Loaded) return true;
    Ogre::TerrainGroup* group = ToTerrainGroup(tile.terrain);
    Ogre::Terrain* terrain = group ? TileTerrain(group) : nullptr;
    if (!terrain || !terrain->isLoaded()) {
        if (error) *error = TerrainFileName(index.row, index.col) + ": the tile has no terrain to write";
        return false;
    }
    try {
        // Added first and removed again on a throw, so the snapshot never holds a half-filled
        // terrain.
        AutosaveTerrain& copy = snapshot.terrains.emplace_back();
        copy.tile = index;
        CopyAutosaveTerrain(*terrain, copy);
        return true;
    } catch (const std::exception& failure) {
        snapshot.terrains.pop_back();
        if (error) *error = TerrainFileName(index.row, index.col) + ": " + failure.what();
        return false;
    }
}

std::uint64_t Autosaver::Begin() {
    // 0 means nothing started; otherwise TakeFinished later reports under the number returned
    // here.
    if (Busy() || !sessions_.get()) return 0;
    ++number_;
    taking_ = true;
    snapshot_ = {};
    takeError_.clear();
    takingRecords_ = true;
    nextRecordTile_ = 0;
    recordsGeneration_ = generation_ ? generation_() : 0;
    tiles_.clear();
    // The first slice runs right away, inside Begin.
    TakeRecordsSlice(kRecordsPerStep);
    return number_;
}

bool Autosaver::Busy() const { return taking_ || writer_.Busy(); }

void Autosaver::Step() {
    if (!taking_) return;
    if (takingRecords_) {
        TakeRecordsSlice(kRecordsPerStep);
        return;
    }
    if (!tiles_.empty()) {
        // Tiles are taken from the back, one terrain per Step.
        const TileIndex next = tiles_.back();
        tiles_.pop_back();
        std::string error;
        // Only the first error is kept; the remaining tiles are still copied, but the whole set is
        // then dropped.
        if (!TakeTile(next, snapshot_, &error) && takeError_.empty()) takeError_ = error;
        return;
    }
    taking_ = false;
    const WorldSession* session = sessions_.get();
    if (!takeError_.empty() || !session) {
        // A set without one of its tiles would be offered as complete: nothing is written.
        finished_ = Finished{number_, false, session ? takeError_ : "no world folder is open"};
        snapshot_ = {};
        return;
    }
    snapshot_.owedEdges = world_.owedEdges;
    // The snapshot moves to the writer and is reset to an empty state afterwards.
    writer_.Start(session->folder(), std::move(snapshot_));
    snapshot_ = {};
}

bool Autosaver::SaveNow(std::string* error) {
    // Cancels an incremental save and waits for the writer before copying everything in one go.
    Abandon();
    const WorldSession* session = sessions_.get();
    if (!session) {
        if (error) *error = "no world folder is open";
        return false;
    }
    ++number_;
    AutosaveSnapshot snapshot;
    const std::int64_t n = world_.tilesPerSide();
    for (std::int64_t row = 0; row < n; ++row)
        for (std::int64_t col = 0; col < n; ++col) TakeRecords(row, col, snapshot);
    bool ok = true;
    std::string problem;
    // TakeTile comes before && ok, so every tile is tried after a failure; problem keeps the last
    // error.
    for (const TileIndex& tile : EditedLoadedTiles()) ok = TakeTile(tile, snapshot, &problem) && ok;
    snapshot.owedEdges = world_.owedEdges;
    if (ok) ok = WriteAutosave(session->folder(), snapshot, &problem);
    finished_ = Finished{number_, ok, problem};
    if (error) *error = problem;
    return ok;
}

void Autosaver::Abandon() {
    taking_ = false;
    takingRecords_ = false;
    tiles_.clear();
    snapshot_ = {};
    writer_.Wait();
}

void Autosaver::Discard() {
    Abandon();
    if (const WorldSession* session = sessions_.get()) DiscardAutosave(session->folder());
}

std::optional<Autosaver::Finished> Autosaver::TakeFinished() {
    const AutosaveWriter::Result written = writer_.LastResult();
    // A writer result is reported once: writerSeen_ remembers the last writer number returned, and
    // only an idle writer's result counts. Otherwise a result stored by Step or SaveNow is
    // returned once and then cleared.
    if (written.number != writerSeen_ && !writer_.Busy()) {
        writerSeen_ = written.number;
        return Finished{number_, written.ok, written.error};
    }
    return std::exchange(finished_, std::nullopt);
}

std::vector<std::string> RecoverAutosavedTerrains(TileStreamer& streamer, WorldSession& session,
                                                  const std::function<void()>& step) {
    std::vector<std::string> failed;
    // Each file is handled on its own; a failure is recorded with the file's name and the loop
    // goes on.
    for (const std::filesystem::path& file : AutosaveTerrainFiles(session.folder())) {
        std::string bytes, error;
        AutosaveTerrain copy;
        Ogre::TerrainGroup* group = nullptr;
        try {
            bool ok = ReadWholeFile(file, bytes, &error) && ReadAutosaveTerrain(bytes, copy, &error);
            if (ok) {
                // Built as the tile would load now, then given the autosaved values.
                group = streamer.CreateTileTerrain(copy.tile.row, copy.tile.col);
                Ogre::Terrain* terrain = TileTerrain(group);
                std::string tileBytes;
                if (!terrain) error = "the tile could not be built";
                ok = terrain && ApplyAutosaveTerrain(copy, *terrain, &error) &&
                     TileTerrainBytes(group, tileBytes, &error) &&
                     session.WriteTile(copy.tile.row, copy.tile.col, tileBytes, &error);
            }
            if (!ok) failed.push_back(file.filename().string() + ": " + error);
        } catch (const std::exception& failure) {
            failed.push_back(file.filename().string() + ": " + failure.what());
        }
        // Runs for each file, also after a throw, so no tile terrain survives into the next file;
        // step runs once per file.
        DestroyTileTerrain(group);
        if (step) step();
    }
    OwedEdges owed;
    std::string error;
    // A failure to read the owed edges joins the list instead of ending recovery.
    if (ReadAutosavedOwedEdges(session.folder(), owed, &error))
        streamer.OweEdges(owed);
    else
        failed.push_back(error);
    return failed;
}

}  // namespace orv::world
