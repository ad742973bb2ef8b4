#include "world/core/TileFileCheck.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "world/core/WorldConstants.h"

namespace orv::world {
namespace {

// The engine's file layout: a chunk is a 32-bit id, a 16-bit version, a 32-bit length of its
// data and a 32-bit checksum of those three, then the data. A file starts with a header chunk
// (id 1) holding one byte, "reals are doubles", then the terrain chunk.
constexpr uint32_t Id(const char (&code)[5]) {
    return static_cast<uint32_t>(code[0]) | static_cast<uint32_t>(code[1]) << 8 |
           static_cast<uint32_t>(code[2]) << 16 | static_cast<uint32_t>(code[3]) << 24;
}
constexpr uint32_t kHeaderId = 1;
constexpr uint32_t kTerrainId = Id("TERR");
constexpr uint16_t kTerrainVersion = 2;
constexpr uint32_t kGeneralInfoId = Id("TGIN");
constexpr uint32_t kLodDataId = Id("TLDA");
constexpr size_t kChunkHeaderSize = 4 + 2 + 4 + 4;

struct Chunk {
    uint32_t id = 0;
    uint16_t version = 0;
    size_t data = 0;  // offset of the data
    size_t end = 0;   // offset after the data
};

template <typename T>
T ReadAt(std::string_view bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// The chunk at `at`, which must end by `limit`.
bool ChunkAt(std::string_view bytes, size_t at, size_t limit, Chunk& chunk) {
    if (at > limit || limit - at < kChunkHeaderSize) return false;
    chunk.id = ReadAt<uint32_t>(bytes, at);
    chunk.version = ReadAt<uint16_t>(bytes, at + 4);
    const uint32_t length = ReadAt<uint32_t>(bytes, at + 6);
    chunk.data = at + kChunkHeaderSize;
    if (length > limit - chunk.data) return false;
    chunk.end = chunk.data + length;
    return true;
}

// Unpacks a whole compressed section; false unless it ends exactly at its end with a good
// checksum. `unpacked` counts the bytes it holds.
bool Inflates(std::string_view section, size_t& unpacked) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    std::vector<unsigned char> out(1 << 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(section.data()));
    zs.avail_in = static_cast<uInt>(section.size());
    int result = Z_OK;
    unpacked = 0;
    while (result == Z_OK) {
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        result = inflate(&zs, Z_NO_FLUSH);
        unpacked += out.size() - zs.avail_out;
        if (result == Z_BUF_ERROR && zs.avail_in == 0) break;  // cut off
    }
    const bool whole = result == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return whole;
}

bool PowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

uint32_t Log2(uint32_t n) {
    uint32_t log = 0;
    while (n >>= 1) ++log;
    return log;
}

}  // namespace

TileFileVerdict CheckTileFile(std::string_view bytes) {
    using F = TileFileFault;
    if (bytes.empty()) return {F::Empty};
    Chunk header, terrain, info;
    if (!ChunkAt(bytes, 0, bytes.size(), header) || header.id != kHeaderId || header.end - header.data != 1)
        return {F::NotTerrain};
    if (bytes[header.data] != 0) return {F::DoubleReals};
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
    const uint16_t minBatch = info.end - info.data >= 11 ? ReadAt<uint16_t>(bytes, info.data + 9) : 0;
    if (size != TerrainPointsPerSide || worldSize != static_cast<float>(TileSize)) {
        const bool countable = worldSize >= 0 && worldSize < 1e18f;  // false for NaN too
        return {F::WrongSize, size, countable ? static_cast<std::uint64_t>(worldSize) : 0};
    }
    if (minBatch < 3 || maxBatch < minBatch || maxBatch > size || !PowerOfTwo(minBatch - 1u) ||
        !PowerOfTwo(maxBatch - 1u))
        return {F::BadBatches};

    // Heights and their deltas, one compressed chunk per level of detail; together they hold
    // both values of every point once.
    const uint32_t levels = Log2(size - 1u) - Log2(minBatch - 1u) + 1;
    size_t at = info.end, unpackedTotal = 0;
    for (uint32_t level = 0; level < levels; ++level) {
        Chunk lod;
        if (!ChunkAt(bytes, at, terrain.end, lod) || lod.id != kLodDataId) return {F::HeightsCutOff};
        size_t unpacked = 0;
        if (!Inflates(bytes.substr(lod.data, lod.end - lod.data), unpacked)) return {F::HeightsDamaged};
        unpackedTotal += unpacked;
        at = lod.end;
    }
    if (unpackedTotal != 2 * sizeof(float) * size * size) return {F::HeightsIncomplete};

    // The rest (layers, blend maps, derived maps, quadtree) is one compressed section.
    size_t unpacked = 0;
    if (!Inflates(bytes.substr(at, terrain.end - at), unpacked)) return {F::MapsDamaged};
    return {};
}

TileFileVerdict UnreadableTileFile(std::string reason) {
    return {TileFileFault::Unreadable, 0, 0, std::move(reason)};
}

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
