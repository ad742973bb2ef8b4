#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/core/TileGrid.h"

// Neighbouring tiles store their common edge twice. A brush that changes an edge while the
// neighbour holding the other copy is not loaded owes that neighbour the new heights: it takes
// them when it loads, or at the next save, so that no crack opens between the two.
namespace orv::world {

class OwedEdges {
public:
    // Point (i, j) of the tile (column i, row j of its 513 x 513 heights) is to become h.
    void Owe(TileIndex tile, int i, int j, float h);
    bool Owes(TileIndex tile) const { return owed_.count({tile.row, tile.col}) > 0; }
    // Writes the heights owed to the tile into its grid of heights; false when none are owed.
    bool PayInto(TileIndex tile, float* heights) const;
    // The tile holds what it was owed (it is edited, or its file was written).
    void Forget(TileIndex tile) { owed_.erase({tile.row, tile.col}); }
    // The tiles that are owed heights, in row then column order.
    std::vector<TileIndex> Tiles() const;
    // The world is left without saving: nothing is owed any more.
    void Clear() { owed_.clear(); }
    bool empty() const { return owed_.empty(); }
    // Adds what another record owes; its heights win where both owe a point.
    void Merge(const OwedEdges& other);

    // As an autosave keeps them (numbers in this machine's byte order: the file never leaves
    // the machine's session), and read back: false with the reason for anything but the
    // complete content of such bytes, and then nothing is read.
    std::string Bytes() const;
    bool Read(std::string_view bytes, std::string* error);

private:
    std::map<std::pair<std::int64_t, std::int64_t>, std::map<std::int64_t, float>> owed_;  // point j * 513 + i
};

}  // namespace orv::world
