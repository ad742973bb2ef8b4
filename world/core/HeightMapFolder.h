#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "world/core/HeightMapTransfer.h"
#include "world/core/WorldSession.h"

// Height maps and the tile files of a world folder, for the tiles the scene does not hold.
namespace orv::world {

// The tile's file as it is now: the session's copy when there is one (and `withSession`),
// else the world folder's.
std::filesystem::path CurrentTileFile(const WorldSession& session, int64_t row, int64_t col, bool withSession);

// Makes the file of a tile that has none yet (the editor builds it from its default height
// map); without one, such a tile is an error.
using TileFileBuilder = std::function<bool(int64_t row, int64_t col, std::string& bytes, std::string* error)>;

// The bytes of that file, or of the built one when there is none.
bool CurrentTileBytes(const WorldSession& session, int64_t row, int64_t col, bool withSession,
                      const TileFileBuilder& build, std::string& bytes, std::string* error);

// Reads the tile's heights from its current file.
bool ReadTileHeightsFromFiles(const WorldSession& session, int64_t row, int64_t col, bool withSession,
                              TileHeightValues& heights, std::string* error, const TileFileBuilder& build = {});

// The tile's current file with new heights (it keeps its paint).
bool TileBytesWithHeights(const WorldSession& session, int64_t row, int64_t col, const TileHeightValues& heights,
                          const TileFileBuilder& build, std::string& bytes, std::string* error);

// Writes the tile's new heights into the session, on the tile's current file.
bool WriteTileHeightsToSession(WorldSession& session, int64_t row, int64_t col, const TileHeightValues& heights,
                               std::string* error, const TileFileBuilder& build = {});

// A map into a world folder on disk, with no editor in it: the new tile files wait in the
// session folder until all are written, then move into place with the world's text files
// under one commit mark, so a run cut off leaves the old world or the new one. Refused while
// a session folder is there (the editor's unsaved work or a run that did not end).
TransferResult ImportHeightMapIntoFolder(const std::filesystem::path& folder, const std::filesystem::path& file,
                                         const HeightRange& range, const TransferProgress& progress,
                                         std::string* error);

}  // namespace orv::world
