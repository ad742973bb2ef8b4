/*
 * Manages the terrain resource group and decides which file, or which already checked bytes,
 * answers each tile name the terrain asks for. The constructor creates the group once per run and
 * adds the world folder for as long as the object lives. It also installs a loading listener that
 * intercepts loads in this group. FindTileFile picks the session's copy or the world folder's file
 * and reuses a verdict cached by path, size and time. It then tells the listener to serve that
 * path, and hands over bytes from Accept once when they still match the file.
 */
#include "world/ogre/WorldResourceGroup.h"

#include "world/core/DataFolder.h"
#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/TileFileCheck.h"

#include <fstream>

#include <OgreDataStream.h>
#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

namespace orv::world {
namespace {

// Asset folders are added non-recursively and read-only. The group is initialised before the
// placeholder texture is made in it.
void CreateGroup(const std::string& group, const std::vector<std::string>& assetFolders) {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    resources.createResourceGroup(group, false);
    for (const std::string& assets : assetFolders)
        resources.addResourceLocation(assets, "FileSystem", group, false, true);
    resources.initialiseResourceGroup(group);

    // The empty layer of older tile files: a tiny neutral texture.
    Ogre::Image pixel(Ogre::PF_BYTE_RGBA, 1, 1);
    // A 1x1 mid-grey opaque pixel makes the empty layer named by older tile files neutral.
    pixel.setColourAt(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f), 0, 0, 0);
    Ogre::TextureManager::getSingleton().loadImage(WorldResourceGroup::kOldEmptyLayerTexture, group, pixel);
}

}  // namespace

const char* const WorldResourceGroup::kGroup = "OrvWorld";
const char* const WorldResourceGroup::kOldEmptyLayerTexture = "OrvEmptyLayer";

WorldResourceGroup::WorldResourceGroup(const std::vector<std::string>& assetFolders, const WorldSession& session)
    : name_(kGroup), session_(session) {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    // The group is created only when missing, because it outlives each world. The world folder, by
    // contrast, is added for every world.
    if (!resources.resourceGroupExists(name_)) CreateGroup(name_, assetFolders);
    // The only writable location of the group: saves land here.
    resources.addResourceLocation(session_.worldFolder().string(), "FileSystem", name_, false, false);
    resources.setLoadingListener(&server_);
}

WorldResourceGroup::~WorldResourceGroup() {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    // The listener is cleared only while it is still this object's, so a listener installed since
    // then is left alone.
    if (resources.getLoadingListener() == &server_) resources.setLoadingListener(nullptr);
    resources.removeResourceLocation(session_.worldFolder().string(), name_);
}

// Loads from other groups, and names that were never served, get a null stream and are left to the
// engine.
Ogre::DataStreamPtr WorldResourceGroup::TileFileServer::resourceLoading(const Ogre::String& name,
                                                                        const Ogre::String& group, Ogre::Resource*) {
    if (group != group_) return nullptr;
    std::filesystem::path path;
    {
        // The lock covers only the map lookups, so a slow file open does not block the main thread
        // while it serves other names.
        std::lock_guard lock(mutex_);
        if (auto checked = bytes_.find(name); checked != bytes_.end()) {
            // Read only: a writable stream is taken for one being written when it is inflated.
            auto stream = std::make_shared<Ogre::MemoryDataStream>(name, checked->second.size(), true, true);
            std::copy(checked->second.begin(), checked->second.end(), stream->getPtr());
            // The bytes are handed over once. A later load of the same name opens the file
            // recorded in files_.
            bytes_.erase(checked);
            return stream;
        }
        const auto file = files_.find(name);
        if (file == files_.end()) return nullptr;
        path = file->second;
    }
    // The FileStreamDataStream takes ownership of the ifstream (its last argument). On a failed
    // open the stream is freed here with the matching macro.
    auto* in = OGRE_NEW_T(std::ifstream, Ogre::MEMCATEGORY_GENERAL)(path, std::ios::in | std::ios::binary);
    if (!*in) {
        OGRE_DELETE_T(in, basic_ifstream, Ogre::MEMCATEGORY_GENERAL);
        return nullptr;  // the engine reports the name it could not find
    }
    return Ogre::DataStreamPtr(new Ogre::FileStreamDataStream(name, in, true));
}

void WorldResourceGroup::TileFileServer::Serve(const std::string& name, const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    bytes_.erase(name);  // bytes left from a load that never happened may be out of date
    files_[name] = file;
}

void WorldResourceGroup::TileFileServer::ServeBytes(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    // Newer bytes replace any pending ones for the name.
    bytes_[name] = std::move(bytes);
}

void WorldResourceGroup::TileFileServer::Forget(const std::string& name) {
    std::lock_guard lock(mutex_);
    files_.erase(name);
    bytes_.erase(name);
}

