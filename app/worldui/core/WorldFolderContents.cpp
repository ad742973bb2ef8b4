/*
 * Sorts a folder's entries by name alone into those that belong to a world and all others. Tile
 * names must fully match a pattern. A save's temporary files are recognised by taking the name
 * world::AtomicFileWriter builds for a one-letter target, splitting it around that letter, and
 * checking what lies between the two parts.
 */
#include "app/worldui/core/WorldFolderContents.h"

#include <algorithm>
#include <regex>
#include <system_error>

#include "app/worldui/core/NewWorldRun.h"
#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"

namespace orv::app {
namespace {

namespace fs = std::filesystem;

bool IsTileFileName(const std::string& name) {
    // The pattern is compiled once, and it must match the whole name; a lowercase "x" between the
    // numbers does not match.
    static const std::regex kTile(std::string("terrain[0-9]+X[0-9]+_00000000\\.") + world::TerrainFileExtension);
    return std::regex_match(name, kTile);
}

bool IsWorldTextFileName(const std::string& name) {
    return name == world::SizeFileName || name == world::TreesFileName || name == world::ObjectsFileName;
}

}  // namespace

bool IsWorldEntryName(const std::string& name) {
    if (IsWorldTextFileName(name) || IsTileFileName(name)) return true;
    if (name == world::SessionFolderName || name == world::SaveCommitMarkName || name == kSetAsideFolderName)
        return true;
    // The file a save writes beside each of them before the rename, named around its target's.
    const std::string saving = world::AtomicFileWriter::TemporaryFor("y").filename().string();
    // The part before the 'y' becomes the prefix and the part after it the suffix.
    const std::string prefix = saving.substr(0, saving.find('y'));
    const std::string suffix = saving.substr(prefix.size() + 1);
    // The length test ensures a real target name lies between prefix and suffix.
    if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix)) {
        const std::string inner = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Only temporaries of the text files, tile files and commit mark count; any other name in
        // that shape is an ordinary entry.
        return IsWorldTextFileName(inner) || IsTileFileName(inner) || inner == world::SaveCommitMarkName;
    }
    return false;
}

WorldFolderContents ReadWorldFolderContents(const fs::path& folder) {
    WorldFolderContents contents;
    std::error_code error;
    std::vector<std::string> names;
    // Iteration stops at the first error, so a missing folder yields no names and an empty result.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // Sorting makes worldEntries and worldTextFiles come out in name order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!IsWorldEntryName(name)) {
            ++contents.otherEntries;
            continue;
        }
        contents.worldEntries.push_back(name);
        // Text and tile files are also counted in worldEntries, so callers subtract them to find
        // the remaining world entries.
        if (IsWorldTextFileName(name)) contents.worldTextFiles.push_back(name);
        if (IsTileFileName(name)) ++contents.tileFiles;
    }
    return contents;
}

}  // namespace orv::app
