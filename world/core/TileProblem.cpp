/*
 * Turns a tile problem into one English line, naming the tile or, for a damaged file, the file
 * itself.
 */
#include "world/core/TileProblem.h"

namespace orv::world {

std::string DescribeTileProblem(const TileProblem& problem) {
    // The prefix gives the row, then the column, for example "tile 3/7: ".
    const std::string tile = "tile " + std::to_string(problem.tile.row) + "/" + std::to_string(problem.tile.col) + ": ";
    switch (problem.kind) {
        case TileProblemKind::DamagedFile:
            // A damaged file is named by its file, not its tile, and its text comes from the file
            // verdict, not from reason.
            return "\"" + problem.file + "\": " + DescribeTileFileVerdict(problem.verdict) +
                   "; the tile is shown flat and its file is kept";
        case TileProblemKind::TerrainFailed: return tile + "its terrain could not be built: " + problem.reason;
        case TileProblemKind::BodyFailed: return tile + "its physics body could not be made: " + problem.reason;
        case TileProblemKind::BatchFailed:
            return tile + "its trees could not be batched and are drawn one by one: " + problem.reason;
        case TileProblemKind::ObjectsFailed: return tile + "its objects could not be shown: " + problem.reason;
        case TileProblemKind::UpdateFailed: return tile + "its terrain could not be updated: " + problem.reason;
        case TileProblemKind::FreeFailed: return tile + "it could not be released cleanly: " + problem.reason;
        case TileProblemKind::EditsNotKept:
            return tile + "its edits could not be written into the session folder, so it stays loaded until they can be: " +
                   problem.reason;
        case TileProblemKind::NotSaved: return tile + "its terrain could not be written: " + problem.reason;
    }
    // This is reached only for a kind outside the listed values; it then shows just the tile and
    // the reason.
    return tile + problem.reason;
}

}  // namespace orv::world
