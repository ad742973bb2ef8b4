#pragma once

#include <string>

#include "world/core/TileFileCheck.h"
#include "world/core/TileGrid.h"

// A tile that failed while the world was open: which tile, what failed, and the engine's or
// the system's own words for it. The editor shows it in the chosen language.
namespace orv::world {

enum class TileProblemKind {
    DamagedFile,     // the tile's file cannot be read by the terrain: shown flat, file kept
    TerrainFailed,   // its terrain could not be built
    BodyFailed,      // its physics body could not be made
    BatchFailed,     // its trees could not be batched and are drawn one by one
    ObjectsFailed,   // its objects could not be shown
    UpdateFailed,    // its terrain could not be updated
    FreeFailed,      // it could not be released cleanly
    EditsNotKept,    // its edits could not be written into the session: it stays loaded
    NotSaved,        // its terrain could not be written for a save
};

struct TileProblem {
    TileProblemKind kind = TileProblemKind::TerrainFailed;
    TileIndex tile;
    std::string file;         // DamagedFile: the file's name
    TileFileVerdict verdict;  // DamagedFile: what is wrong with it
    std::string reason;       // the engine's or the system's words; empty for DamagedFile
};

// In English, one line: for tests and logs.
std::string DescribeTileProblem(const TileProblem& problem);

}  // namespace orv::world
