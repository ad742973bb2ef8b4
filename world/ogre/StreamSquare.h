#pragma once

// Which tiles stand around the camera, and the pass that loads and unloads tiles as the
// camera moves. Plain C++: the engine work is behind TileLoader.

#include <cstdint>

#include "world/core/TileGrid.h"

namespace orv::rules {
struct RulesApi;
}

namespace orv::world {

// Tiles rowFirst..rowLast x colFirst..colLast, inclusive.
struct TileSquare {
    int64_t rowFirst = 0, rowLast = -1;
    int64_t colFirst = 0, colLast = -1;

    bool contains(int64_t row, int64_t col) const {
        return row >= rowFirst && row <= rowLast && col >= colFirst && col <= colLast;
    }
    bool operator==(const TileSquare&) const = default;
};

// The square of tiles that the camera's view distance reaches along X and Z. It is a square,
// not a circle: a tile that it only touches is in. Positions outside the world clamp to the
// border tiles. Needs a world (tilesPerSide >= 1).
TileSquare ViewSquare(const rules::RulesApi& rules, int64_t tilesPerSide, double cameraX, double cameraZ,
                      int64_t viewDistance);

class TileLoader {
public:
    virtual ~TileLoader() = default;
    // Builds the engine side of an Unloaded tile (terrain, bodies, entities, batch), or starts
    // to: see EntersAtOnce.
    virtual void LoadTile(int64_t row, int64_t col) = 0;
    // False when LoadTile only started the entry: the tile is Entering until FinishEntry
    // completes it in a later pass.
    virtual bool EntersAtOnce() const { return true; }
    // Completes the entry of an Entering tile whose terrain is ready; false while it is not.
    virtual bool FinishEntry(int64_t /*row*/, int64_t /*col*/) { return true; }
    // Saves and frees the engine side of a Loaded tile, or drops an Entering one; the records stay.
    // False when a Loaded tile's work could not be kept: it stays Loaded, to be tried again.
    virtual bool UnloadTile(int64_t row, int64_t col) = 0;
    // A Loaded tile that must stay loaded outside the square (the selection carries its
    // objects); it unloads in the first pass after it is let go.
    virtual bool KeepLoaded(int64_t /*row*/, int64_t /*col*/) const { return false; }
};

// One streaming pass: every Unloaded tile of the square is loaded, every Loaded tile outside it
// unloaded; tiles keep their state otherwise. InRange marks the square's tiles only during the
// pass. A tile whose entry the loader only started is Entering until one of the next passes
// completes it (one per pass), and is dropped if it leaves the square before. The loader does
// not change states; this pass does.
void StreamTiles(TileGrid& grid, const TileSquare& square, TileLoader& loader);

}  // namespace orv::world
