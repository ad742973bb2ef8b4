#include "world/core/TileFileCheck.h"

#include <cstdint>

#include "world/core/TerrainChunks.h"
#include "world/core/WorldConstants.h"

namespace orv::world {
namespace {

using namespace terrainfile;

bool PowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

std::string FindTileFileLayout(std::string_view bytes, TileFileLayout& layout) {
    if (bytes.empty()) return "the file is empty";
    Chunk header, terrain, info;
    if (!ChunkAt(bytes, 0, bytes.size(), header) || header.id != kHeaderId || header.end - header.data != 1)
        return "not a terrain file";
    if (bytes[header.data] != 0) return "a terrain file with 64-bit reals, not this editor's";
    if (!ChunkAt(bytes, header.end, SIZE_MAX, terrain) || terrain.id != kTerrainId)
        return "not a terrain file";
    if (terrain.end != bytes.size()) {
        return terrain.end > bytes.size() ? "the file is cut off (" + std::to_string(bytes.size()) + " of " +
                                                std::to_string(terrain.end) + " bytes)"
                                          : "the file has bytes after its terrain";
    }
    if (terrain.version != kTerrainVersion) return "a terrain file of another version";

    // General information: alignment (8 bits), points a side (16), world size (32-bit real),
    // largest and smallest batch (16 each), position.
    if (!ChunkAt(bytes, terrain.data, terrain.end, info) || info.id != kGeneralInfoId || info.end - info.data < 9)
        return "the terrain's description is missing";
    const uint16_t size = ReadAt<uint16_t>(bytes, info.data + 1);
    const float worldSize = ReadAt<float>(bytes, info.data + 3);
    const uint16_t maxBatch = ReadAt<uint16_t>(bytes, info.data + 7);
    const uint16_t minBatch = info.end - info.data >= 11 ? ReadAt<uint16_t>(bytes, info.data + 9) : 0;
    if (size != TerrainPointsPerSide || worldSize != static_cast<float>(TileSize)) {
        return "a terrain of " + std::to_string(size) + " points and " + std::to_string(static_cast<int>(worldSize)) +
               " units a side, not a tile's " + std::to_string(TerrainPointsPerSide) + " and " +
               std::to_string(TileSize);
    }
    if (minBatch < 3 || maxBatch < minBatch || maxBatch > size || !PowerOfTwo(minBatch - 1u) ||
        !PowerOfTwo(maxBatch - 1u))
        return "the terrain's batch sizes are damaged";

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
    for (uint32_t level = 0; level < levels; ++level) {
        Chunk lod;
        if (!ChunkAt(bytes, at, terrain.end, lod) || lod.id != kLodDataId) return "the heights are cut off";
        layout.lods.push_back({lod.data, lod.end, lod.version});
        at = lod.end;
    }
    // The rest (layers, blend maps, derived maps, quadtree) is one compressed section.
    layout.restAt = at;
    return {};
}

std::string CheckTileFile(std::string_view bytes) {
    TileFileLayout layout;
    if (std::string problem = FindTileFileLayout(bytes, layout); !problem.empty()) return problem;
    // Together the levels hold both values of every point once.
    size_t unpackedTotal = 0;
    for (const TileFileLayout::Section& lod : layout.lods) {
        size_t unpacked = 0;
        if (!InflateSection(bytes.substr(lod.data, lod.end - lod.data), nullptr, unpacked)) return "the heights are damaged";
        unpackedTotal += unpacked;
    }
    if (unpackedTotal != 2 * sizeof(float) * layout.size * layout.size) return "the heights are incomplete";
    size_t unpacked = 0;
    if (!InflateSection(bytes.substr(layout.restAt), nullptr, unpacked)) return "the layers and maps are damaged";
    return {};
}

}  // namespace orv::world
