#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "world/core/MeshTable.h"
#include "world/core/OwedEdges.h"
#include "world/core/TileGrid.h"
#include "world/core/WorldRecords.h"

namespace orv::world {

// The open world and the world-level records the application owns for the whole run.
struct World {
    TileGrid grid;
    std::string worldFolder;
    std::string previousWorldFolder;
    MeshTable meshTable;
    PlacedTree treeTemplate;  // the tree the tree tool places next
    OwedEdges owedEdges;      // edge heights for tiles that were not loaded when brushed

    int64_t tilesPerSide() const { return grid.tilesPerSide(); }
};

// Whether a coordinate survives the engine's 32-bit float positions.
inline bool FitsEngineFloat(double v) { return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX); }

// Whether an object record can be shown: a mesh identifier in range naming a loaded mesh,
// and a position the engine can hold. Records that fail get no entity but stay in the model.
bool CanCreateEntity(const PlacedObject& object, const MeshTable& meshes);

}  // namespace orv::world
