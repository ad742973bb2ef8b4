/*
 * Fingerprints the terrain of each Loaded tile as one 64-bit value. DigestOf feeds the raw height
 * buffer, then every blend layer's values turned into bytes, through one Digest.
 * TerrainDigestLines walks the grid row by row and formats one line per tile. A tile that is not
 * Loaded, or that has no terrain or no height data, gives no line.
 */
#include "editing/ogre/TerrainDigest.h"

#include <OgreTerrain.h>
#include <OgreTerrainGroup.h>
#include <OgreTerrainLayerBlendMap.h>

#include <cstdint>
#include <cstring>
#include <cstdio>

#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

namespace orv::editing {
namespace {

// FNV-1a, 64 bits.
struct Digest {
    // The result depends on the order of the Add calls, so two digests only compare when heights
    // and layers are fed in the same order.
    std::uint64_t value = 14695981039346656037ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
};

// The layer loop starts at 1 because OGRE's terrain gives blend maps only to layers above the base
// layer 0.
std::uint64_t DigestOf(Ogre::Terrain& terrain) {
    Digest digest;
    // The height buffer holds size*size floats, hashed as raw bytes; a size of 513 gives 263169
    // floats, 1052676 bytes, so bit patterns count, not just values.
    const std::size_t points = static_cast<std::size_t>(terrain.getSize()) * terrain.getSize();
    digest.Add(terrain.getHeightData(), points * sizeof(float));
    for (Ogre::uint8 layer = 1; layer < terrain.getLayerCount(); ++layer) {
        Ogre::TerrainLayerBlendMap* map = terrain.getLayerBlendMap(layer);
        const float* values = map->getBlendPointer();
        const std::size_t texels = static_cast<std::size_t>(terrain.getLayerBlendMapSize()) * terrain.getLayerBlendMapSize();
        // The file keeps a byte per value, as the blend map's upload makes it.
        for (std::size_t i = 0; i < texels; ++i) {
            // The cast truncates: a blend value of 0.5 gives 127.5, stored as 127, and 1.0 gives
            // 255.
            const auto stored = static_cast<std::uint8_t>(values[i] * 255);
            digest.Add(&stored, 1);
        }
    }
    return digest.value;
}

}  // namespace

std::vector<std::string> TerrainDigestLines(const world::World& world) {
    std::vector<std::string> lines;
    const std::int64_t n = world.tilesPerSide();
    for (std::int64_t row = 0; row < n; ++row) {
        for (std::int64_t col = 0; col < n; ++col) {
            const world::WorldTile& tile = world.grid.cell(row, col);
            if (tile.state != world::Loaded) continue;
            Ogre::Terrain* terrain = world::TileTerrain(world::ToTerrainGroup(tile.terrain));
            if (!terrain || !terrain->getHeightData()) continue;
            char hex[17];
            // %016llx pads to 16 hex digits, and hex has 17 chars for those plus the terminator.
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(DigestOf(*terrain)));
            lines.push_back("terrain digest " + std::to_string(row) + " " + std::to_string(col) + " " + hex);
        }
    }
    return lines;
}

}  // namespace orv::editing
