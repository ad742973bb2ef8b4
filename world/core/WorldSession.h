#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/core/TileGrid.h"

// The work between two saves. The world folder changes only by "save" and "new world"; until
// then, the terrain of edited tiles that leave the view waits in a hidden folder inside the
// world folder, and a tile loads from there first. Saving moves the session's tiles into
// place under the commit mark of the text files; leaving without saving discards the folder.
// A session folder found when a world opens was left by a run that did not end normally.
namespace orv::world {

inline constexpr const char* SessionFolderName = ".Sitzung";

class WorldSession {
public:
    explicit WorldSession(std::filesystem::path worldFolder);

    const std::filesystem::path& worldFolder() const { return worldFolder_; }
    std::filesystem::path folder() const { return worldFolder_ / SessionFolderName; }

    // Whether a session folder lies in the world folder (left by a run that ended abnormally,
    // when asked before this run wrote anything).
    bool Exists() const;

    // A tile's terrain file: the session's copy, the world folder's file.
    std::filesystem::path SessionTileFile(int64_t row, int64_t col) const;
    std::filesystem::path WorldTileFile(int64_t row, int64_t col) const;
    bool HasSessionTile(int64_t row, int64_t col) const;

    // Writes a tile's terrain into the session (temporary file, flush, rename).
    bool WriteTile(int64_t row, int64_t col, std::string_view bytes, std::string* error);

    // Where a long operation prepares tile files before they all go into the session at once:
    // a hidden folder inside the session, never taken for tiles or saved.
    std::filesystem::path StagingFolder() const { return folder() / ".Vorbereitet"; }
    // Moves a file prepared there into the session as the tile's terrain (a rename).
    bool AdoptTile(int64_t row, int64_t col, const std::filesystem::path& staged, std::string* error);
    bool CreateStagingFolder(std::string* error);

    // The names of the terrain files held in the session ("terrain0X0_00000000.Dat"), sorted.
    std::vector<std::string> TileFileNames() const;

    // Removes the session folder and everything in it.
    void Discard();

private:
    void DropAutosavedTile(int64_t row, int64_t col);

    std::filesystem::path worldFolder_;
};

// Where the open world's session lives from the opening of its folder to its close. The
// document holds it; the streamer opens and closes the session with the folder, and the
// autosave and the world operations find it here.
class SessionSlot {
public:
    WorldSession& Open(const std::filesystem::path& worldFolder) { return session_.emplace(worldFolder); }
    void Close() { session_.reset(); }
    WorldSession* get() { return session_ ? &*session_ : nullptr; }
    const WorldSession* get() const { return session_ ? &*session_ : nullptr; }

private:
    std::optional<WorldSession> session_;
};

}  // namespace orv::world
