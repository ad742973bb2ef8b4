#pragma once

// The trees of a tile are drawn as one static geometry batch made from the hidden entities of
// their parts. Any change to a tile's trees rebuilds the whole batch.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>

#include "world/core/TileGrid.h"

namespace orv::world {

// Frees the tile's batch, if any, and builds a new one from every tree of the tile that is
// not lifted: root, trunk, leaves, then the present branches, each at its entity's place and
// rotation. The tile must be Loaded. False, with the engine's reason in `error`, when the
// batch cannot be built: the tile then has no batch, and its trees are drawn through their
// parts' own entities, so that nothing vanishes and the world stays open.
bool BuildTileStaticGeometry(Ogre::SceneManager* scene, TileGrid& grid, int64_t row, int64_t col,
                             std::string* error = nullptr);

// Frees the tile's batch and clears the handle; nothing happens without one.
void FreeTileStaticGeometry(Ogre::SceneManager* scene, WorldTile& tile);

inline Ogre::StaticGeometry* ToStaticGeometry(StaticGeometryHandle* handle) {
    return reinterpret_cast<Ogre::StaticGeometry*>(handle);
}

}  // namespace orv::world
