#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the terrain engine derives from a tile's heights and keeps in the tile's file: the
// height each point moves by when its level of detail drops out, and, per node of the
// engine's quadtree, the largest such move at each of its levels. Worked out here exactly as
// the engine does (same order of float operations), so a file written without the engine
// loads as if the engine had written it.
namespace orv::world {

struct TerrainLodLayout {
    uint32_t size = 0;      // points a side, 2^k + 1
    uint32_t maxBatch = 0;  // largest and smallest batch, 2^k + 1
    uint32_t minBatch = 0;
    float worldSize = 0;
};

struct TerrainLodData {
    std::vector<float> deltas;      // size², in the engine's point order
    std::vector<float> nodeDeltas;  // the quadtree's values in the order the file holds them
};

// `heights` holds size² values in the engine's order (row y runs along −Z).
TerrainLodData ComputeTerrainLod(const TerrainLodLayout& layout, const float* heights);

// The points whose values the file keeps in the chunk of one level of detail, in the file's
// order (each point index once over all levels).
std::vector<uint32_t> LodPointOrder(uint32_t size, uint32_t levels, uint32_t level);

}  // namespace orv::world
