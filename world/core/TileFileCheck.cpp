/*
 * Checks a tile's terrain file in two stages. FindTileFileLayout walks the chunk headers, tests
 * the description against the tile's constants and records where each level's compressed heights
 * and the remaining section lie, without decompressing; CheckTileFile then inflates those
 * sections, only counting bytes, and tests the heights' total. Every test returns at its fault, so
 * a verdict names the first problem in file order. DescribeTileFileVerdict turns a verdict into a
 * sentence; UnreadableTileFile carries the caller's own reason for a file that could not be read.
 */
#include "world/core/TileFileCheck.h"

#include <cstdint>
#include <utility>

#include "world/core/TerrainChunks.h"
#include "world/core/WorldConstants.h"

namespace orv::world {
namespace {

using namespace terrainfile;

// Applied to batch − 1: a batch of 1 gives 0 and fails.
bool PowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

TileFileVerdict FindTileFileLayout(std::string_view bytes, TileFileLayout& layout) {
    using F = TileFileFault;
    if (bytes.empty()) return {F::Empty};
    Chunk header, terrain, info;
    if (!ChunkAt(bytes, 0, bytes.size(), header) || header.id != kHeaderId || header.end - header.data != 1)
        return {F::NotTerrain};
    // A nonzero byte means the reals are doubles, which are refused.
    if (bytes[header.data] != 0) return {F::DoubleReals};
    // A limit of SIZE_MAX lets the chunk claim more than the file holds, so a truncated file
    // reports CutOff, such as 5000 of 8000 bytes, rather than NotTerrain.
    if (!ChunkAt(bytes, header.end, SIZE_MAX, terrain) || terrain.id != kTerrainId)
        return {F::NotTerrain};
    if (terrain.end != bytes.size()) {
        if (terrain.end > bytes.size()) return {F::CutOff, bytes.size(), terrain.end};
        return {F::TrailingBytes};
    }
    if (terrain.version != kTerrainVersion) return {F::OtherVersion};

    // General information: alignment (8 bits), points a side (16), world size (32-bit real),
    // largest and smallest batch (16 each), position.
    if (!ChunkAt(bytes, terrain.data, terrain.end, info) || info.id != kGeneralInfoId || info.end - info.data < 9)
        return {F::NoDescription};
    const uint16_t size = ReadAt<uint16_t>(bytes, info.data + 1);
    const float worldSize = ReadAt<float>(bytes, info.data + 3);
    const uint16_t maxBatch = ReadAt<uint16_t>(bytes, info.data + 7);
    // A description shorter than 11 bytes gives minBatch 0, which the batch test below refuses.
    const uint16_t minBatch = info.end - info.data >= 11 ? ReadAt<uint16_t>(bytes, info.data + 9) : 0;
    if (size != TerrainPointsPerSide || worldSize != static_cast<float>(TileSize)) {
        // Converting NaN or a float beyond the 64-bit range is undefined, so such sizes report 0.
        const bool countable = worldSize >= 0 && worldSize < 1e18f;  // false for NaN too
        return {F::WrongSize, size, countable ? static_cast<std::uint64_t>(worldSize) : 0};
    }
    if (minBatch < 3 || maxBatch < minBatch || maxBatch > size || !PowerOfTwo(minBatch - 1u) ||
        !PowerOfTwo(maxBatch - 1u))
        return {F::BadBatches};

    // Heights and their deltas, one compressed chunk per level of detail, coarsest first.
    layout = {};
    layout.terrainData = terrain.data;
    layout.terrainVersion = terrain.version;
    layout.infoData = info.data;
    layout.infoEnd = info.end;
    layout.size = size;
    layout.worldSize = worldSize;
    layout.maxBatch = maxBatch;
    layout.minBatch = minBatch;
    const uint32_t levels = LodLevelCount(size, minBatch);
    size_t at = info.end;
    // The level chunks must follow one another with no gap and stay inside the terrain chunk.
    for (uint32_t level = 0; level < levels; ++level) {
        Chunk lod;
        if (!ChunkAt(bytes, at, terrain.end, lod) || lod.id != kLodDataId) return {F::HeightsCutOff};
        layout.lods.push_back({lod.data, lod.end, lod.version});
        at = lod.end;
    }
    // The rest (layers, blend maps, derived maps, quadtree) is one compressed section.
    layout.restAt = at;
    return {};
}

TileFileVerdict CheckTileFile(std::string_view bytes) {
    using F = TileFileFault;
    TileFileLayout layout;
    if (TileFileVerdict verdict = FindTileFileLayout(bytes, layout); !verdict.ok()) return verdict;
    // Together the levels hold both values of every point once.
    size_t unpackedTotal = 0;
    for (const TileFileLayout::Section& lod : layout.lods) {
        size_t unpacked = 0;
        if (!InflateSection(bytes.substr(lod.data, lod.end - lod.data), nullptr, unpacked)) return {F::HeightsDamaged};
        unpackedTotal += unpacked;
    }
    // Two floats per point: a size of 257 would need 2 × 4 × 66049 = 528392 bytes.
    if (unpackedTotal != 2 * sizeof(float) * layout.size * layout.size) return {F::HeightsIncomplete};
    size_t unpacked = 0;
    // The terrain chunk ends at the file's end, checked above, so this is everything after the
    // last level.
    if (!InflateSection(bytes.substr(layout.restAt), nullptr, unpacked)) return {F::MapsDamaged};
    return {};
}

TileFileVerdict UnreadableTileFile(std::string reason) {
    return {TileFileFault::Unreadable, 0, 0, std::move(reason)};
}

// None gives an empty string, and so does any value outside the listed faults.
std::string DescribeTileFileVerdict(const TileFileVerdict& verdict) {
    using F = TileFileFault;
    switch (verdict.fault) {
        case F::None: return {};
        case F::Unreadable: return verdict.reason;
        case F::Empty: return "the file is empty";
        case F::NotTerrain: return "not a terrain file";
        case F::DoubleReals: return "a terrain file with 64-bit reals, not this editor's";
        case F::CutOff:
            return "the file is cut off (" + std::to_string(verdict.first) + " of " + std::to_string(verdict.second) +
                   " bytes)";
        case F::TrailingBytes: return "the file has bytes after its terrain";
        case F::OtherVersion: return "a terrain file of another version";
        case F::NoDescription: return "the terrain's description is missing";
        case F::WrongSize:
            return "a terrain of " + std::to_string(verdict.first) + " points and " + std::to_string(verdict.second) +
                   " units a side, not a tile's " + std::to_string(TerrainPointsPerSide) + " and " +
                   std::to_string(TileSize);
        case F::BadBatches: return "the terrain's batch sizes are damaged";
        case F::HeightsCutOff: return "the heights are cut off";
        case F::HeightsDamaged: return "the heights are damaged";
        case F::HeightsIncomplete: return "the heights are incomplete";
        case F::MapsDamaged: return "the layers and maps are damaged";
    }
    return {};
}

}  // namespace orv::world
