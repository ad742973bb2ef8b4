#pragma once

// The world folders opened last, newest first, kept in the settings file under their own keys.

#include <cstddef>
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

}  // namespace orv::app
