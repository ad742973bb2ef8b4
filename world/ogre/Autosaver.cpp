#include "world/ogre/Autosaver.h"

#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/World.h"
#include "world/ogre/TerrainBytes.h"
#include "world/ogre/TileEntities.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrain.h>

#include <exception>
#include <utility>

namespace orv::world {

Autosaver::Autosaver(TileStreamer& streamer, World& world) : streamer_(streamer), world_(world) {}

Autosaver::~Autosaver() { Abandon(); }

std::vector<TileIndex> Autosaver::EditedLoadedTiles() const {
    std::vector<TileIndex> tiles;
    const int64_t n = world_.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            const WorldTile& tile = world_.grid.cell(row, col);
            if (tile.state == Loaded && TileEdited(ToTerrainGroup(tile.terrain))) tiles.push_back({row, col});
        }
    }
    return tiles;
}

void Autosaver::TakeRecords(AutosaveSnapshot& snapshot) {
    // The records of loaded tiles take their transforms from their entities, as saving does.
    const int64_t n = world_.tilesPerSide();
    for (int64_t row = 0; row < n; ++row)
        for (int64_t col = 0; col < n; ++col)
            if (world_.grid.cell(row, col).state == Loaded) SyncObjectTransforms(world_.grid, row, col);
    TakeAutosaveRecords(world_.grid, snapshot);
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
    if (Busy() || !streamer_.session()) return 0;
    ++number_;
    taking_ = true;
    snapshot_ = {};
    takeError_.clear();
    TakeRecords(snapshot_);
    tiles_ = EditedLoadedTiles();
    return number_;
}

bool Autosaver::Busy() const { return taking_ || writer_.Busy(); }

void Autosaver::Step() {
    if (!taking_) return;
    if (!tiles_.empty()) {
        const TileIndex next = tiles_.back();
        tiles_.pop_back();
        std::string error;
        if (!TakeTile(next, snapshot_, &error) && takeError_.empty()) takeError_ = error;
        return;
    }
    taking_ = false;
    WorldSession* session = streamer_.session();
    if (!takeError_.empty() || !session) {
        // A set without one of its tiles would be offered as complete: nothing is written.
        finished_ = Finished{number_, false, session ? takeError_ : "no world folder is open"};
        snapshot_ = {};
        return;
    }
    writer_.Start(session->folder(), std::move(snapshot_));
    snapshot_ = {};
}

bool Autosaver::SaveNow(std::string* error) {
    Abandon();
    WorldSession* session = streamer_.session();
    if (!session) {
        if (error) *error = "no world folder is open";
        return false;
    }
    ++number_;
    AutosaveSnapshot snapshot;
    TakeRecords(snapshot);
    bool ok = true;
    std::string problem;
    for (const TileIndex& tile : EditedLoadedTiles()) ok = TakeTile(tile, snapshot, &problem) && ok;
    if (ok) ok = WriteAutosave(session->folder(), snapshot, &problem);
    finished_ = Finished{number_, ok, problem};
    if (error) *error = problem;
    return ok;
}

void Autosaver::Abandon() {
    taking_ = false;
    tiles_.clear();
    snapshot_ = {};
    writer_.Wait();
}

void Autosaver::Discard() {
    Abandon();
    if (WorldSession* session = streamer_.session()) DiscardAutosave(session->folder());
}

std::optional<Autosaver::Finished> Autosaver::TakeFinished() {
    const AutosaveWriter::Result written = writer_.LastResult();
    if (written.number != writerSeen_ && !writer_.Busy()) {
        writerSeen_ = written.number;
        return Finished{number_, written.ok, written.error};
    }
    return std::exchange(finished_, std::nullopt);
}

std::vector<std::string> RecoverAutosavedTerrains(TileStreamer& streamer, const std::function<void()>& step) {
    std::vector<std::string> failed;
    WorldSession* session = streamer.session();
    if (!session) return failed;
    for (const std::filesystem::path& file : AutosaveTerrainFiles(session->folder())) {
        std::string bytes, error;
        AutosaveTerrain copy;
        Ogre::TerrainGroup* group = nullptr;
        try {
            bool ok = ReadWholeFile(file, bytes, &error) && ReadAutosaveTerrain(bytes, copy, &error);
            if (ok) {
                // Built as the tile would load now, then given the autosaved values.
                group = streamer.CreateTileTerrain(copy.tile.row, copy.tile.col);
                Ogre::Terrain* terrain = TileTerrain(group);
                ok = terrain && ApplyAutosaveTerrain(copy, *terrain, &error) &&
                     session->WriteTile(copy.tile.row, copy.tile.col, TerrainFileBytes(*terrain), &error);
            }
            if (!ok) failed.push_back(file.filename().string() + ": " + error);
        } catch (const std::exception& failure) {
            failed.push_back(file.filename().string() + ": " + failure.what());
        }
        DestroyTileTerrain(group);
        if (step) step();
    }
    return failed;
}

}  // namespace orv::world
