#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "world/core/TileFileHeights.h"

// A world's relief in and out of a height map. The map's columns run along +X and its rows
// along +Z from the world's origin corner; value 0 is the range's low height, 65535 its high
// one, linear in between. A world of n tiles a side is a map of 512·n + 1 points a side, the
// tiles sharing their edge points. Both directions stream the map through one row of tiles at a
// time (the tiles along X at one Z), so the memory holds that row, never the whole map.
namespace orv::world {

inline constexpr int64_t HeightMapTop = 65535;

struct HeightRange {
    double low = 0;   // the height of value 0
    double high = 0;  // the height of value 65535
};

// Low below high, both finite. False with the reason otherwise.
bool CheckHeightRange(const HeightRange& range, std::string* error);

// Map points a side of a world of n tiles a side.
int64_t HeightMapSide(int64_t tilesPerSide);

// A tile's current heights, wherever they lie (the scene, the session, the world folder).
using TileHeightSource = std::function<bool(int64_t row, int64_t col, TileHeightValues& heights, std::string* error)>;
// Takes a tile's new heights.
using TileHeightSink =
    std::function<bool(int64_t row, int64_t col, const TileHeightValues& heights, std::string* error)>;
// Told after each tile (done of total); returns false to stop.
using TransferProgress = std::function<bool(int64_t done, int64_t total)>;

enum class TransferResult { Done, Failed, Cancelled };

// The lowest and highest height of the world.
TransferResult FindWorldHeightRange(int64_t tilesPerSide, const TileHeightSource& source, HeightRange& range,
                                    const TransferProgress& progress, std::string* error);

// Writes the world's map into the file (format by its extension), atomically: a failure or a
// stop leaves an existing file as it was. Heights outside the range are clamped to it.
TransferResult ExportHeightMap(int64_t tilesPerSide, const TileHeightSource& source, const HeightRange& range,
                               const std::filesystem::path& file, const TransferProgress& progress,
                               std::string* error);

// The points a side of a map file, after checking that it is one this program reads. False
// with the reason otherwise.
bool ProbeHeightMap(const std::filesystem::path& file, int64_t& side, std::string* error);

// Reads the map and hands every tile its heights, row of tiles by row of tiles. A map of
// another size than the world's is resampled bilinearly. The sink is called for every tile
// or, on failure or stop, for none after that point: callers that must change all or nothing
// collect first and apply once this returns Done.
TransferResult ImportHeightMap(int64_t tilesPerSide, const std::filesystem::path& file, const HeightRange& range,
                               const TileHeightSink& sink, const TransferProgress& progress, std::string* error);

}  // namespace orv::world
