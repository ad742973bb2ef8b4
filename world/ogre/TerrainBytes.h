#pragma once

// A terrain's file content in memory, so that the file itself is written by the world's own
// safe writer (temporary file, flush, rename) rather than in place by the engine.

#include <string>

namespace Ogre {
class Terrain;
}

namespace orv::world {

// What the terrain would write into its file. Throws what the engine throws.
std::string TerrainFileBytes(Ogre::Terrain& terrain);

}  // namespace orv::world
