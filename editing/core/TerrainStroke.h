#pragma once

// The command of one terrain stroke: per tile, the rectangles of heights and of blend values
// it touched, as they were before and after.

#include <cstdint>
#include <string>
#include <vector>

#include "editing/core/Command.h"
#include "editing/core/TerrainTarget.h"

namespace orv::editing {

// Cuts the rectangle out of a grid of `stride` columns.
std::vector<float> CutRect(const float* grid, int stride, const CellRect& rect);

// Writes the values of a patch back into an attached tile and marks what must be shown.
void PutPatch(TileViews& tile, const TerrainPatch& patch, const std::vector<float>& values);

class TerrainStrokeCommand : public Command {
public:
    TerrainStrokeCommand(TerrainTarget& target, std::string label, std::vector<TerrainPatch> patches);

    void Undo() override { Put(false); }
    void Redo() override { Put(true); }
    // Every tile it touched is loaded: the others' buffers are gone, and their stored copies
    // hold the state from when they left the view.
    bool Ready() const override;
    std::size_t MemoryBytes() const override;
    std::string Label() const override { return label_; }

    const std::vector<TerrainPatch>& patches() const { return patches_; }

private:
    void Put(bool after);

    TerrainTarget& target_;
    std::string label_;
    std::vector<TerrainPatch> patches_;
};

}  // namespace orv::editing
