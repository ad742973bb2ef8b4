#include "editing/core/TerrainTarget.h"

#include "editing/core/TerrainStroke.h"

#include <algorithm>

namespace orv::editing {

void TerrainTarget::Reset(std::int64_t tilesPerSide) {
    tiles_.clear();
    tilesPerSide_ = tilesPerSide > 0 ? tilesPerSide : 0;
    tiles_.resize(static_cast<std::size_t>(tilesPerSide_ * tilesPerSide_));
    stroke_ = false;
    pending_.clear();
}

void TerrainTarget::Attach(const TileViews& views) {
    if (views.row < 0 || views.col < 0 || views.row >= tilesPerSide_ || views.col >= tilesPerSide_) return;
    auto tile = std::make_unique<TileViews>(views);
    tile->touch = TileTouch{};
    tiles_[static_cast<std::size_t>(views.row * tilesPerSide_ + views.col)] = std::move(tile);
}

void TerrainTarget::Detach(std::int64_t row, std::int64_t col) {
    TileViews* tile = Loaded(row, col);
    if (!tile) return;
    // A tile that leaves the view in the middle of a stroke keeps its part of the command.
    if (stroke_) Harvest(*tile);
    tiles_[static_cast<std::size_t>(row * tilesPerSide_ + col)].reset();
}

void TerrainTarget::Drop(std::int64_t row, std::int64_t col) {
    if (Loaded(row, col)) tiles_[static_cast<std::size_t>(row * tilesPerSide_ + col)].reset();
}

void TerrainTarget::BeginStroke(std::string label) {
    if (stroke_) return;
    stroke_ = true;
    label_ = std::move(label);
    pending_.clear();
}

std::unique_ptr<Command> TerrainTarget::EndStroke() {
    if (!stroke_) return nullptr;
    ForEachTile([this](TileViews& tile) { Harvest(tile); });
    stroke_ = false;
    std::vector<TerrainPatch> patches = std::move(pending_);
    pending_.clear();
    if (patches.empty()) return nullptr;
    return std::make_unique<TerrainStrokeCommand>(*this, label_, std::move(patches));
}

void TerrainTarget::Harvest(TileViews& tile) {
    TileTouch& touch = tile.touch;
    if (!touch.strokeHeights.empty()) {
        TerrainPatch patch{tile.row, tile.col, 0, touch.strokeHeights, {}, {}};
        patch.before = CutRect(touch.heightsBefore.data(), TerrainPointsPerSide, patch.rect);
        patch.after = CutRect(tile.heights.heights, TerrainPointsPerSide, patch.rect);
        if (patch.before != patch.after) pending_.push_back(std::move(patch));
    }
    for (int layer = 1; layer <= kBlendLayers; ++layer) {
        const auto index = static_cast<std::size_t>(layer - 1);
        if (touch.strokeBlend[index].empty()) continue;
        TerrainPatch patch{tile.row, tile.col, layer, touch.strokeBlend[index], {}, {}};
        patch.before = CutRect(touch.blendBefore[index].data(), kBlendTexels, patch.rect);
        patch.after = CutRect(tile.blend[index], kBlendTexels, patch.rect);
        if (patch.before != patch.after) pending_.push_back(std::move(patch));
    }
    touch.strokeHeights = {};
    touch.strokeBlend = {};
    touch.heightsBefore = {};
    touch.blendBefore = {};
}

void TerrainTarget::Record(TileViews& tile, int i, int j) {
    TileTouch& touch = tile.touch;
    if (touch.heightsBefore.empty())
        touch.heightsBefore.assign(tile.heights.heights, tile.heights.heights + TerrainPointsPerSide * TerrainPointsPerSide);
    touch.strokeHeights.Add(i, j);
}

void TerrainTarget::RecordBlend(TileViews& tile, int layer, int x, int y) {
    const auto index = static_cast<std::size_t>(layer - 1);
    TileTouch& touch = tile.touch;
    if (touch.blendBefore[index].empty())
        touch.blendBefore[index].assign(tile.blend[index], tile.blend[index] + kBlendTexels * kBlendTexels);
    touch.strokeBlend[index].Add(x, y);
}

}  // namespace orv::editing
