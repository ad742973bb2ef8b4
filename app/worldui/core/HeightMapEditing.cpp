/*
 * Brings an imported height map into a world, partly in memory and partly in tile files.
 * EditorTileHeights reads a tile's current heights from the loaded tile if there is one, otherwise
 * from its files plus any edge heights still owed to it. HeightMapImportRun::Prepare receives the
 * imported tiles: loaded tiles are held in memory, and the others are written as whole files into
 * the session's staging folder. Apply then puts both kinds into place. When undo is kept, it
 * returns a HeightMapImportCommand holding each tile's before and after heights, and Put writes
 * one set or the other back the same way.
 */
#include "app/worldui/core/HeightMapEditing.h"

#include <algorithm>
#include <system_error>

#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/TileFileHeights.h"
#include "world/core/WorldConstants.h"

namespace orv::app {

namespace fs = std::filesystem;

namespace {

// Number of height points in one tile: points per side squared.
constexpr std::size_t kTilePoints = static_cast<std::size_t>(world::TerrainPointsPerSide) * world::TerrainPointsPerSide;

void CopyFromTile(const editing::TileViews& tile, world::TileHeightValues& heights) {
    heights.assign(tile.heights.heights, tile.heights.heights + kTilePoints);
}

void PutIntoTile(editing::TileViews& tile, const world::TileHeightValues& heights) {
    std::copy(heights.begin(), heights.end(), tile.heights.heights);
    // The two corners span the whole tile, so every point counts as changed.
    tile.touch.heightsChanged.Add(0, 0);
    tile.touch.heightsChanged.Add(world::TerrainPointsPerSide - 1, world::TerrainPointsPerSide - 1);
    tile.touch.bodyStale = true;
}

// A tile's file that now holds all its heights owes it nothing more.
void PaidInFile(editing::TerrainTarget& target, std::int64_t row, std::int64_t col) {
    if (world::OwedEdges* owed = target.owedEdges()) owed->Forget({row, col});
}

}  // namespace

world::TileHeightSource EditorTileHeights(editing::TerrainTarget& target, const world::WorldSession& session,
                                          world::TileFileBuilder build) {
    // The lambda holds target and session by reference, so both must outlive the returned source.
    return [&target, &session, build = std::move(build)](std::int64_t row, std::int64_t col,
                                                         world::TileHeightValues& heights, std::string* error) {
        if (const editing::TileViews* tile = target.Loaded(row, col)) {
            CopyFromTile(*tile, heights);
            return true;
        }
        // The true argument and build are passed on to the file reader unchanged.
        if (!world::ReadTileHeightsFromFiles(session, row, col, true, heights, error, build)) return false;
        // Edge heights a brush left for the tile belong to it already.
        if (const world::OwedEdges* owed = target.owedEdges()) owed->PayInto({row, col}, heights.data());
        return true;
    };
}

std::size_t HeightMapUndoBytes(std::int64_t tilesPerSide) {
    // One before and one after copy of every tile. For example, 2 tiles per side gives 2 * 4 *
    // kTilePoints floats.
    return 2 * static_cast<std::size_t>(tilesPerSide * tilesPerSide) * kTilePoints * sizeof(float);
}

HeightMapImportCommand::HeightMapImportCommand(world::TileFileBuilder build, std::vector<Tile> tiles)
    : build_(std::move(build)), tiles_(std::move(tiles)) {}

bool HeightMapImportCommand::Ready(const editing::WorldDocument& document) const {
    // Without an engine side the target knows no tile: a tile in the scene would be taken
    // for one in its file.
    return document.session() && document.terrain().tilesPerSide() > 0;
}

std::size_t HeightMapImportCommand::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    // Counts the heights held by both snapshots of every tile, on top of the object itself.
    for (const Tile& tile : tiles_) bytes += (tile.before.size() + tile.after.size()) * sizeof(float);
    return bytes;
}

