#pragma once

// The terrain of one tile: an OGRE terrain group with a single terrain at slot (0, 0),
// 513 points and 512 units a side, centred on the tile.

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>

namespace Ogre {
class Terrain;
class TerrainGlobalOptions;
class TerrainGroup;
}  // namespace Ogre

namespace orv::world {

class WorldResourceGroup;

inline constexpr int kTerrainPoints = 513;
inline constexpr float kTileWorldSize = 512.0f;

// The centre of a tile on the ground, where its terrain lies.
Ogre::Vector3 TileCentre(std::int64_t row, std::int64_t col);

// Built synchronously from the tile's file in the world's group, or from the height map when
// the tile has never been saved.
// Asynchronously: the terrain data is prepared on the engine's work queue, and the terrain is
// loaded on the main thread when the work queue's responses are processed (each frame); see
// TerrainReady.
Ogre::TerrainGroup* CreateTileTerrain(Ogre::SceneManager* scene, WorldResourceGroup& world,
                                      std::int64_t row, std::int64_t col, bool synchronous = true);

// Whether an asynchronously created terrain is loaded; a terrain whose preparation failed is
// ready too, and gone from its group (TileTerrain gives null).
bool TerrainReady(Ogre::TerrainGroup* group);

// Waits until the work queue is done with the terrain, so that it can be destroyed.
void WaitUntilTerrainReady(Ogre::TerrainGroup* group);

// The single terrain of a tile group.
Ogre::Terrain* TileTerrain(Ogre::TerrainGroup* group);

// Writes the terrain file if the terrain changed since it was loaded or last saved.
void SaveTileTerrain(Ogre::TerrainGroup* group);

// Tools that change heights or blend values call this instead of marking a rectangle: a dirty
// rectangle smaller than the tile aborts inside this OGRE version's vertex update, so the
// whole tile is marked.
void MarkTileEdited(Ogre::TerrainGroup* group);

// The per-frame update: shows the edits marked since the last one.
void UpdateTileTerrain(Ogre::TerrainGroup* group);

// Frees the terrain with everything its material made (textures, material and shaders).
void DestroyTileTerrain(Ogre::TerrainGroup* group);

// Removes the shader programs the terrain material generator made for this material.
void ForgetTerrainPrograms(const std::string& materialName);

}  // namespace orv::world
