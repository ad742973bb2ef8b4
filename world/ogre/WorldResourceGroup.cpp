#include "world/ogre/WorldResourceGroup.h"

#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

namespace orv::world {
namespace {

const char* const kHeightMap = "heightmap.png";

void CreateGroup(const std::string& group, const std::vector<std::string>& assetFolders) {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    resources.createResourceGroup(group, false);
    for (const std::string& assets : assetFolders)
        resources.addResourceLocation(assets, "FileSystem", group, false, true);
    resources.initialiseResourceGroup(group);

    // A tiny neutral texture for the layer that has none.
    Ogre::Image pixel(Ogre::PF_BYTE_RGBA, 1, 1);
    pixel.setColourAt(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f), 0, 0, 0);
    Ogre::TextureManager::getSingleton().loadImage(WorldResourceGroup::kPlaceholderTexture, group, pixel);
}

}  // namespace

const char* const WorldResourceGroup::kGroup = "OrvWorld";
const char* const WorldResourceGroup::kPlaceholderTexture = "OrvEmptyLayer";

WorldResourceGroup::WorldResourceGroup(const std::string& worldFolder,
                                       const std::vector<std::string>& assetFolders)
    : name_(kGroup), folder_(worldFolder) {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    if (!resources.resourceGroupExists(name_)) CreateGroup(name_, assetFolders);
    // The only writable location of the group: saves land here.
    resources.addResourceLocation(folder_, "FileSystem", name_, false, false);
}

WorldResourceGroup::~WorldResourceGroup() {
    Ogre::ResourceGroupManager::getSingleton().removeResourceLocation(folder_, name_);
}

const Ogre::Image& WorldResourceGroup::HeightMap() {
    if (!heightMapLoaded_) {
        heightMap_.load(kHeightMap, name_);
        heightMapLoaded_ = true;
    }
    return heightMap_;
}

bool WorldResourceGroup::HasFile(const std::string& fileName) const {
    return Ogre::ResourceGroupManager::getSingleton().resourceExists(name_, fileName);
}

}  // namespace orv::world
