/*
 * Maps tile coordinates to files in the world folder and its hidden session folder, and changes
 * the session through file operations followed by folder syncs. WriteTile and AdoptTile put a tile
 * file into the session and then delete that tile's autosaved terrain, so recovery cannot bring
 * back older heights. Listing skips dot-files left by cut-off writes, and Discard removes the
 * whole session folder. Errors are reported through std::error_code messages.
 */
#include "world/core/WorldSession.h"

#include <algorithm>
#include <system_error>

#include "world/core/Autosave.h"
#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"

namespace orv::world {

namespace fs = std::filesystem;

WorldSession::WorldSession(fs::path worldFolder) : worldFolder_(std::move(worldFolder)) {}

bool WorldSession::Exists() const {
    std::error_code ec;
    // An error while checking counts as no session folder.
    return fs::is_directory(folder(), ec);
}

fs::path WorldSession::SessionTileFile(int64_t row, int64_t col) const {
    return folder() / TerrainFileName(row, col);
}

fs::path WorldSession::WorldTileFile(int64_t row, int64_t col) const {
    return worldFolder_ / TerrainFileName(row, col);
}

bool WorldSession::HasSessionTile(int64_t row, int64_t col) const {
    std::error_code ec;
    return fs::is_regular_file(SessionTileFile(row, col), ec);
}

namespace {

bool CreateFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    // When the folder already exists, create_directory returns false without an error. Only a new
    // folder syncs its parent.
    const bool created = fs::create_directory(folder, ec);
    if (ec) {
        if (error) *error = "cannot create \"" + folder.string() + "\": " + ec.message();
        return false;
    }
    if (created) SyncFolder(folder.parent_path());
    return true;
}

}  // namespace

bool WorldSession::WriteTile(int64_t row, int64_t col, std::string_view bytes, std::string* error) {
    // The session folder is made on the first write.
    if (!CreateFolder(folder(), error)) return false;
    if (!WriteFileAtomically(SessionTileFile(row, col), bytes, error)) return false;
    DropAutosavedTile(row, col);
    return true;
}

bool WorldSession::AdoptTile(int64_t row, int64_t col, const fs::path& staged, std::string* error) {
    std::error_code ec;
    // A single rename puts the tile file into the session in one step; if it fails, the staged
    // file stays where it was.
    fs::rename(staged, SessionTileFile(row, col), ec);
    if (ec) {
        if (error) *error = "cannot move \"" + staged.string() + "\" into the session: " + ec.message();
        return false;
    }
    SyncFolder(folder());
    DropAutosavedTile(row, col);
    return true;
}

void WorldSession::DropAutosavedTile(int64_t row, int64_t col) {
    // The tile's autosaved terrain is older now: recovering it would undo this.
    std::error_code ec;
    const fs::path autosaved = AutosaveFolder(folder()) / AutosaveTerrainFileName(row, col);
    // A missing autosave file is not an error; the folder is synced only when something was
    // removed.
    if (fs::remove(autosaved, ec)) SyncFolder(autosaved.parent_path());
}

bool WorldSession::CreateStagingFolder(std::string* error) {
    // The session folder comes first because the staging folder lies inside it.
    return CreateFolder(folder(), error) && CreateFolder(StagingFolder(), error);
}

std::vector<std::string> WorldSession::TileFileNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    // An error stops the walk and returns the names found so far; a missing folder gives an empty
    // list.
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Temporary files of a write that was cut off start with a dot.
        if (!name.empty() && name.front() != '.' && it->is_regular_file(ec)) names.push_back(name);
    }
    // Sorting makes the order independent of the directory's own order.
    std::sort(names.begin(), names.end());
    return names;
}

void WorldSession::Discard() {
    std::error_code ec;
    // The world folder is synced only when something was actually removed.
    if (fs::remove_all(folder(), ec) > 0) SyncFolder(worldFolder_);
}

}  // namespace orv::world
