#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The engine's terrain file layout, as far as this program reads and writes it without the
// engine: a chunk is a 32-bit id, a 16-bit version, a 32-bit length of its data and a 32-bit
// checksum of those three, then the data. A file starts with a header chunk (id 1) holding one
// byte, "reals are doubles", then the terrain chunk.
namespace orv::world::terrainfile {

constexpr uint32_t Id(const char (&code)[5]) {
    return static_cast<uint32_t>(code[0]) | static_cast<uint32_t>(code[1]) << 8 |
           static_cast<uint32_t>(code[2]) << 16 | static_cast<uint32_t>(code[3]) << 24;
}
inline constexpr uint32_t kHeaderId = 1;
inline constexpr uint32_t kTerrainId = Id("TERR");
inline constexpr uint16_t kTerrainVersion = 2;
inline constexpr uint32_t kGeneralInfoId = Id("TGIN");
inline constexpr uint32_t kLodDataId = Id("TLDA");
inline constexpr uint32_t kDerivedDataId = Id("TDDA");
inline constexpr size_t kChunkHeaderSize = 4 + 2 + 4 + 4;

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
bool ChunkAt(std::string_view bytes, size_t at, size_t limit, Chunk& chunk);

// The 14 bytes that start a chunk of `length` bytes of data, checksum included.
std::string ChunkHeader(uint32_t id, uint16_t version, uint32_t length);

// Unpacks a whole compressed section into `out` (when given); false unless it ends exactly at
// its end with a good checksum. `unpacked` counts the bytes it holds.
bool InflateSection(std::string_view section, std::string* out, size_t& unpacked);
// A compressed section as the engine reads it (zlib format).
std::string DeflateSection(std::string_view data);

// Levels of detail and the batch sizes that decide them.
uint32_t Log2(uint32_t n);
inline uint32_t LodLevelCount(uint32_t size, uint32_t minBatch) { return Log2(size - 1) - Log2(minBatch - 1) + 1; }

}  // namespace orv::world::terrainfile
