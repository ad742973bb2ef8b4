#pragma once

// What a folder chosen for a new world already holds: the files of a world, which the new one
// replaces, and anything else, which stays beside it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orv::app {

struct WorldFolderContents {
    // Entries of a world: the size and text files, tile files, the session folder, the commit
    // mark and the temporary files of a save.
    std::vector<std::string> worldEntries;
    std::vector<std::string> worldTextFiles;  // of weltGroesse.txt, Baeume.txt, Objekte.txt: those there
    std::int64_t tileFiles = 0;
    std::int64_t otherEntries = 0;

    bool empty() const { return worldEntries.empty() && otherEntries == 0; }
};

// Whether an entry's name is one a world folder holds.
bool IsWorldEntryName(const std::string& name);

// The folder's entries, sorted by name; a folder that does not exist (yet) is empty.
WorldFolderContents ReadWorldFolderContents(const std::filesystem::path& folder);

}  // namespace orv::app
