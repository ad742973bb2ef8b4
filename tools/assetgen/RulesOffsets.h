#pragma once

#include "Linden.h"

#include <filesystem>

namespace orv::assetgen {

// The linden's part offsets as the rules library gives them (the game places the parts by the
// same numbers). Throws std::runtime_error when the library cannot be loaded.
LindenOffsets ReadLindenOffsets(const std::filesystem::path& rulesLibrary);

}  // namespace orv::assetgen