// Decoded on first use and cached in the object. Since one object exists per open world, this
// happens once per world.
const Ogre::Image& WorldResourceGroup::HeightMap() {
    if (!heightMapLoaded_) {
        heightMap_.load(data::texture::HeightMap, name_);
        heightMapLoaded_ = true;
    }
    return heightMap_;
}

bool WorldResourceGroup::HasFile(const std::string& fileName) const {
    return Ogre::ResourceGroupManager::getSingleton().resourceExists(name_, fileName);
}

}  // namespace orv::world

namespace orv::world {

// Touches no shared state, so it can run on any thread. A failed stat or read leaves read false
// with the error as the problem. A readable file gets read true even when the check finds a
// problem.
CheckedTileFile ReadAndCheckTileFile(const std::filesystem::path& file) {
    CheckedTileFile checked;
    checked.path = file;
    std::error_code ec;
    checked.size = std::filesystem::file_size(file, ec);
    // The modification time is only queried when the size query succeeded.
    if (!ec) checked.time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        checked.problem = UnreadableTileFile(ec.message());
        return checked;
    }
    if (std::string error; !ReadWholeFile(file, checked.bytes, &error)) {
        checked.problem = UnreadableTileFile(error);
        return checked;
    }
    checked.read = true;
    checked.problem = CheckTileFile(checked.bytes);
    return checked;
}

// A file checked at 1000 bytes and since rewritten to 1200 bytes returns true here. A file that
// cannot be stat'ed returns false.
bool WorldResourceGroup::NeedsCheck(const std::filesystem::path& file) const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, ec);
    if (ec) return false;  // FindTileFile reports it without reading
    auto known = checked_.find(file);
    return known == checked_.end() || known->second.size != size || known->second.time != time;
}

TileFileVerdict WorldResourceGroup::CheckedProblem(const std::filesystem::path& file) {
    // When NeedsCheck is false but nothing is cached, as with a file that cannot be stat'ed, the
    // code falls through to a read that reports the error.
    if (!NeedsCheck(file)) {
        auto known = checked_.find(file);
        if (known != checked_.end()) return known->second.problem;
    }
    CheckedTileFile checked = ReadAndCheckTileFile(file);
    // Only readable files are cached, so an unreadable one is retried on every call.
    if (checked.read) checked_[file] = Checked{checked.size, checked.time, checked.problem};
    return checked.problem;
}

void WorldResourceGroup::Accept(std::int64_t row, std::int64_t col, CheckedTileFile checked) {
    // The verdict is cached by path whatever it is, but bytes are kept under the tile name only
    // when they passed the check.
    if (!checked.read) return;  // FindTileFile meets the problem itself
    checked_[checked.path] = Checked{checked.size, checked.time, checked.problem};
    if (checked.problem.ok()) accepted_[TerrainFileName(row, col)] = std::move(checked);
}

std::filesystem::path WorldResourceGroup::TileFilePath(std::int64_t row, std::int64_t col) const {
    std::error_code ec;
    // The session's copy wins even when the world folder also has the tile. Filesystem errors
    // yield an empty path.
    if (session_.HasSessionTile(row, col)) return session_.SessionTileFile(row, col);
    if (std::filesystem::is_regular_file(session_.WorldTileFile(row, col), ec)) return session_.WorldTileFile(row, col);
    return {};
}

TileFile WorldResourceGroup::FindTileFile(std::int64_t row, std::int64_t col) {
    TileFile file;
    file.path = TileFilePath(row, col);
    if (file.path.empty()) {
        // Without a file, any accepted bytes and any served entry for the name are dropped, so no
        // stale data answers the terrain.
        accepted_.erase(TerrainFileName(row, col));
        server_.Forget(TerrainFileName(row, col));
        return file;
    }
    file.name = TerrainFileName(row, col);
    file.problem = CheckedProblem(file.path);
    // The accepted entry is removed whatever the outcome, so it serves at most one FindTileFile.
    auto accepted = accepted_.extract(file.name);
    if (file.problem.ok()) {
        server_.Serve(file.name, file.path);
        // Unless the file changed since it was read (CheckedProblem read it again then).
        const Checked& now = checked_.at(file.path);
        // Bytes are handed over only for the same path with the size and time just cached. For
        // example, bytes accepted from the world file are not used once a session copy exists.
        if (accepted && accepted.mapped().path == file.path && accepted.mapped().size == now.size &&
            accepted.mapped().time == now.time)
            server_.ServeBytes(file.name, std::move(accepted.mapped().bytes));
    } else {
        // A file with a problem is no longer served, and its pending bytes are dropped as well.
        server_.Forget(file.name);
    }
    return file;
}

}  // namespace orv::world
