#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whether a tile file is whole before the terrain engine sees it. The engine reads a damaged
// file without noticing short reads, and a terrain whose file fails to load waits for ever in
// its destructor; so a file is walked here first: its chunks must fit the file exactly, it must
// describe a tile's terrain, and each compressed section must unpack completely with a good
// checksum. Plain code, safe on any thread.
namespace orv::world {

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

// Empty when the file's chunks fit together as a tile's terrain file (nothing unpacked);
// otherwise what is wrong with it.
std::string FindTileFileLayout(std::string_view bytes, TileFileLayout& layout);

// Empty when the bytes are a whole tile terrain file (513 points and 512 units a side);
// otherwise what is wrong with them.
std::string CheckTileFile(std::string_view bytes);

}  // namespace orv::world
