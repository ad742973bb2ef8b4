/*
 * Holds a terrain stroke's undo data and applies it. TerrainTarget supplies the patches and their
 * values from before the stroke. A worker thread then packs each patch's copy and frees the raw
 * floats, updating the byte count as it goes. Undo and Redo run the same swap: each patch's copy
 * trades places with the loaded tile's cells, so the copy always holds the state not shown. The
 * worker is joined before stored_ is touched and restarted afterwards to pack the new copy, and
 * height swaps pass changed edge points on to neighbouring tiles.
 */
#include "editing/core/TerrainStroke.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "editing/core/PackedFloats.h"
#include "editing/core/TerrainBrushes.h"
#include "editing/core/WorldDocument.h"

namespace orv::editing {
namespace {

// Cells of an inclusive rectangle: x0 = 2, x1 = 4, y0 = 0, y1 = 1 gives 3 × 2 = 6.
std::size_t CellCount(const CellRect& rect) {
    return static_cast<std::size_t>(rect.x1 - rect.x0 + 1) * static_cast<std::size_t>(rect.y1 - rect.y0 + 1);
}

// Layer 0 is the height grid; layers 1 and 2 map to blend buffers 0 and 1.
float* GridOf(TileViews& tile, int layer) {
    return layer == 0 ? tile.heights.heights : tile.blend[static_cast<std::size_t>(layer - 1)];
}

int StrideOf(int layer) { return layer == 0 ? TerrainPointsPerSide : world::BlendTexelsPerTile; }

}  // namespace

// Rows are appended from y0 down to y1, so cell (x, y) sits at (y - y0) * width + (x - x0), the
// layout SameAsRect, SwapPatch and ShareEdges read.
std::vector<float> CutRect(const float* grid, int stride, const CellRect& rect) {
    std::vector<float> out;
    if (rect.empty()) return out;
    const int width = rect.x1 - rect.x0 + 1;
    out.reserve(CellCount(rect));
    for (int y = rect.y0; y <= rect.y1; ++y) {
        const float* row = grid + static_cast<std::int64_t>(y) * stride + rect.x0;
        out.insert(out.end(), row, row + width);
    }
    return out;
}

bool SameAsRect(const std::vector<float>& values, const float* grid, int stride, const CellRect& rect) {
    if (rect.empty()) return values.empty();
    const int width = rect.x1 - rect.x0 + 1;
    // A copy of the wrong length is rejected before any row is compared, so the comparison never
    // runs past its end.
    if (values.size() != CellCount(rect)) return false;
    auto source = values.begin();
    for (int y = rect.y0; y <= rect.y1; ++y, source += width)
        if (!std::equal(source, source + width, grid + static_cast<std::int64_t>(y) * stride + rect.x0)) return false;
    return true;
}

void SwapPatch(TileViews& tile, const TerrainPatch& patch, std::vector<float>& values) {
    const CellRect& rect = patch.rect;
    float* grid = GridOf(tile, patch.layer);
    // An empty rectangle or a missing layer buffer leaves both the values and the tile untouched.
    if (rect.empty() || !grid) return;
    const int width = rect.x1 - rect.x0 + 1;
    const int stride = StrideOf(patch.layer);
    auto source = values.begin();
    // Afterwards `values` holds what the tile showed, and the tile shows what was stored.
    for (int y = rect.y0; y <= rect.y1; ++y, source += width)
        std::swap_ranges(source, source + width, grid + static_cast<std::int64_t>(y) * stride + rect.x0);
    // Heights change geometry and the physics body; blend values only need their texels uploaded.
    if (patch.layer == 0) {
        tile.touch.heightsChanged.Add(rect);
        tile.touch.bodyStale = true;
    } else {
        CellRect& changed = tile.touch.blendChanged[static_cast<std::size_t>(patch.layer - 1)];
        changed.Add(rect.x0, rect.y0);
        changed.Add(rect.x1, rect.y1);
    }
}

TerrainStrokeCommand::TerrainStrokeCommand(std::string label, std::vector<TerrainPatch> patches,
                                           std::vector<std::vector<float>> values)
    : label_(std::move(label)), patches_(std::move(patches)), stored_(patches_.size()) {
    // values[k] pairs with patches_[k]; extra values are dropped, and a patch without values keeps
    // an empty copy.
    for (std::size_t k = 0; k < stored_.size() && k < values.size(); ++k) stored_[k].raw = std::move(values[k]);
    bytes_.store(CountBytes(), std::memory_order_release);
    StartPacking();
}

// The join is required: the worker captures this and walks stored_, which would otherwise be
// destroyed under it.
TerrainStrokeCommand::~TerrainStrokeCommand() { StopPacking(); }

std::size_t TerrainStrokeCommand::CountBytes() const {
    std::size_t bytes = sizeof(*this) + label_.capacity();
    for (const Stored& stored : stored_)
        bytes += sizeof(TerrainPatch) + sizeof(Stored) + stored.raw.capacity() * sizeof(float) + stored.packed.capacity();
    return bytes;
}

void TerrainStrokeCommand::StartPacking() {
    // packer_ must not be joinable here, because assigning over a joinable thread terminates; each
    // caller stops the worker first or is the constructor.
    if (std::none_of(stored_.begin(), stored_.end(), [](const Stored& stored) { return !stored.raw.empty(); })) return;
    stop_.store(false, std::memory_order_relaxed);
    packing_.store(true, std::memory_order_release);
    packer_ = std::thread([this] {
        for (Stored& stored : stored_) {
            if (stop_.load(std::memory_order_relaxed)) break;
            if (stored.raw.empty()) continue;
            try {
                stored.packed = PackFloats(stored.raw);
            } catch (const std::exception&) {
                break;  // out of memory: the copies left stay raw, as exact as packed ones
            }
            // Swapping with an empty vector frees the buffer, and MemoryBytes counts capacity.
            std::vector<float>().swap(stored.raw);
            bytes_.store(CountBytes(), std::memory_order_release);
        }
        // Reached on every exit, including a stop or a failed pack, so Shrinking turns false.
        packing_.store(false, std::memory_order_release);
    });
}

void TerrainStrokeCommand::StopPacking() {
    // The flag is read only between patches, so the join waits for the patch in progress.
    stop_.store(true, std::memory_order_relaxed);
    WaitUntilPacked();
}

void TerrainStrokeCommand::WaitUntilPacked() {
    if (packer_.joinable()) packer_.join();
}

std::vector<float> TerrainStrokeCommand::StoredValues(std::size_t k) {
    StopPacking();
    // A raw copy is returned as it is; a packed one is unpacked into as many floats as the
    // rectangle has cells.
    std::vector<float> values = stored_[k].raw.empty() ? Unpacked(k) : stored_[k].raw;
    StartPacking();
    return values;
}

std::vector<float> TerrainStrokeCommand::Unpacked(std::size_t k) const {
    std::vector<float> values(CellCount(patches_[k].rect));
    UnpackFloats(stored_[k].packed, values);
    return values;
}

std::size_t TerrainStrokeCommand::ValueCount() const {
    std::size_t count = 0;
    for (const TerrainPatch& patch : patches_) count += CellCount(patch.rect);
    return count;
}

// Swapping twice gives back the starting state, so one operation serves both directions.
void TerrainStrokeCommand::Undo(WorldDocument& document) { Swap(document.terrain()); }
void TerrainStrokeCommand::Redo(WorldDocument& document) { Swap(document.terrain()); }

bool TerrainStrokeCommand::Ready(const WorldDocument& document) const {
    // Swap skips a patch whose tile is not loaded, which would leave the stroke half applied.
    for (const TerrainPatch& patch : patches_)
        if (!document.terrain().Loaded(patch.row, patch.col)) return false;
    return true;
}

bool TerrainStrokeCommand::PutsHeight(std::int64_t row, std::int64_t col, int i, int j) const {
    return std::any_of(patches_.begin(), patches_.end(), [&](const TerrainPatch& patch) {
        return patch.layer == 0 && patch.row == row && patch.col == col && i >= patch.rect.x0 && i <= patch.rect.x1 &&
               j >= patch.rect.y0 && j <= patch.rect.y1;
    });
}

void TerrainStrokeCommand::ShareEdges(TerrainTarget& target, TileViews& tile, const TerrainPatch& patch,
                                      const std::vector<float>& previous) {
    const CellRect& rect = patch.rect;
    const int width = rect.x1 - rect.x0 + 1;
    for (int j = rect.y0; j <= rect.y1; ++j) {
        const bool rowEdge = j == 0 || j == kLastPoint;
        // Rows 0 and kLastPoint visit every i; other rows visit only columns 0 and kLastPoint.
        // With x0 = 3, x1 = 10 on row 5, i = 3 is skipped, i jumps to kLastPoint, which is past
        // x1, and the row ends.
        for (int i = rect.x0; i <= rect.x1; i = rowEdge || i == kLastPoint ? i + 1 : kLastPoint) {
            if (!rowEdge && i != 0 && i != kLastPoint) continue;
            // Only what the step changes: a copy that differed before the stroke stays as it was.
            const float h = tile.heights.at(i, j);
            if (previous[static_cast<std::size_t>((j - rect.y0) * width + (i - rect.x0))] == h) continue;
            ForEachOtherCopy({tile.row, tile.col}, {i, j}, [&](std::int64_t row, std::int64_t col, int oi, int oj) {
                if (PutsHeight(row, col, oi, oj)) return;  // its own patch puts it back
                // A loaded neighbour takes the height now; an unloaded one is owed it through
                // OwedEdges.
                if (TileViews* other = target.Loaded(row, col)) target.WriteHeight(*other, oi, oj, h);
                else target.OweHeight(row, col, oi, oj, h);
            });
        }
    }
}

void TerrainStrokeCommand::Swap(TerrainTarget& target) {
    StopPacking();
    for (std::size_t k = 0; k < patches_.size(); ++k) {
        const TerrainPatch& patch = patches_[k];
        TileViews* tile = target.Loaded(patch.row, patch.col);
        // A patch whose tile is not loaded is skipped, and its copy stays as it was.
        if (!tile) continue;
        Stored& stored = stored_[k];
        // The swap needs raw floats, so a packed copy is unpacked first and its bytes freed.
        if (stored.raw.empty()) {
            stored.raw = Unpacked(k);
            std::vector<std::uint8_t>().swap(stored.packed);
        }
        SwapPatch(*tile, patch, stored.raw);
        // stored.raw now holds the heights the tile showed before the swap, and edges are compared
        // against those.
        if (patch.layer == 0) ShareEdges(target, *tile, patch, stored.raw);
    }
    bytes_.store(CountBytes(), std::memory_order_release);
    // The copies just swapped in are raw again, and the restarted worker packs them.
    StartPacking();
}

}  // namespace orv::editing
