#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether a tile file is whole before the terrain engine sees it. The engine reads a damaged
// file without noticing short reads, and a terrain whose file fails to load waits for ever in
// its destructor; so a file is walked here first: its chunks must fit the file exactly, it must
// describe a tile's terrain, and each compressed section must unpack completely with a good
// checksum. Plain code, safe on any thread.
namespace orv::world {

enum class TileFileFault {
    None,
    Unreadable,         // the file could not be read: `reason` says why
    Empty,
    NotTerrain,
    DoubleReals,        // written by an engine with 64-bit reals
    CutOff,             // `first` of `second` bytes
    TrailingBytes,
    OtherVersion,
    NoDescription,
    WrongSize,          // a terrain of `first` points and `second` units a side
    BadBatches,
    HeightsCutOff,
    HeightsDamaged,
    HeightsIncomplete,
    MapsDamaged,
};

// What is wrong with a tile file; the numbers and the reason belong to the fault (see above).
struct TileFileVerdict {
    TileFileVerdict() = default;
    TileFileVerdict(TileFileFault f, std::uint64_t a = 0, std::uint64_t b = 0, std::string why = {})
        : fault(f), first(a), second(b), reason(std::move(why)) {}

    TileFileFault fault = TileFileFault::None;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::string reason;

    bool ok() const { return fault == TileFileFault::None; }
    bool operator==(const TileFileVerdict&) const = default;
};

// Where the parts of a tile file lie, found without unpacking anything.
struct TileFileLayout {
    struct Section {
        size_t data = 0, end = 0;
        uint16_t version = 0;
    };
    size_t terrainData = 0;  // the terrain chunk's data; its header lies just before
    uint16_t terrainVersion = 0;
    size_t infoData = 0, infoEnd = 0;  // the general information chunk's data
    uint16_t size = 0, maxBatch = 0, minBatch = 0;
    float worldSize = 0;
    std::vector<Section> lods;  // heights and deltas by level of detail, coarsest first
    size_t restAt = 0;          // the compressed rest, up to the end of the file
};

// Where the file's chunks fit together as a tile's terrain file (nothing unpacked), `layout`
// holds its parts; otherwise the verdict says what is wrong.
TileFileVerdict FindTileFileLayout(std::string_view bytes, TileFileLayout& layout);

// The verdict on the bytes of a tile file: ok for a whole tile terrain file (513 points and 512
// units a side).
TileFileVerdict CheckTileFile(std::string_view bytes);

// A file that could not be read.
TileFileVerdict UnreadableTileFile(std::string reason);

// The verdict in English, for the world tool and the engine's log; empty when ok. The editor
// shows it in the chosen language.
std::string DescribeTileFileVerdict(const TileFileVerdict& verdict);

}  // namespace orv::world
