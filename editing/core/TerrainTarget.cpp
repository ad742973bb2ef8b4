/*
 * Keeps the table of attached tiles and turns a stroke's writes into its undo command. Each tile's
 * TileTouch grows rectangles of what the stroke wrote and snapshots the whole grid before its
 * first write. Harvest cuts each rectangle out of that snapshot and keeps it as a patch only where
 * values really changed. Harvest runs at EndStroke for every tile, and for any tile that detaches
 * during the stroke.
 */
#include "editing/core/TerrainTarget.h"

#include "editing/core/TerrainStroke.h"

#include <algorithm>
#include <bit>

namespace orv::editing {

void TerrainTarget::Reset(std::int64_t tilesPerSide) {
    tiles_.clear();
    // A negative side count gives an empty world; a running stroke is dropped without a command.
    tilesPerSide_ = tilesPerSide > 0 ? tilesPerSide : 0;
    tiles_.resize(static_cast<std::size_t>(tilesPerSide_ * tilesPerSide_));
    FindTileStarts();
    stroke_ = false;
    pending_.clear();
    pendingBefore_.clear();
}

void TerrainTarget::FindTileStarts() {
    // Only starts 1 .. n - 1 are searched for; index n stays +inf.
    tileStarts_.assign(static_cast<std::size_t>(tilesPerSide_ + 1), HUGE_VALF);
    tileStarts_[0] = -HUGE_VALF;
    // Non-negative floats order as their bit patterns: bisect those for the first of each tile.
    const float far = static_cast<float>(2 * world::TileSize * (tilesPerSide_ + 1));
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (std::int64_t k = 1; k < tilesPerSide_; ++k) {
        std::uint32_t low = bits(0.0f), high = bits(far);  // tile(low) < k <= tile(high)
        // When 0 already maps to tile k, tile k starts at 0.
        if (mapping_(0.0f, tilesPerSide_, world::TileSize) >= k) {
            tileStarts_[static_cast<std::size_t>(k)] = 0.0f;
            continue;
        }
        // Bit patterns of positive floats stay below 2^31, so each search takes at most 31
        // halvings and ends with the least float whose tile is k or more.
        while (high - low > 1) {
            const std::uint32_t middle = low + (high - low) / 2;
            if (mapping_(std::bit_cast<float>(middle), tilesPerSide_, world::TileSize) >= k) high = middle;
            else low = middle;
        }
        tileStarts_[static_cast<std::size_t>(k)] = std::bit_cast<float>(high);
    }
}

void TerrainTarget::Attach(const TileViews& views) {
    if (views.row < 0 || views.col < 0 || views.row >= tilesPerSide_ || views.col >= tilesPerSide_) return;
    auto tile = std::make_unique<TileViews>(views);
    // The copy starts with a clean touch, so no earlier bookkeeping enters a stroke; attaching
    // over a slot replaces its tile.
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
    // No Harvest here, because it would read buffers that are gone, so the stroke loses this
    // tile's part.
    if (Loaded(row, col)) tiles_[static_cast<std::size_t>(row * tilesPerSide_ + col)].reset();
}

void TerrainTarget::BeginStroke(std::string label) {
    // A second Begin is ignored, keeping the first label and the writes so far.
    if (stroke_) return;
    stroke_ = true;
    label_ = std::move(label);
    pending_.clear();
    pendingBefore_.clear();
}

std::unique_ptr<Command> TerrainTarget::EndStroke() {
    if (!stroke_) return nullptr;
    ForEachTile([this](TileViews& tile) { Harvest(tile); });
    stroke_ = false;
    std::vector<TerrainPatch> patches = std::move(pending_);
    std::vector<std::vector<float>> before = std::move(pendingBefore_);
    // Cleared after the move, since a moved-from vector is valid but unspecified.
    pending_.clear();
    pendingBefore_.clear();
    // Null when every write left values as found, e.g. raising points already above the level.
    if (patches.empty()) return nullptr;
    return std::make_unique<TerrainStrokeCommand>(label_, std::move(patches), std::move(before));
}

void TerrainTarget::Keep(const TerrainPatch& patch, const std::vector<float>& wholeBefore, const float* grid, int stride) {
    std::vector<float> before = CutRect(wholeBefore.data(), stride, patch.rect);
    // A rectangle the stroke wrote over with equal values adds no patch.
    if (!SameAsRect(before, grid, stride, patch.rect)) {
        pending_.push_back(patch);
        pendingBefore_.push_back(std::move(before));
    }
}

void TerrainTarget::Harvest(TileViews& tile) {
    TileTouch& touch = tile.touch;
    if (!touch.strokeHeights.empty())
        Keep({tile.row, tile.col, 0, touch.strokeHeights}, touch.heightsBefore, tile.heights.heights, TerrainPointsPerSide);
    for (int layer = 1; layer <= kBlendLayers; ++layer) {
        const auto index = static_cast<std::size_t>(layer - 1);
        if (!touch.strokeBlend[index].empty())
            Keep({tile.row, tile.col, layer, touch.strokeBlend[index]}, touch.blendBefore[index], tile.blend[index],
                 world::BlendTexelsPerTile);
    }
    // Emptied snapshots let the next stroke's first write take a fresh one.
    touch.strokeHeights = {};
    touch.strokeBlend = {};
    touch.heightsBefore = {};
    touch.blendBefore = {};
}

void TerrainTarget::Record(TileViews& tile, int i, int j) {
    // The snapshot must come before the write WriteHeight makes next, or it would hold the new
    // height.
    BeforeHeightWrites(tile);
    tile.touch.strokeHeights.Add(i, j);
}

void TerrainTarget::RecordBlend(TileViews& tile, int layer, int x, int y) {
    BeforeBlendWrites(tile, layer);
    tile.touch.strokeBlend[static_cast<std::size_t>(layer - 1)].Add(x, y);
}

}  // namespace orv::editing