void HeightMapImportCommand::Put(editing::WorldDocument& document, bool after) {
    problem_.clear();
    editing::TerrainTarget& target = document.terrain();
    world::WorldSession& session = *document.session();
    for (const Tile& tile : tiles_) {
        const world::TileHeightValues& heights = after ? tile.after : tile.before;
        // A loaded tile takes the heights in memory; its file is not written here.
        if (editing::TileViews* loaded = target.Loaded(tile.row, tile.col)) {
            PutIntoTile(*loaded, heights);
            continue;
        }
        std::string error;
        // A failure does not stop the loop, and only the first error is kept in problem_.
        if (world::WriteTileHeightsToSession(session, tile.row, tile.col, heights, &error, build_))
            PaidInFile(target, tile.row, tile.col);
        else if (problem_.empty())
            problem_ = error;
    }
}

HeightMapImportRun::HeightMapImportRun(editing::TerrainTarget& target, world::WorldSession& session,
                                       world::TileFileBuilder build, bool keepUndo)
    : target_(target), session_(session), build_(std::move(build)), keepUndo_(keepUndo) {}

// Errors are ignored, so an absent or already adopted staging folder is harmless.
HeightMapImportRun::~HeightMapImportRun() {
    std::error_code ec;
    fs::remove_all(session_.StagingFolder(), ec);
}

world::TransferResult HeightMapImportRun::Prepare(std::int64_t tilesPerSide, const fs::path& file,
                                                  const world::HeightRange& range,
                                                  const world::TransferProgress& progress, std::string* error) {
    if (!session_.CreateStagingFolder(error)) return world::TransferResult::Failed;
    const world::TileHeightSource current = EditorTileHeights(target_, session_, build_);
    const world::TileHeightSink sink = [&](std::int64_t row, std::int64_t col, const world::TileHeightValues& heights,
                                           std::string* why) {
        if (keepUndo_) {
            HeightMapImportCommand::Tile tile{row, col, {}, heights};
            // The before heights are read before anything is changed, because nothing is applied
            // until Apply.
            if (!current(row, col, tile.before, why)) return false;
            undo_.push_back(std::move(tile));
        }
        // Loaded tiles are kept for Apply rather than changed now, so Prepare leaves the scene as
        // it was.
        if (target_.Loaded(row, col)) {
            loaded_.push_back({row, col, heights});
            return true;
        }
        // The tile's current file, with the new heights, beside the session until Apply.
        std::string changed;
        if (!world::TileBytesWithHeights(session_, row, col, heights, build_, changed, why)) return false;
        const fs::path staged = session_.StagingFolder() / world::TerrainFileName(row, col);
        // The staged file stands beside the session's own file, which stays untouched until Apply
        // adopts it.
        if (!world::WriteFileAtomically(staged, changed, why)) return false;
        staged_.push_back({row, col, staged});
        return true;
    };
    return world::ImportHeightMap(tilesPerSide, file, range, sink, progress, error);
}

std::unique_ptr<editing::Command> HeightMapImportRun::Apply(bool& ok, std::string* error) {
    ok = true;
    for (Loaded& tile : loaded_) {
        // Only tiles that are still loaded at Apply receive their heights.
        if (editing::TileViews* views = target_.Loaded(tile.row, tile.col)) PutIntoTile(*views, tile.heights);
    }
    for (const Staged& tile : staged_) {
        // Once ok turns false, error is no longer passed, so it keeps the first failure. The
        // remaining tiles are still adopted.
        if (session_.AdoptTile(tile.row, tile.col, tile.file, ok ? error : nullptr)) PaidInFile(target_, tile.row, tile.col);
        else ok = false;
    }
    // Without undo, the run's changes are final and no command is returned.
    if (!keepUndo_) return nullptr;
    return std::make_unique<HeightMapImportCommand>(build_, std::move(undo_));
}

}  // namespace orv::app
