#include "editing/core/TerrainStroke.h"

#include <algorithm>

namespace orv::editing {

std::vector<float> CutRect(const float* grid, int stride, const CellRect& rect) {
    std::vector<float> out;
    if (rect.empty()) return out;
    const int width = rect.x1 - rect.x0 + 1;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(rect.y1 - rect.y0 + 1));
    for (int y = rect.y0; y <= rect.y1; ++y) {
        const float* row = grid + static_cast<std::int64_t>(y) * stride + rect.x0;
        out.insert(out.end(), row, row + width);
    }
    return out;
}

void PutPatch(TileViews& tile, const TerrainPatch& patch, const std::vector<float>& values) {
    const CellRect& rect = patch.rect;
    if (rect.empty()) return;
    const int width = rect.x1 - rect.x0 + 1;
    float* grid = patch.layer == 0 ? tile.heights.heights : tile.blend[static_cast<std::size_t>(patch.layer - 1)];
    const int stride = patch.layer == 0 ? TerrainPointsPerSide : world::BlendTexelsPerTile;
    if (!grid) return;
    auto source = values.begin();
    for (int y = rect.y0; y <= rect.y1; ++y, source += width)
        std::copy(source, source + width, grid + static_cast<std::int64_t>(y) * stride + rect.x0);
    if (patch.layer == 0) {
        tile.touch.heightsChanged = true;
        tile.touch.bodyStale = true;
    } else {
        CellRect& changed = tile.touch.blendChanged[static_cast<std::size_t>(patch.layer - 1)];
        changed.Add(rect.x0, rect.y0);
        changed.Add(rect.x1, rect.y1);
    }
}

TerrainStrokeCommand::TerrainStrokeCommand(TerrainTarget& target, std::string label,
                                           std::vector<TerrainPatch> patches)
    : target_(target), label_(std::move(label)), patches_(std::move(patches)) {}

std::size_t TerrainStrokeCommand::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    for (const TerrainPatch& patch : patches_)
        bytes += sizeof(patch) + (patch.before.size() + patch.after.size()) * sizeof(float);
    return bytes;
}

bool TerrainStrokeCommand::Ready() const {
    for (const TerrainPatch& patch : patches_)
        if (!target_.Loaded(patch.row, patch.col)) return false;
    return true;
}

void TerrainStrokeCommand::Put(bool after) {
    for (const TerrainPatch& patch : patches_)
        if (TileViews* tile = target_.Loaded(patch.row, patch.col)) PutPatch(*tile, patch, after ? patch.after : patch.before);
}

}  // namespace orv::editing
