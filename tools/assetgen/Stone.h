#pragma once

#include "MeshData.h"

namespace orv::assetgen {

// The player stone: an upright, weathered rock about 1.7 units tall, standing on its origin.
MeshData BuildPlayerStone();

}  // namespace orv::assetgen
