#pragma once

#include <string>
#include <string_view>

// Whether a tile file is whole before the terrain engine sees it. The engine reads a damaged
// file without noticing short reads, and a terrain whose file fails to load waits for ever in
// its destructor; so a file is walked here first: its chunks must fit the file exactly, it must
// describe a tile's terrain, and each compressed section must unpack completely with a good
// checksum. Plain code, safe on any thread.
namespace orv::world {

// Empty when the bytes are a whole tile terrain file (513 points and 512 units a side);
// otherwise what is wrong with them.
std::string CheckTileFile(std::string_view bytes);

}  // namespace orv::world
