#pragma once

// Where a world's terrain files come from and go to. Terrain loading resolves names only
// inside the terrain's own resource group, so that group holds the terrain assets (height map,
// layer textures) and, while a world is open, its folder as the one writable location. Closing
// the world takes the folder out again, so an earlier world's tile files are never found.
//
// The group itself lives for the run: the terrain material generator keeps a render texture
// in the group of the first terrain it draws and frees it only at shutdown; destroying the
// group under it makes that shutdown fail.

#include <OgreImage.h>
#include <OgrePrerequisites.h>

#include <string>
#include <vector>

namespace orv::world {

class WorldResourceGroup {
public:
    // assetFolders: where "heightmap.png" and the layer textures lie (read only).
    WorldResourceGroup(const std::string& worldFolder, const std::vector<std::string>& assetFolders);
    ~WorldResourceGroup();
    WorldResourceGroup(const WorldResourceGroup&) = delete;
    WorldResourceGroup& operator=(const WorldResourceGroup&) = delete;

    static const char* const kGroup;
    // The texture every empty terrain layer points at (a layer without names is refused).
    static const char* const kPlaceholderTexture;

    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }

    // The default height map, decoded once per world rather than once per tile.
    const Ogre::Image& HeightMap();

    bool HasFile(const std::string& fileName) const;

private:
    std::string name_;
    std::string folder_;
    Ogre::Image heightMap_;
    bool heightMapLoaded_ = false;
};

}  // namespace orv::world
