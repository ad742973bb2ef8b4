#pragma once

#include <filesystem>

namespace orv::assetgen {

// Writes every generated asset below dataDir (the runtime tree's Data/ folder), creating the
// nine resource folders; the linden's parts are fitted to the offsets of the rules library.
// The same bytes on every run. Throws std::runtime_error on failure.
void GenerateAssets(const std::filesystem::path& dataDir, const std::filesystem::path& rulesLibrary);

}  // namespace orv::assetgen
