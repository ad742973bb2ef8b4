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
#include <OgreResourceGroupManager.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "world/core/TileFileCheck.h"
#include "world/core/WorldSession.h"

namespace orv::world {

// The file a tile loads from.
struct TileFile {
    std::string name;              // the name the terrain asks the group for; empty: no file
    std::filesystem::path path;    // on disk, in the session or the world folder
    TileFileVerdict problem;       // why the terrain cannot read it; ok when it can
};

// A tile file read and checked; made anywhere, since it touches nothing shared.
struct CheckedTileFile {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    TileFileVerdict problem;  // why the terrain cannot read it; ok when it can
    std::string bytes;    // what was checked, and what the terrain then reads
    bool read = false;    // false: the file could not be read (problem says why)
};
CheckedTileFile ReadAndCheckTileFile(const std::filesystem::path& file);

class WorldResourceGroup {
public:
    // assetFolders: where "heightmap.png" and the layer textures lie (read only).
    // session: the world folder's, which outlives the group; the group reads that folder.
    WorldResourceGroup(const std::vector<std::string>& assetFolders, const WorldSession& session);
    ~WorldResourceGroup();
    WorldResourceGroup(const WorldResourceGroup&) = delete;
    WorldResourceGroup& operator=(const WorldResourceGroup&) = delete;

    static const char* const kGroup;
    // Tile files of earlier versions name this texture, made only here, for their empty layer.
    static const char* const kOldEmptyLayerTexture;

    const std::string& name() const { return name_; }

    // The default height map, decoded once per world rather than once per tile.
    const Ogre::Image& HeightMap();

    bool HasFile(const std::string& fileName) const;

    // The session's copy of the tile first, then the world folder's file. Each file is read
    // and checked once, and again only when its size or time changes. From then on the
    // terrain that asks the group for the tile's name is given that file.
    TileFile FindTileFile(std::int64_t row, std::int64_t col);

    // The file FindTileFile would choose for the tile; empty when the tile has none.
    std::filesystem::path TileFilePath(std::int64_t row, std::int64_t col) const;
    // Whether FindTileFile would have to read this file: never checked, or changed since.
    bool NeedsCheck(const std::filesystem::path& file) const;
    // A file read and checked elsewhere (see NeedsCheck): FindTileFile takes its verdict, and
    // the terrain that FindTileFile is asked for next reads the very bytes that were checked.
    void Accept(std::int64_t row, std::int64_t col, CheckedTileFile checked);

private:
    // Hands the terrain the file chosen for a tile name. The group's own index knows only the
    // files that were in the folder when it was added, and never the session's.
    class TileFileServer : public Ogre::ResourceLoadingListener {
    public:
        explicit TileFileServer(const std::string& group) : group_(group) {}
        // Called from the work queue's thread, while the main thread chooses files for others.
        Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String& group,
                                            Ogre::Resource* resource) override;
        void Serve(const std::string& name, const std::filesystem::path& file);
        void ServeBytes(const std::string& name, std::string bytes);
        void Forget(const std::string& name);

    private:
        const std::string& group_;
        std::mutex mutex_;
        std::map<std::string, std::filesystem::path> files_;
        std::map<std::string, std::string> bytes_;  // handed over once, then read from the file
    };

    struct Checked {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        TileFileVerdict problem;
    };
    TileFileVerdict CheckedProblem(const std::filesystem::path& file);

    std::string name_;
    const WorldSession& session_;
    std::map<std::filesystem::path, Checked> checked_;
    // Bytes of a file accepted for a tile name, until the next FindTileFile of that name.
    std::map<std::string, CheckedTileFile> accepted_;
    TileFileServer server_{name_};
    Ogre::Image heightMap_;
    bool heightMapLoaded_ = false;
};

}  // namespace orv::world
