/*
 * Finds the square of tiles around the camera and runs the streaming pass over the grid. The pass
 * first loads the square's Unloaded tiles and marks its Loaded ones InRange. It then walks the
 * whole grid: it unloads Loaded tiles outside the square, turns InRange back into Loaded, drops
 * Entering tiles that left the square, and completes at most one entry.
 */
#include "world/ogre/StreamSquare.h"

#include "world/core/TilePosition.h"

namespace orv::world {

TileSquare ViewSquare(const rules::RulesApi& rules, int64_t tilesPerSide, double cameraX, double cameraZ,
                      int64_t viewDistance) {
    const auto reach = static_cast<double>(viewDistance);
    const TileIndex low = TileOfPosition(rules, tilesPerSide, cameraX - reach, cameraZ - reach);
    const TileIndex high = TileOfPosition(rules, tilesPerSide, cameraX + reach, cameraZ + reach);
    return TileSquare{low.row, high.row, low.col, high.col};
}

void StreamTiles(TileGrid& grid, const TileSquare& square, TileLoader& loader) {
    const int64_t n = grid.tilesPerSide();
    for (int64_t row = square.rowFirst; row <= square.rowLast; ++row) {
        for (int64_t col = square.colFirst; col <= square.colLast; ++col) {
            if (!grid.contains(row, col)) continue;
            WorldTile& tile = grid.cell(row, col);
            if (tile.state == Unloaded) {
                loader.LoadTile(row, col);
                // A tile loaded at once becomes Loaded in the second loop of this same pass.
                tile.state = loader.EntersAtOnce() ? InRange : Entering;
            } else if (tile.state == Loaded) {
                tile.state = InRange;
            }
        }
    }
    // One entry is completed per pass, so that the work of several tiles spreads over frames.
    bool completed = false;
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            WorldTile& tile = grid.cell(row, col);
            // The square's tiles were turned InRange above, so a tile still Loaded here lies
            // outside the square.
            if (tile.state == Loaded && !loader.KeepLoaded(row, col)) {
                // A failed unload keeps the tile Loaded, so the next pass tries it again.
                if (loader.UnloadTile(row, col)) tile.state = Unloaded;
            } else if (tile.state == InRange) {
                tile.state = Loaded;
            } else if (tile.state == Entering && !square.contains(row, col)) {
                loader.UnloadTile(row, col);
                tile.state = Unloaded;
            } else if (tile.state == Entering && !completed && loader.FinishEntry(row, col)) {
                tile.state = Loaded;
                completed = true;
            }
        }
    }
}

}  // namespace orv::world
