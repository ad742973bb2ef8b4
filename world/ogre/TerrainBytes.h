#pragma once

// A terrain's file content in memory, so that the file itself is written by the world's own
// safe writer (temporary file, flush, rename) rather than in place by the engine.

#include <string>

#include "world/core/AutosaveTerrain.h"

namespace Ogre {
class Terrain;
}

namespace orv::world {

// What the terrain would write into its file. Throws what the engine throws.
std::string TerrainFileBytes(Ogre::Terrain& terrain);

// Copies the terrain's heights and blend values (a few milliseconds: no engine work).
void CopyAutosaveTerrain(Ogre::Terrain& terrain, AutosaveTerrain& copy);
// Puts the copied values back into a terrain of the same sizes and updates it completely, so
// that its file then holds them. False with the reason when the sizes differ.
bool ApplyAutosaveTerrain(const AutosaveTerrain& copy, Ogre::Terrain& terrain, std::string* error);

}  // namespace orv::world
