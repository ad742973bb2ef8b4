/*
 * Reads and rewrites a tile's height data through a WorldSession, taking the session's copy of the
 * tile file when asked and present, else the world folder's, and runs a whole height-map import
 * into a world folder on disk. Reading and rewriting share CurrentTileBytes, and their failures
 * come back with the file's path put before the reason. The folder import checks its input, writes
 * every tile into the session, then hands the session's files to SaveWorldFiles. The session is
 * discarded on success, and on failure too unless a commit mark now claims its tiles.
 */
#include "world/core/HeightMapFolder.h"

#include <system_error>

#include "world/core/FileIo.h"
#include "world/core/TileFileHeights.h"
#include "world/core/WorldStorage.h"

namespace orv::world {

namespace fs = std::filesystem;

fs::path CurrentTileFile(const WorldSession& session, int64_t row, int64_t col, bool withSession) {
    if (withSession && session.HasSessionTile(row, col)) return session.SessionTileFile(row, col);
    return session.WorldTileFile(row, col);
}

bool CurrentTileBytes(const WorldSession& session, int64_t row, int64_t col, bool withSession,
                      const TileFileBuilder& build, std::string& bytes, std::string* error) {
    const fs::path file = CurrentTileFile(session, row, col, withSession);
    std::error_code ec;
    // The builder is used only for a file that fs::exists does not find, and an error from that
    // check counts as not found. Without a builder, a missing file falls through to ReadWholeFile
    // and fails with its reason.
    if (build && !fs::exists(file, ec)) return build(row, col, bytes, error);
    if (ReadWholeFile(file, bytes, error)) return true;
    if (error) *error = "\"" + file.string() + "\": " + *error;
    return false;
}

namespace {

// Names the tile's file in a reason about its content.
bool Named(const WorldSession& session, int64_t row, int64_t col, bool withSession, bool ok, std::string* error) {
    if (!ok && error) *error = "\"" + CurrentTileFile(session, row, col, withSession).string() + "\": " + *error;
    return ok;
}

}  // namespace

bool ReadTileHeightsFromFiles(const WorldSession& session, int64_t row, int64_t col, bool withSession,
                              TileHeightValues& heights, std::string* error, const TileFileBuilder& build) {
    std::string bytes;
    // Named runs only when the bytes were got, so a read failure, already named by
    // CurrentTileBytes, is not named a second time.
    return CurrentTileBytes(session, row, col, withSession, build, bytes, error) &&
           Named(session, row, col, withSession, ReadTileFileHeights(bytes, heights, error), error);
}

bool TileBytesWithHeights(const WorldSession& session, int64_t row, int64_t col, const TileHeightValues& heights,
                          const TileFileBuilder& build, std::string& bytes, std::string* error) {
    std::string current;
    // withSession is fixed to true: the new heights go onto the session's copy when one exists,
    // and ReplaceTileFileHeights swaps them into those bytes.
    return CurrentTileBytes(session, row, col, true, build, current, error) &&
           Named(session, row, col, true, ReplaceTileFileHeights(current, heights, bytes, error), error);
}

bool WriteTileHeightsToSession(WorldSession& session, int64_t row, int64_t col, const TileHeightValues& heights,
                               std::string* error, const TileFileBuilder& build) {
    std::string bytes;
    return TileBytesWithHeights(session, row, col, heights, build, bytes, error) &&
           session.WriteTile(row, col, bytes, error);
}

TransferResult ImportHeightMapIntoFolder(const fs::path& folder, const fs::path& file, const HeightRange& range,
                                         const TransferProgress& progress, std::string* error) {
    // Bad input changes nothing, not even a cut-off save.
    int64_t side = 0;
    // Neither check changes the folder. The probe opens the map only to refuse a file the reader
    // cannot take before anything is touched; ImportHeightMap opens it again.
    if (!CheckHeightRange(range, error) || !ProbeHeightMap(file, side, error)) return TransferResult::Failed;
    const SizeFileResult size = ReadSizeFile(folder);
    if (size.status != SizeFileStatus::Ok) {
        if (error) *error = "\"" + (folder / SizeFileName).string() + "\": " + size.detail;
        return TransferResult::Failed;
    }
    WorldSession session(folder);
    if (session.Exists()) {
        if (error)
            *error = "\"" + session.folder().string() +
                     "\" holds unsaved work of the editor: open the world in the editor and save or leave it first";
        return TransferResult::Failed;
    }
    // A save cut off after its mark is finished first, as opening does.
    if (!CompleteInterruptedSave(folder, error)) return TransferResult::Failed;
    World world;
    if (!ReadWorldFiles(world, folder, size.tilesPerSide)) {
        if (error) *error = "the world cannot be read";
        return TransferResult::Failed;
    }
    // The sink passes no builder, so a tile whose file does not exist fails the import instead of
    // being made.
    const TileHeightSink sink = [&session](int64_t row, int64_t col, const TileHeightValues& heights,
                                           std::string* why) {
        return WriteTileHeightsToSession(session, row, col, heights, why);
    };
    const TransferResult result = ImportHeightMap(size.tilesPerSide, file, range, sink, progress, error);
    // Success needs both a Done import and a save. SaveWorldFiles receives the session's tile file
    // names with the grid.
    if (result == TransferResult::Done && SaveWorldFiles(world.grid, folder, error, session.TileFileNames())) {
        session.Discard();
        return TransferResult::Done;
    }
    // Once the mark is written its tiles are the world, and the next open moves them in.
    if (!HasInterruptedSave(folder)) session.Discard();
    // A save that fails after a Done import is reported as Failed; Failed and Cancelled from the
    // import pass through unchanged.
    return result == TransferResult::Done ? TransferResult::Failed : result;
}

}  // namespace orv::world
