#pragma once

// The command of one terrain stroke: per tile, the rectangles of heights and of blend values
// it changed, with one copy of their values: the state the world does not show now. Undo and
// redo swap that copy with the tile's values, on the document's terrain. Between swaps a worker
// thread packs the copy.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "editing/core/Command.h"
#include "editing/core/TerrainTarget.h"

namespace orv::editing {

// Cuts the rectangle out of a grid of `stride` columns.
std::vector<float> CutRect(const float* grid, int stride, const CellRect& rect);
// Whether the grid's rectangle holds the values, as CutRect would give them.
bool SameAsRect(const std::vector<float>& values, const float* grid, int stride, const CellRect& rect);

// Swaps the values of a patch with those of an attached tile and marks what must be shown.
void SwapPatch(TileViews& tile, const TerrainPatch& patch, std::vector<float>& values);

class TerrainStrokeCommand final : public Command {
public:
    // values[k]: patch k's values before the stroke.
    TerrainStrokeCommand(std::string label, std::vector<TerrainPatch> patches, std::vector<std::vector<float>> values);
    ~TerrainStrokeCommand() override;
    TerrainStrokeCommand(const TerrainStrokeCommand&) = delete;
    TerrainStrokeCommand& operator=(const TerrainStrokeCommand&) = delete;

    void Undo(WorldDocument& document) override;
    void Redo(WorldDocument& document) override;
    // Every tile it touched is loaded: the others' buffers are gone, and their stored copies
    // hold the state from when they left the view.
    bool Ready(const WorldDocument& document) const override;
    // What the copy holds now: raw until the worker has packed it.
    std::size_t MemoryBytes() const override { return bytes_.load(std::memory_order_acquire); }
    bool Shrinking() const override { return packing_.load(std::memory_order_acquire); }
    std::string Label() const override { return label_; }

    const std::vector<TerrainPatch>& patches() const { return patches_; }
    // How many values the copy holds, packed or not.
    std::size_t ValueCount() const;
    // Patch k's stored values: before the stroke while it is done, after it while undone.
    std::vector<float> StoredValues(std::size_t k);
    // Blocks until the worker has packed the copy.
    void WaitUntilPacked();

private:
    struct Stored {
        std::vector<float> raw;
        std::vector<std::uint8_t> packed;
    };

    void Swap(TerrainTarget& target);
    // Patch k's values out of their packed copy.
    std::vector<float> Unpacked(std::size_t k) const;
    // A neighbour that was not loaded during the stroke has no patch of its own: it takes the
    // tile's edge points that the swap changed (`previous`: the values the tile held), loaded
    // or not.
    void ShareEdges(TerrainTarget& target, TileViews& tile, const TerrainPatch& patch,
                    const std::vector<float>& previous);
    bool PutsHeight(std::int64_t row, std::int64_t col, int i, int j) const;
    void StartPacking();
    // Stops the worker after the patch it is packing; the others stay raw.
    void StopPacking();
    std::size_t CountBytes() const;

    std::string label_;
    std::vector<TerrainPatch> patches_;
    // Owned by the worker while it runs; by the caller's thread otherwise.
    std::vector<Stored> stored_;
    std::atomic<std::size_t> bytes_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> packing_{false};
    std::thread packer_;
};

}  // namespace orv::editing
