#pragma once

#include <cstdint>
#include <vector>

#include "world/core/WorldRecords.h"

namespace orv::world {

struct TileIndex {
    int64_t row = 0;
    int64_t col = 0;
    bool operator==(const TileIndex&) const = default;
};

// Whether a grid of n x n cells fits comfortably in this machine's memory (at most a quarter
// of it); the bound for opening an existing world.
bool GridFitsInMemory(int64_t n);

// The tiles of the open world: tilesPerSide x tilesPerSide cells in one block, the cell of
// (row, col) at row * tilesPerSide + col. Before any world is open it holds one empty cell
// and tilesPerSide() is 0.
class TileGrid {
public:
    TileGrid() : cells_(1) {}

    int64_t tilesPerSide() const { return tilesPerSide_; }

    // Releases every cell with its lists and makes n x n Unloaded, empty cells (n >= 1 and
    // the grid fits in memory; anything else is refused with false and changes nothing). Engine
    // handles in the old cells are not released here: the caller frees them first.
    bool Resize(int64_t n);

    // Back to the start state: one empty cell, tilesPerSide() 0.
    void Reset();

    // The cell of (row, col); callers keep 0 <= row, col < tilesPerSide().
    WorldTile& cell(int64_t row, int64_t col) { return cells_[index(row, col)]; }
    const WorldTile& cell(int64_t row, int64_t col) const { return cells_[index(row, col)]; }
    WorldTile& cell(TileIndex t) { return cell(t.row, t.col); }
    const WorldTile& cell(TileIndex t) const { return cell(t.row, t.col); }

    bool contains(int64_t row, int64_t col) const {
        return row >= 0 && col >= 0 && row < tilesPerSide_ && col < tilesPerSide_;
    }

    // All cells in row, then col order.
    std::vector<WorldTile>& cells() { return cells_; }
    const std::vector<WorldTile>& cells() const { return cells_; }

private:
    size_t index(int64_t row, int64_t col) const {
        return static_cast<size_t>(row * (tilesPerSide_ > 0 ? tilesPerSide_ : 1) + col);
    }

    int64_t tilesPerSide_ = 0;
    std::vector<WorldTile> cells_;
};

}  // namespace orv::world
