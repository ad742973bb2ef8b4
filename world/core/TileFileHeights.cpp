/*
 * Reads a tile terrain file's heights and writes a copy with new heights, without the engine. Both
 * paths begin with Parse, which takes the chunk positions from FindTileFileLayout and builds a
 * TerrainLodLayout from the stored size, batch sizes and world size. Reading inflates each
 * level-of-detail section and scatters its heights onto the full grid through LodPointOrder.
 * Replacing recomputes the deltas and quadtree values with ComputeTerrainLod. It keeps the bytes
 * before the terrain chunk, the information chunk, and the layers and paint of the compressed
 * rest. It then writes new level sections and a terrain header whose length matches the new body.
 */
#include "world/core/TileFileHeights.h"

#include "world/core/TerrainChunks.h"
#include "world/core/TerrainLod.h"
#include "world/core/TileFileCheck.h"
#include "world/core/WorldConstants.h"

namespace orv::world {
namespace {

using namespace terrainfile;

constexpr uint32_t kLayerDeclarationId = Id("TDCL");
constexpr uint32_t kLayerInstanceId = Id("TLIN");
// Each blend texel takes four bytes; PaintEnd uses this to size the blend textures.
constexpr size_t kBlendTexelBytes = 4;

// Stores the reason only when the caller passed somewhere to put it, and always returns false so
// callers can end with return Fail(...).
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Both entry points need the same things: the file positions, the layout for ComputeTerrainLod and
// LodPointOrder, and the number of levels, which is one per stored section.
struct TileFileParts {
    TileFileLayout file;
    TerrainLodLayout layout;
    uint32_t levels = 0;
};

bool Parse(std::string_view bytes, TileFileParts& parts, std::string* error) {
    // The error text comes from DescribeTileFileVerdict, so it reads the same as the check's own
    // verdict.
    if (const TileFileVerdict verdict = FindTileFileLayout(bytes, parts.file); !verdict.ok())
        return Fail(error, DescribeTileFileVerdict(verdict));
    parts.layout = {parts.file.size, parts.file.maxBatch, parts.file.minBatch, parts.file.worldSize};
    parts.levels = static_cast<uint32_t>(parts.file.lods.size());
    return true;
}

// The end of the layers and the paint inside the unpacked section: the layer declaration,
// the layer instances, then the blend textures. What follows are the derived maps and the
// quadtree's values.
bool PaintEnd(std::string_view rest, size_t& end) {
    Chunk declaration;
    if (!ChunkAt(rest, 0, rest.size(), declaration) || declaration.id != kLayerDeclarationId) return false;
    if (declaration.end >= rest.size()) return false;
    // The layer count is the single byte right after the declaration chunk, so at most 255
    // instance chunks follow.
    const auto layers = static_cast<uint8_t>(rest[declaration.end]);
    size_t at = declaration.end + 1;
    for (uint8_t i = 0; i < layers; ++i) {
        Chunk instance;
        if (!ChunkAt(rest, at, rest.size(), instance) || instance.id != kLayerInstanceId) return false;
        at = instance.end;
    }
    // Two bytes must remain for the texel count; without them the rest is taken as damaged.
    if (rest.size() - at < sizeof(uint16_t)) return false;
    const size_t texels = ReadAt<uint16_t>(rest, at);
    at += sizeof(uint16_t);
    // Layers 0 or 1 need no texture; 2 to 5 need one ((5−2)/4+1 = 1); 6 to 9 need two ((6−2)/4+1 =
    // 2).
    const size_t textures = layers < 2 ? 0 : (layers - 2) / 4 + 1;
    // For example, 1024 texels and one texture give 1024·1024·4 = 4,194,304 bytes.
    const size_t blendBytes = textures * texels * texels * kBlendTexelBytes;
    if (rest.size() - at < blendBytes) return false;
    // The offset inside the unpacked rest just past the last blend texture; the caller cuts
    // everything after it.
    end = at + blendBytes;
    return true;
}

}  // namespace

bool ReadTileFileHeights(std::string_view bytes, TileHeightValues& heights, std::string* error) {
    TileFileParts parts;
    if (!Parse(bytes, parts, error)) return false;
    const uint32_t size = parts.layout.size;
    // Every value starts at 0, so a point that no section lists stays 0.
    heights.assign(static_cast<size_t>(size) * size, 0.0f);
    std::string unpacked;
    for (uint32_t i = 0; i < parts.levels; ++i) {
        // Sections run coarsest first, so with 3 sections i = 0 reads level 2 and i = 2 reads
        // level 0.
        const uint32_t level = parts.levels - 1 - i;
        const TileFileLayout::Section& lod = parts.file.lods[i];
        size_t count = 0;
        // The section is inflated from its data up to its end, leaving out its chunk header.
        if (!InflateSection(bytes.substr(lod.data, lod.end - lod.data), &unpacked, count))
            return Fail(error, "the heights are damaged");
        const std::vector<uint32_t> order = LodPointOrder(size, parts.levels, level);
        // The level's heights, then its deltas.
        if (unpacked.size() != 2 * order.size() * sizeof(float))
            return Fail(error, "the heights of a level of detail are incomplete");
        // Only the first half, the heights, is read; the deltas are skipped.
        for (size_t k = 0; k < order.size(); ++k) heights[order[k]] = ReadAt<float>(unpacked, k * sizeof(float));
    }
    return true;
}

bool ReplaceTileFileHeights(std::string_view bytes, const TileHeightValues& heights, std::string& out,
                            std::string* error) {
    TileFileParts parts;
    if (!Parse(bytes, parts, error)) return false;
    const uint32_t size = parts.layout.size;
    // For a 513-point tile this means exactly 263,169 values.
    if (heights.size() != static_cast<size_t>(size) * size) return Fail(error, "the heights are not a tile's");

    std::string rest;
    size_t count = 0, paintEnd = 0;
    // The rest runs from restAt to the end of the file; it must unpack and show a complete layer
    // and paint block, or nothing is written.
    if (!InflateSection(bytes.substr(parts.file.restAt), &rest, count) || !PaintEnd(rest, paintEnd))
        return Fail(error, "the layers and maps are damaged");

    const TerrainLodData lod = ComputeTerrainLod(parts.layout, heights.data());
    // The layers and the paint as they were, the derived maps left out, the new quadtree values.
    rest.resize(paintEnd);
    // The quadtree values are appended as raw floats right after the paint, replacing everything
    // that followed it.
    rest.append(reinterpret_cast<const char*>(lod.nodeDeltas.data()), lod.nodeDeltas.size() * sizeof(float));

    // The information chunk is copied byte for byte together with its header, which lies
    // kChunkHeaderSize bytes before its data.
    std::string body(
        bytes.substr(parts.file.infoData - kChunkHeaderSize, parts.file.infoEnd - parts.file.infoData + kChunkHeaderSize));
    std::vector<float> values;
    for (uint32_t i = 0; i < parts.levels; ++i) {
        // The level's heights, then its deltas.
        const uint32_t level = parts.levels - 1 - i;
        const std::vector<uint32_t> order = LodPointOrder(size, parts.levels, level);
        // The first half holds the heights and the second half the deltas, in the same point order
        // that ReadTileFileHeights expects.
        values.resize(2 * order.size());
        for (size_t k = 0; k < order.size(); ++k) {
            values[k] = heights[order[k]];
            values[order.size() + k] = lod.deltas[order[k]];
        }
        const std::string packed =
            DeflateSection(std::string_view(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float)));
        // Each section keeps its old version; its length is that of the newly packed data.
        body += ChunkHeader(kLodDataId, parts.file.lods[i].version, static_cast<uint32_t>(packed.size()));
        body += packed;
    }
    // The rest goes last, just as restAt reached to the end of the file.
    body += DeflateSection(rest);

    // Everything before the old terrain header is copied unchanged. The header is rebuilt because
    // the body's length changes.
    out.assign(bytes.substr(0, parts.file.terrainData - kChunkHeaderSize));
    out += ChunkHeader(kTerrainId, parts.file.terrainVersion, static_cast<uint32_t>(body.size()));
    out += body;
    return true;
}

}  // namespace orv::world
