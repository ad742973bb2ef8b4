/*
 * Keeps the world folders opened last. WithRecentWorld puts a folder in front of a list,
 * normalized and without duplicates. RecentWorldList::Remember applies it and writes the result
 * through StoreRecentWorlds into the kRecentWorldKeys slots, and ReadRecentWorlds reads those
 * slots back in order.
 */
#include "app/settings/RecentWorlds.h"

#include <algorithm>
#include <filesystem>

#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"

namespace orv::app {
namespace {

namespace fs = std::filesystem;

// One spelling per folder: "/w/a/" and "/w/./a" are "/w/a".
std::string Normal(const std::string& folder) {
    // After lexical normalization, trailing slashes are dropped, but a lone "/" stays so the root
    // keeps its name.
    std::string normal = fs::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

}  // namespace

std::vector<std::string> WithRecentWorld(const std::vector<std::string>& recent, const std::string& folder,
                                         std::size_t count) {
    // The new folder comes first, then each earlier one, normalized and added only if not yet
    // present: {"/b", "/a/"} with "/a" gives {"/a", "/b"}. Any entries beyond count are cut from
    // the tail.
    std::vector<std::string> list{Normal(folder)};
    for (const std::string& earlier : recent)
        if (std::find(list.begin(), list.end(), Normal(earlier)) == list.end()) list.push_back(Normal(earlier));
    if (list.size() > count) list.resize(count);
    return list;
}

std::string FolderAbove(const std::string& folder) {
    const fs::path normal(Normal(folder));
    // The root and an empty name have no relative path and give an empty result; "/a" gives "/".
    return normal.has_relative_path() ? normal.parent_path().string() : std::string();
}

std::vector<std::string> ReadRecentWorlds(const SettingsFile& file) {
    std::vector<std::string> recent;
    for (std::string_view key : kRecentWorldKeys)
        if (std::optional<std::string> folder = file.ReadText(key); folder && !folder->empty())
            recent.push_back(*folder);
    return recent;
}

void StoreRecentWorlds(SettingsFile& file, const std::vector<std::string>& recent) {
    // place advances only after a successful write, so a folder whose write fails leaves its key
    // to the next folder and the stored list has no gaps.
    std::size_t place = 0;
    for (const std::string& folder : recent)
        if (place < kRecentWorldKeys.size() && file.WriteText(kRecentWorldKeys[place], folder)) ++place;
    // Places left over keep nothing from an older, longer list.
    for (; place < kRecentWorldKeys.size(); ++place)
        if (file.ReadText(kRecentWorldKeys[place])) file.WriteText(kRecentWorldKeys[place], "");
}

void RecentWorldList::Remember(SettingsFile& file, const std::string& folder) {
    std::error_code ignored;
    // WithRecentWorld normalizes the absolute path before comparing, so a relative name and its
    // full path count as one folder.
    folders_ = WithRecentWorld(folders_, fs::absolute(folder, ignored).string(), kRecentWorldKeys.size());
    StoreRecentWorlds(file, folders_);
}

std::optional<std::string> RecentWorldList::At(int place) const {
    // A negative place or one past the end gives nothing.
    if (place < 0 || static_cast<std::size_t>(place) >= folders_.size()) return std::nullopt;
    return folders_[static_cast<std::size_t>(place)];
}

}  // namespace orv::app
