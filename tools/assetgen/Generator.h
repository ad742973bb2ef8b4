#pragma once

#include <filesystem>

namespace orv::assetgen {

// Writes every generated asset below dataDir (the runtime tree's Data/ folder), creating the
// nine resource folders. The same bytes on every run. Throws std::runtime_error on failure.
void GenerateAssets(const std::filesystem::path& dataDir);

}  // namespace orv::assetgen
