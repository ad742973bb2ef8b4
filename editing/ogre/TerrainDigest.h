#pragma once

// A fingerprint of what a loaded tile's terrain holds (heights, and the blend values as its file
// stores them), so that tests can tell a saved and reopened terrain from the edited one.

#include <string>
#include <vector>

#include "world/core/World.h"

namespace orv::editing {

// "terrain digest <row> <col> <hex>" for every Loaded tile, in grid order.
std::vector<std::string> TerrainDigestLines(const world::World& world);

}  // namespace orv::editing
