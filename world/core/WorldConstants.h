#pragma once

#include <cstdint>

namespace orv::world {

inline constexpr int64_t TileSize = 512;               // world units per tile side
inline constexpr int TerrainPointsPerSide = 513;       // height points per tile side
inline constexpr int BlendTexelsPerTile = 1024;        // blend texels per tile side

// The view distance goes in steps of this many units; one step, the smallest, is the default.
inline constexpr int64_t ViewDistanceStep = 256;
inline constexpr int64_t DefaultViewDistance = ViewDistanceStep;

// Mesh identifiers index the mesh table, 0 to MaxMeshId.
inline constexpr int64_t MaxMeshId = 100000;
inline constexpr int64_t MeshTableSize = MaxMeshId + 1;

// The largest new world: 128 x 128 tiles. (An existing world of more tiles opens as long as
// its grid fits in memory, see GridFitsInMemory.) Each tile
// costs a terrain file of at least 1 MB (more once it is painted) and minutes of creation
// time per hundred tiles, so 16,384 tiles already means tens of gigabytes and hours of
// work in NewWorld; positions are 32-bit floats in the engine, and at 65,536 units the
// step between floats is still below 1/100 of a unit.
inline constexpr int64_t MaxTilesPerSide = 128;

// A conservative size of one tile's terrain file, used to check free disk space before a
// new world is created: heights alone are 513 x 513 floats, plus blend maps and headers.
inline constexpr uint64_t TerrainFileBytesEstimate = 2u * 1024u * 1024u;

}  // namespace orv::world
