/*
 * Reads and writes the 14-byte chunk headers of the terrain file and wraps zlib for its compressed
 * sections. ChunkAt only parses and bounds id, version and length and never checks the stored
 * checksum; ChunkHeader computes that checksum by chaining Hash over the three fields.
 * InflateSection can count output without keeping it, so a caller can check a section's size
 * without holding its bytes, and DeflateSection packs at the fastest level.
 */
#include "world/core/TerrainChunks.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace orv::world::terrainfile {
namespace {

// The engine's chunk checksum: Paul Hsieh's hash, run over id, version and length in turn.
uint32_t Hash(const unsigned char* data, int len, uint32_t soFar) {
    // A first call (soFar 0) seeds from the length; a chained call continues from the previous
    // result instead.
    uint32_t hash = soFar ? soFar : static_cast<uint32_t>(len);
    auto get16 = [](const unsigned char* d) { return static_cast<uint32_t>(d[0] | d[1] << 8); };
    // Bytes left after the whole 4-byte groups: the 4-byte fields give 0 with one loop pass, the
    // 2-byte version gives 2 with no pass.
    const int rem = len & 3;
    for (len >>= 2; len > 0; --len) {
        hash += get16(data);
        const uint32_t tmp = (get16(data + 2) << 11) ^ hash;
        hash = (hash << 16) ^ tmp;
        data += 4;
        hash += hash >> 11;
    }
    // The leftover bytes get their own mixing, so the version field takes case 2 and the two
    // 4-byte fields take the default.
    switch (rem) {
    case 3:
        hash += get16(data);
        hash ^= hash << 16;
        hash ^= static_cast<uint32_t>(static_cast<signed char>(data[2])) << 18;
        hash += hash >> 11;
        break;
    case 2:
        hash += get16(data);
        hash ^= hash << 11;
        hash += hash >> 17;
        break;
    case 1:
        hash += static_cast<uint32_t>(static_cast<signed char>(data[0]));
        hash ^= hash << 10;
        hash += hash >> 1;
        break;
    default:
        break;
    }
    // This final mixing runs on every call, including each step of a chain.
    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 4;
    hash += hash >> 17;
    hash ^= hash << 25;
    hash += hash >> 6;
    return hash;
}

template <typename T>
void Append(std::string& out, T value) {
    // Copies the value's bytes as they sit in memory, so the stored order is the machine's own.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// Each test subtracts rather than adds, so a limit of SIZE_MAX cannot overflow; the min keeps the
// last test from wrapping when at lies past the bytes.
bool ChunkAt(std::string_view bytes, size_t at, size_t limit, Chunk& chunk) {
    // The limit may lie beyond the bytes (a cut-off file's chunk reaches past its end); the
    // header itself must be there.
    if (at > limit || limit - at < kChunkHeaderSize || bytes.size() - std::min(at, bytes.size()) < kChunkHeaderSize)
        return false;
    // The fields sit at offsets 0, 4 and 6; the checksum at offset 10 is skipped.
    chunk.id = ReadAt<uint32_t>(bytes, at);
    chunk.version = ReadAt<uint16_t>(bytes, at + 4);
    const uint32_t length = ReadAt<uint32_t>(bytes, at + 6);
    chunk.data = at + kChunkHeaderSize;
    // For example, at 0, limit 100 and length 90 give data 14 and 90 > 86, so the chunk is
    // refused.
    if (length > limit - chunk.data) return false;
    chunk.end = chunk.data + length;
    return true;
}

std::string ChunkHeader(uint32_t id, uint16_t version, uint32_t length) {
    unsigned char raw[10];
    std::memcpy(raw, &id, 4);
    std::memcpy(raw + 4, &version, 2);
    std::memcpy(raw + 6, &length, 4);
    // Hashed in file order: id from a zero seed, then version, then length, each seeded with the
    // result before it.
    const uint32_t checksum = Hash(raw + 6, 4, Hash(raw + 4, 2, Hash(raw, 4, 0)));
    // Ten raw bytes, then the four checksum bytes, make the kChunkHeaderSize header.
    std::string header(reinterpret_cast<const char*>(raw), sizeof raw);
    Append(header, checksum);
    return header;
}

// unpacked counts what was produced even when the result is false, and out then holds the same
// partial bytes.
bool InflateSection(std::string_view section, std::string* out, size_t& unpacked) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    if (out) out->clear();
    unpacked = 0;
    // Output is taken 256 KiB at a time, so memory does not grow with the section unless out is
    // given.
    std::vector<unsigned char> buffer(1 << 18);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(section.data()));
    zs.avail_in = static_cast<uInt>(section.size());
    int result = Z_OK;
    // Z_OK means progress and another pass; Z_STREAM_END, a data error, or input exhausted before
    // the end all leave the loop.
    while (result == Z_OK) {
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&zs, Z_NO_FLUSH);
        const size_t produced = buffer.size() - zs.avail_out;
        if (out) out->append(reinterpret_cast<const char*>(buffer.data()), produced);
        unpacked += produced;
        if (result == Z_BUF_ERROR && zs.avail_in == 0) break;  // cut off
    }
    // Bytes after the end of the zlib stream also make the section not whole.
    const bool whole = result == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return whole;
}

std::string DeflateSection(std::string_view data) {
    // The fastest level: a tile's heights hardly shrink at any level, and an import writes many.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_BEST_SPEED);
    out.resize(size);
    return out;
}

// Floor of the base-2 logarithm, 0 for 0 and 1: Log2(256) and Log2(257) both give 8, so
// LodLevelCount(257, 33) is 8 − 5 + 1 = 4.
uint32_t Log2(uint32_t n) {
    uint32_t log = 0;
    while (n >>= 1) ++log;
    return log;
}

}  // namespace orv::world::terrainfile
