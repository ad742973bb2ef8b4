#pragma once

#include <string>

#include "world/core/TileGrid.h"

// The objects file read and written the plain iostream way, as a yardstick for the world
// files' own reader and writer. Same format, same model.
namespace orv::bench {

std::string WriteObjectsWithStreams(const world::TileGrid& grid);
void ReadObjectsWithStreams(const std::string& text, world::TileGrid& grid);

}  // namespace orv::bench
