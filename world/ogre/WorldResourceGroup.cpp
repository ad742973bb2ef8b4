#include "world/ogre/WorldResourceGroup.h"

#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/TileFileCheck.h"

#include <fstream>

#include <OgreDataStream.h>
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
    : name_(kGroup), folder_(worldFolder), session_(worldFolder) {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    if (!resources.resourceGroupExists(name_)) CreateGroup(name_, assetFolders);
    // The only writable location of the group: saves land here.
    resources.addResourceLocation(folder_, "FileSystem", name_, false, false);
    resources.setLoadingListener(&server_);
}

WorldResourceGroup::~WorldResourceGroup() {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    if (resources.getLoadingListener() == &server_) resources.setLoadingListener(nullptr);
    resources.removeResourceLocation(folder_, name_);
}

Ogre::DataStreamPtr WorldResourceGroup::TileFileServer::resourceLoading(const Ogre::String& name,
                                                                        const Ogre::String& group, Ogre::Resource*) {
    if (group != group_) return nullptr;
    const auto file = files.find(name);
    if (file == files.end()) return nullptr;
    auto* in = OGRE_NEW_T(std::ifstream, Ogre::MEMCATEGORY_GENERAL)(file->second, std::ios::in | std::ios::binary);
    if (!*in) {
        OGRE_DELETE_T(in, basic_ifstream, Ogre::MEMCATEGORY_GENERAL);
        return nullptr;  // the engine reports the name it could not find
    }
    return Ogre::DataStreamPtr(new Ogre::FileStreamDataStream(name, in, true));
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

namespace orv::world {

std::string WorldResourceGroup::CheckedProblem(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, ec);
    if (ec) return ec.message();
    auto known = checked_.find(file);
    if (known != checked_.end() && known->second.size == size && known->second.time == time)
        return known->second.problem;
    std::string bytes, problem;
    if (!ReadWholeFile(file, bytes, &problem)) return problem;
    problem = CheckTileFile(bytes);
    checked_[file] = Checked{size, time, problem};
    return problem;
}

TileFile WorldResourceGroup::FindTileFile(std::int64_t row, std::int64_t col) {
    TileFile file;
    std::error_code ec;
    if (session_.HasSessionTile(row, col)) {
        file.path = session_.SessionTileFile(row, col);
    } else if (std::filesystem::is_regular_file(session_.WorldTileFile(row, col), ec)) {
        file.path = session_.WorldTileFile(row, col);
    } else {
        server_.files.erase(TerrainFileName(row, col));
        return file;
    }
    file.name = TerrainFileName(row, col);
    file.problem = CheckedProblem(file.path);
    if (file.problem.empty()) {
        server_.files[file.name] = file.path;
    } else {
        server_.files.erase(file.name);
    }
    return file;
}

}  // namespace orv::world
