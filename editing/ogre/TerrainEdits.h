#pragma once

// The terrain side of editing on OGRE: views onto the Loaded tiles' own height and blend
// buffers for the brushes, and afterwards what the engine must do to show and keep the edits.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <memory>

#include "editing/core/TerrainTarget.h"
#include "world/core/World.h"

namespace Ogre {
class Terrain;
class TerrainGroup;
}  // namespace Ogre

class btDiscreteDynamicsWorld;

namespace orv::rules {
struct RulesApi;
}

namespace orv::editing {

// Views of a terrain: its height buffer and the buffers of the blend maps of layers 1 and 2.
TileViews ViewsOfTerrain(std::int64_t row, std::int64_t col, Ogre::Terrain& terrain);

class WorldDocument;

// Keeps the document's terrain target in step with the Loaded tiles while it exists; the
// target holds no tile once it is gone.
class TerrainEdits {
public:
    TerrainEdits(WorldDocument& document, const rules::RulesApi& rules, btDiscreteDynamicsWorld* physics);
    ~TerrainEdits();
    TerrainEdits(const TerrainEdits&) = delete;
    TerrainEdits& operator=(const TerrainEdits&) = delete;

    // Attaches the tiles that became Loaded and detaches those that left; call before the
    // brushes run in a frame (tiles stream at the top of the frame).
    void Sync();
    TerrainTarget& target() { return target_; }

    // Shows the edits since the last call on the tiles they touched: the vertices of the changed
    // points at every detail level and the changed texels of each blend layer, now; the derived
    // maps follow at a bounded rate. Outside a stroke (after its end, an undo) each tile shown
    // in part is rebuilt once whole. Other tiles are left alone.
    void ShowEdits();
    // After a stroke: the physics heightfield of every tile whose heights changed is rebuilt.
    void RefreshBodies();

private:
    world::World& world_;
    btDiscreteDynamicsWorld* physics_;
    TerrainTarget& target_;
    std::vector<world::TerrainHandle*> attached_;  // the terrain each attached tile was viewed on
};

}  // namespace orv::editing
