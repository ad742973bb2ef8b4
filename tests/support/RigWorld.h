#pragma once

// A world of n x n tiles in a folder, with the rig's meshes, streamed by a real TileStreamer
// into the rig's scene: what the tests' fixture and the benchmarks start from.

#include "support/SceneRig.h"

#include "rules/client/RulesApi.h"
#include "world/core/World.h"
#include "world/ogre/TileStreamer.h"

#include <filesystem>
#include <memory>

namespace orv::test {

// Sizes `world` to tilesPerSide x tilesPerSide tiles kept in `folder` and opens that folder in a
// new streamer, its session in `sessions`; null when the size is refused.
std::unique_ptr<world::TileStreamer> OpenRigWorld(SceneRig& rig, world::World& world, world::SessionSlot& sessions,
                                                  const std::filesystem::path& folder, const rules::RulesApi& rules,
                                                  int64_t tilesPerSide, int64_t viewDistance);

}  // namespace orv::test
