#pragma once

// The terrain under the pointer: a ray from the camera through a point of the view, tested
// against every Loaded tile; the nearest hit wins, so a hill hides what lies behind it.

#include <OgrePrerequisites.h>
#include <OgreRay.h>

#include <cstdint>
#include <optional>

#include "editing/core/ToolDispatch.h"
#include "world/core/TileGrid.h"

namespace orv::editing {

// The camera ray through a view point given in the view's logical pixels; the viewport counts
// device pixels, devicePixelRatio of them per logical pixel.
Ogre::Ray ViewRay(const Ogre::Camera& camera, ViewPoint view, double devicePixelRatio);

std::optional<TerrainHit> PickTerrain(const world::TileGrid& grid, const Ogre::Ray& ray);

}  // namespace orv::editing
