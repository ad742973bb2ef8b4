#include "world/core/AutosaveTerrain.h"

#include <zlib.h>

#include <charconv>
#include <cstring>
#include <new>

#include "world/core/TerrainFileName.h"

namespace orv::world {
namespace {

constexpr std::string_view kExtension = ".Rohform";
// The file: this magic, six 64-bit integers (row, col, points per side, blend texels per side,
// blend layers, packed size), then the heights and the blend layers as floats, packed with
// zlib. Numbers are in this machine's byte order: the file never leaves the machine's session.
constexpr std::string_view kMagic = "Orvandel Rohform 1\n";
constexpr int kFields = 6;
// Bounds far above what a tile holds, so that a damaged file asks for no absurd amount of memory.
constexpr int64_t kMaxPoints = 4097;
constexpr int64_t kMaxTexels = 8192;
constexpr int64_t kMaxLayers = 8;

size_t FloatCount(const AutosaveTerrain& t) {
    return static_cast<size_t>(t.pointsPerSide * t.pointsPerSide) +
           t.blendLayers.size() * static_cast<size_t>(t.blendTexels * t.blendTexels);
}

}  // namespace

std::string AutosaveTerrainFileName(int64_t row, int64_t col) {
    return TerrainFilePrefix(row, col) + std::string(kExtension);
}

bool IsAutosaveTerrainFileName(std::string_view name, TileIndex& tile) {
    const std::string_view prefix = "terrain";
    if (!name.starts_with(prefix) || !name.ends_with(kExtension)) return false;
    const char* p = name.data() + prefix.size();
    const char* end = name.data() + name.size() - kExtension.size();
    const auto row = std::from_chars(p, end, tile.row);
    if (row.ec != std::errc() || row.ptr == end || *row.ptr != 'X') return false;
    const auto col = std::from_chars(row.ptr + 1, end, tile.col);
    return col.ec == std::errc() && col.ptr == end && tile.row >= 0 && tile.col >= 0 &&
           AutosaveTerrainFileName(tile.row, tile.col) == name;
}

std::string AutosaveTerrainBytes(const AutosaveTerrain& t) {
    std::string plain;
    plain.reserve(FloatCount(t) * sizeof(float));
    plain.append(reinterpret_cast<const char*>(t.heights.data()), t.heights.size() * sizeof(float));
    for (const std::vector<float>& layer : t.blendLayers)
        plain.append(reinterpret_cast<const char*>(layer.data()), layer.size() * sizeof(float));
    uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(packedSize, '\0');
    // The fastest level: the blend layers are mostly runs of one value and pack well anyway.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(plain.data()),
                  static_cast<uLong>(plain.size()), Z_BEST_SPEED) != Z_OK)
        throw std::bad_alloc();  // the only way it fails with a buffer of compressBound's size
    packed.resize(packedSize);

    std::string bytes(kMagic);
    const int64_t fields[kFields] = {t.tile.row, t.tile.col, t.pointsPerSide, t.blendTexels,
                                     static_cast<int64_t>(t.blendLayers.size()), static_cast<int64_t>(packedSize)};
    bytes.append(reinterpret_cast<const char*>(fields), sizeof fields);
    bytes += packed;
    return bytes;
}

bool ReadAutosaveTerrain(std::string_view bytes, AutosaveTerrain& t, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    int64_t fields[kFields];
    if (!bytes.starts_with(kMagic) || bytes.size() < kMagic.size() + sizeof fields)
        return fail("not an autosaved terrain");
    std::memcpy(fields, bytes.data() + kMagic.size(), sizeof fields);
    const auto [row, col, points, texels, layers, packedSize] = fields;
    if (row < 0 || col < 0 || points < 2 || points > kMaxPoints || texels < 0 || texels > kMaxTexels || layers < 0 ||
        layers > kMaxLayers || (layers > 0 && texels == 0))
        return fail("an autosaved terrain of impossible size");
    const std::string_view packed = bytes.substr(kMagic.size() + sizeof fields);
    if (packedSize < 0 || static_cast<uint64_t>(packedSize) != packed.size()) return fail("a cut-off autosaved terrain");

    t = {};
    t.tile = {row, col};
    t.pointsPerSide = points;
    t.blendTexels = texels;
    t.heights.resize(static_cast<size_t>(points * points));
    t.blendLayers.assign(static_cast<size_t>(layers), std::vector<float>(static_cast<size_t>(texels * texels)));
    std::string plain(FloatCount(t) * sizeof(float), '\0');
    uLongf plainSize = static_cast<uLongf>(plain.size());
    if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        plainSize != plain.size())
        return fail("a damaged autosaved terrain");
    const char* at = plain.data();
    std::memcpy(t.heights.data(), at, t.heights.size() * sizeof(float));
    at += t.heights.size() * sizeof(float);
    for (std::vector<float>& layer : t.blendLayers) {
        std::memcpy(layer.data(), at, layer.size() * sizeof(float));
        at += layer.size() * sizeof(float);
    }
    return true;
}

}  // namespace orv::world
