#include "editing/core/TerrainBrushes.h"

#include "editing/core/TerrainTarget.h"

namespace orv::editing {

// The single point edit over the tiles' own buffers, compiled once here.
template void SetPointHeight(TerrainTarget&, double, double, double, float);

}  // namespace orv::editing
