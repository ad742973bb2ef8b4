/*
 * Keeps the owed heights per tile as a map from (row, col) to a map from point index to height. A
 * later height for the same point replaces the earlier one, and tiles come out in key order. Bytes
 * and Read turn that map into a flat record and back: the magic, a count, then one fixed-size
 * entry per point. Read builds a new map aside and replaces the old one only when the whole record
 * checks out.
 */
#include "world/core/OwedEdges.h"

#include "world/core/WorldConstants.h"

#include <cstring>

namespace orv::world {

void OwedEdges::Owe(TileIndex tile, int i, int j, float h) {
    // The index is j * points + i; for example, i 2 and j 1 give 515 with 513 points a side. Owing
    // a point again replaces its height.
    owed_[{tile.row, tile.col}][static_cast<std::int64_t>(j) * TerrainPointsPerSide + i] = h;
}

bool OwedEdges::PayInto(TileIndex tile, float* heights) const {
    const auto owed = owed_.find({tile.row, tile.col});
    if (owed == owed_.end()) return false;
    // heights must hold the tile's whole grid of points. The debt stays recorded until Forget.
    for (const auto& [point, h] : owed->second) heights[point] = h;
    return true;
}

std::vector<TileIndex> OwedEdges::Tiles() const {
    std::vector<TileIndex> tiles;
    // The map's key order gives row, then column.
    for (const auto& [tile, points] : owed_) tiles.push_back({tile.first, tile.second});
    return tiles;
}

void OwedEdges::Merge(const OwedEdges& other) {
    for (const auto& [tile, points] : other.owed_)
        for (const auto& [point, h] : points) owed_[tile][point] = h;
}

namespace {

// The bytes: this magic, the number of owed points, then for each its tile's row and column
// and its place in the tile's heights (64-bit integers) and the height (a float).
constexpr std::string_view kMagic = "Orvandel Kanten 1\n";
// Each entry is 28 bytes, three 8-byte integers and a 4-byte float, with no padding because each
// field is appended on its own.
constexpr std::size_t kPointBytes = 3 * sizeof(std::int64_t) + sizeof(float);
constexpr std::int64_t kPointsPerTile = std::int64_t{TerrainPointsPerSide} * TerrainPointsPerSide;

template <class T>
void Append(std::string& bytes, T value) {
    // Copies the value's bytes in this machine's byte order.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
T Take(const char*& at) {
    T value;
    // memcpy reads at any alignment. The caller has already checked that sizeof value bytes
    // remain.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

}  // namespace

std::string OwedEdges::Bytes() const {
    std::string bytes(kMagic);
    std::int64_t count = 0;
    // The count is of points over all tiles, not of tiles.
    for (const auto& entry : owed_) count += static_cast<std::int64_t>(entry.second.size());
    Append(bytes, count);
    for (const auto& [tile, points] : owed_) {
        for (const auto& [point, h] : points) {
            Append(bytes, tile.first);
            Append(bytes, tile.second);
            Append(bytes, point);
            Append(bytes, h);
        }
    }
    return bytes;
}

bool OwedEdges::Read(std::string_view bytes, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    // Needs the magic and the 8-byte count to be present before Take reads them.
    if (!bytes.starts_with(kMagic) || bytes.size() < kMagic.size() + sizeof(std::int64_t))
        return fail("not a record of owed edges");
    const char* at = bytes.data() + kMagic.size();
    const auto count = Take<std::int64_t>(at);
    const std::size_t rest = bytes.size() - kMagic.size() - sizeof count;
    // After the count, the rest must be exactly count entries: 2 points need 56 bytes, while 55 or
    // 57 fail. The sign of count is checked before its cast.
    if (count < 0 || rest % kPointBytes != 0 || static_cast<std::uint64_t>(count) != rest / kPointBytes)
        return fail("a cut-off record of owed edges");
    // Filled aside and moved in only at the end, so any failure leaves the current record
    // untouched.
    decltype(owed_) read;
    for (std::int64_t k = 0; k < count; ++k) {
        const auto row = Take<std::int64_t>(at);
        const auto col = Take<std::int64_t>(at);
        const auto point = Take<std::int64_t>(at);
        const auto h = Take<float>(at);
        // A point index must lie below 513 * 513. If the same point appears twice, the last entry
        // wins.
        if (row < 0 || col < 0 || point < 0 || point >= kPointsPerTile) return fail("a damaged record of owed edges");
        read[{row, col}][point] = h;
    }
    owed_ = std::move(read);
    return true;
}

}  // namespace orv::world
