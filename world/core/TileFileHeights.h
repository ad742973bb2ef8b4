#pragma once

#include <string>
#include <string_view>
#include <vector>

// A tile's heights read from its terrain file, and a tile file with new heights written
// without the engine: everything the engine derives from the heights is worked out again, the
// layers and the paint are kept, and the maps the engine draws from the heights (normals,
// light, the distant view) are left out for the engine to draw afresh when the tile loads.
namespace orv::world {

// Heights of a tile in the engine's order: TerrainPointsPerSide² values, row y (along −Z from
// the tile's high Z edge), column x (along +X from its low X edge): value y · 513 + x.
using TileHeightValues = std::vector<float>;

// False with the reason when the bytes are not a whole tile file.
bool ReadTileFileHeights(std::string_view bytes, TileHeightValues& heights, std::string* error);

// The tile file `bytes` with `heights` in place of its own. False with the reason when the
// bytes are not a whole tile file or the heights are not a tile's.
bool ReplaceTileFileHeights(std::string_view bytes, const TileHeightValues& heights, std::string& out,
                            std::string* error);

}  // namespace orv::world
