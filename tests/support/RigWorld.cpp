/*
 * Builds a streamed test world: it sizes the grid, records the folder, fills the mesh table with
 * the rig's boxes, then makes a TileStreamer over the rig's scene and physics and opens the
 * folder.
 */
#include "support/RigWorld.h"

#include <string>
#include <vector>

namespace orv::test {

std::unique_ptr<world::TileStreamer> OpenRigWorld(SceneRig& rig, world::World& world, world::SessionSlot& sessions,
                                                  const std::filesystem::path& folder, const rules::RulesApi& rules,
                                                  int64_t tilesPerSide, int64_t viewDistance) {
    // A refused size returns null before the folder, meshes or streamer are set up.
    if (!world.grid.Resize(tilesPerSide)) return nullptr;
    world.worldFolder = folder.string();
    rig.FillMeshTable(world.meshTable);
    auto streamer = std::make_unique<world::TileStreamer>(world::EngineScene{rig.scene(), rig.physics()}, world, rules,
                                                          viewDistance,
                                                          std::vector<std::string>{rig.assets().string()}, sessions);
    // The folder is opened only after the mesh table holds the rig's meshes.
    streamer->OpenWorldFolder();
    return streamer;
}

}  // namespace orv::test
