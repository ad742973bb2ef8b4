#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/core/TileGrid.h"

// The terrain of an edited tile as an autosave keeps it: its heights and blend values as the
// engine holds them, copied in a few milliseconds on the main thread and written by the
// autosave's writer. Turning it into the engine's own tile file costs far more (the engine
// works out its detail levels and reads its maps back from the graphics card), so that is left
// to recovery, which rarely happens and may take its time.
namespace orv::world {

struct AutosaveTerrain {
    TileIndex tile;
    int64_t pointsPerSide = 0;
    std::vector<float> heights;  // pointsPerSide² values, in the engine's order
    int64_t blendTexels = 0;     // texels per side of each blend layer
    // The blend values of the terrain's layers from the second on (the first has none),
    // blendTexels² each, in the engine's order.
    std::vector<std::vector<float>> blendLayers;
};

// Its name inside the autosave's folder: "terrain3X12.Rohform".
std::string AutosaveTerrainFileName(int64_t row, int64_t col);
// The tile of such a name; false for any other name.
bool IsAutosaveTerrainFileName(std::string_view name, TileIndex& tile);

std::string AutosaveTerrainBytes(const AutosaveTerrain& terrain);
// False with the reason for anything but the complete content of such a file.
bool ReadAutosaveTerrain(std::string_view bytes, AutosaveTerrain& terrain, std::string* error);

}  // namespace orv::world
