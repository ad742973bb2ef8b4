#pragma once

// The world folders opened last, newest first, kept in the settings file under their own keys.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

class SettingsFile;

// The list with folder in front, each folder once, at most `count` long.
std::vector<std::string> WithRecentWorld(const std::vector<std::string>& recent, const std::string& folder,
                                         std::size_t count);

// The folder that holds this one ("/a/b" gives "/a"); empty for a folder without one.
std::string FolderAbove(const std::string& folder);

// Reads the stored list (keys in order, empty and missing ones skipped), and stores one. A
// folder whose name no settings line can hold is left out.
std::vector<std::string> ReadRecentWorlds(const SettingsFile& file);
void StoreRecentWorlds(SettingsFile& file, const std::vector<std::string>& recent);

// The list the file menu shows, kept in the settings file; the folder requesters start above
// its newest.
class RecentWorldList {
public:
    void Read(const SettingsFile& file) { folders_ = ReadRecentWorlds(file); }
    // This folder first, and stored. A folder given on the command line is named from Bin/;
    // the list holds where it really is.
    void Remember(SettingsFile& file, const std::string& folder);

    const std::vector<std::string>& folders() const { return folders_; }
    std::optional<std::string> At(int place) const;
    // The folder that holds the newest; empty while the list is.
    std::string RequesterStart() const { return folders_.empty() ? std::string() : FolderAbove(folders_.front()); }

private:
    std::vector<std::string> folders_;  // newest first
};

}  // namespace orv::app
