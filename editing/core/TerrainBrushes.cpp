#include "editing/core/TerrainBrushes.h"

#include "editing/core/TerrainTarget.h"

namespace orv::editing {

// The brushes over the tiles' own buffers, compiled once here.
template void SetPointHeight(TerrainTarget&, double, double, double, float);
template void HeightBrush(TerrainTarget&, HeightBrushMode, float, float, double, double, double);
template void SmoothBrush(TerrainTarget&, float, double, double, std::vector<float>&);
template void TextureBrush(TerrainTarget&, std::int64_t, float, double, double);

}  // namespace orv::editing
