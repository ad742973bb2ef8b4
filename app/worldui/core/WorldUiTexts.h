#pragma once

// The texts the world windows and messages show: language entries put together, and the few
// fixed texts that have no entry of their own. All 8-bit, like the language table.

#include <cstdint>
#include <string>
#include <vector>

#include "app/language/LanguageTable.h"
#include "app/worldui/core/WorldFolderContents.h"
#include "app/worldui/core/WorldSizeInput.h"
#include "world/core/TileGrid.h"
#include "world/core/TileProblem.h"

namespace orv::app {

// The size label ":" line break "(" the tile label "512m)".
std::string WorldSizeLabel(const LanguageTable& texts);

// The message for a size the window refuses, naming the accepted range.
std::string WorldSizeMessage(const LanguageTable& texts);

// Entry 54, then which tile of how many: "Erstelle Kachel 2 von 16".
std::string TileProgressText(const LanguageTable& texts, std::int64_t sprache, std::int64_t number,
                             std::int64_t total);

// The folder chosen for a new world is not empty: what the new world replaces and what stays
// beside it, and whether to go on.
std::string ReplaceFolderQuestion(std::int64_t sprache, const std::string& folder,
                                  const WorldFolderContents& contents);

// Not enough room for the tile files of a new world: what is needed and what is free.
std::string DiskSpaceMessage(std::int64_t sprache, std::uint64_t neededBytes, std::uint64_t availableBytes);

// Writing the world failed; `detail` says which file and why.
std::string SaveFailedMessage(std::int64_t sprache, const std::string& detail);
std::string NewWorldFailedMessage(std::int64_t sprache, const std::string& detail);
std::string OpenWorldFailedMessage(std::int64_t sprache, const std::string& detail);
// Records under tile markers outside the grid: how many trees and objects, which markers
// (those kept by the reader; "..." when there were more), and that saving drops them.
std::string OutsideRecordsMessage(std::int64_t sprache, std::int64_t tilesPerSide, std::int64_t trees,
                                  std::int64_t objects, const std::vector<world::TileIndex>& markers, bool more);

// The problems of tiles, one a line, in the table's language; the engine's and the system's
// own words in them stay as those give them.
std::string TileProblemLines(const LanguageTable& texts, const std::vector<world::TileProblem>& problems);

// A tile or its file failed while the world was open; `detail` names each, one a line.
std::string TileProblemsMessage(std::int64_t sprache, const std::string& detail);
// An autosave could not be written; the world stays open, and the next autosave tries again.
std::string AutosaveFailedMessage(std::int64_t sprache, const std::string& detail);

}  // namespace orv::app
