#pragma once

// The loaded tiles as the brushes see them: views onto each tile's heights and layer blend
// values, the tile of a position, and the bookkeeping of an edit. Every write goes through
// here, so a stroke knows what it touched (for its undo command) and the engine side knows
// what to show again.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tarnholm.h"
#include "editing/core/Command.h"
#include "editing/core/HeightView.h"
#include "world/core/OwedEdges.h"
#include "world/core/TileGrid.h"
#include "world/core/WorldConstants.h"

namespace orv::editing {

// Layers 1 and 2 have blend values; layer 0 is the base under them.
inline constexpr int kBlendLayers = 2;

// An inclusive rectangle of grid cells; empty until something is added.
struct CellRect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    void Add(int x, int y) {
        if (empty()) {
            x0 = x1 = x;
            y0 = y1 = y;
            return;
        }
        x0 = x < x0 ? x : x0;
        x1 = x > x1 ? x : x1;
        y0 = y < y0 ? y : y0;
        y1 = y > y1 ? y : y1;
    }
    void Add(const CellRect& rect) {
        if (rect.empty()) return;
        Add(rect.x0, rect.y0);
        Add(rect.x1, rect.y1);
    }
};

// What edits did to a tile: during the running stroke (for its command), and since the engine
// side last showed the tile.
struct TileTouch {
    CellRect strokeHeights;
    std::array<CellRect, kBlendLayers> strokeBlend;
    std::vector<float> heightsBefore;  // the whole grid as the stroke found it
    std::array<std::vector<float>, kBlendLayers> blendBefore;

    CellRect heightsChanged;      // points whose geometry to show again
    bool bodyStale = false;       // physics heightfield to refresh once no stroke runs
    std::array<CellRect, kBlendLayers> blendChanged;  // texels to upload
};

struct TileViews {
    std::int64_t row = 0;
    std::int64_t col = 0;
    HeightView heights;
    // Blend values of layers 1 and 2: 1024 x 1024, texel x along world X, texel rows along world Z.
    std::array<float*, kBlendLayers> blend{};
    TileTouch touch;

    float& blendAt(int layer, int x, int y) const {
        return blend[static_cast<std::size_t>(layer - 1)][static_cast<std::int64_t>(y) * world::BlendTexelsPerTile + x];
    }
};

// Where an edit changed a tile: a rectangle of its heights or of one layer's blend values.
struct TerrainPatch {
    std::int64_t row = 0;
    std::int64_t col = 0;
    int layer = 0;  // 0: heights; 1, 2: that layer's blend values
    CellRect rect;
};

class TerrainTarget {
public:
    using Tile = TileViews;

    // mapping: the rules library's tile of a coordinate; needed before a world of more than
    // one tile a side is attached.
    void SetMapping(TarnholmTerrainTile mapping) { mapping_ = mapping; }

    // Forgets every tile and any running stroke (a world is opened or cleared).
    void Reset(std::int64_t tilesPerSide);
    std::int64_t tilesPerSide() const { return tilesPerSide_; }

    // A tile became Loaded (its views stay valid until Detach) or stopped being Loaded.
    void Attach(const TileViews& views);
    void Detach(std::int64_t row, std::int64_t col);
    // The tile's buffers are already gone: forget it and what the running stroke did to it.
    void Drop(std::int64_t row, std::int64_t col);
    // Whether the running stroke changed the tile.
    bool TouchedByStroke(std::int64_t row, std::int64_t col) {
        const TileViews* tile = Loaded(row, col);
        if (!stroke_ || !tile) return false;
        return !tile->touch.strokeHeights.empty() || !tile->touch.strokeBlend[0].empty() ||
               !tile->touch.strokeBlend[1].empty();
    }

    TileViews* Loaded(std::int64_t row, std::int64_t col) {
        if (row < 0 || col < 0 || row >= tilesPerSide_ || col >= tilesPerSide_) return nullptr;
        return tiles_[static_cast<std::size_t>(row * tilesPerSide_ + col)].get();
    }
    const TileViews* Loaded(std::int64_t row, std::int64_t col) const {
        return const_cast<TerrainTarget*>(this)->Loaded(row, col);
    }
    std::int64_t TileAlong(double coordinate) const {
        return static_cast<std::int64_t>(mapping_(static_cast<float>(coordinate), tilesPerSide_, world::TileSize));
    }
    // The least coordinate (as the float the rules library is given) of tile k or beyond along
    // an axis; -inf for k = 0 and +inf for k = tilesPerSide. The tile of a coordinate only grows
    // with it, so a walk knows where its tile ends without asking for every sample.
    float TileStart(std::int64_t k) const { return tileStarts_[static_cast<std::size_t>(k)]; }
    world::TileIndex TileOf(double x, double z) const {
        return {static_cast<std::int64_t>(mapping_(static_cast<float>(x), tilesPerSide_, world::TileSize)),
                static_cast<std::int64_t>(mapping_(static_cast<float>(z), tilesPerSide_, world::TileSize))};
    }

    // The brushes' access to a tile.
    float HeightAt(const TileViews& tile, float x, float z) const { return tile.heights.HeightAt(x, z); }
    TerrainSpace TerrainPosition(const TileViews& tile, float x, float z) const {
        return tile.heights.TerrainPosition(x, z);
    }
    float PointHeight(const TileViews& tile, int i, int j) const { return tile.heights.at(i, j); }
    // Where heights for the shared edge points of tiles that are not loaded wait for them.
    void SetOwedEdges(world::OwedEdges* owed) { owed_ = owed; }
    world::OwedEdges* owedEdges() const { return owed_; }
    void OweHeight(std::int64_t row, std::int64_t col, int i, int j, float h) {
        if (owed_ && row >= 0 && col >= 0 && row < tilesPerSide_ && col < tilesPerSide_) owed_->Owe({row, col}, i, j, h);
    }
    void WriteHeight(TileViews& tile, int i, int j, float h) {
        if (stroke_) Record(tile, i, j);
        tile.heights.at(i, j) = h;
        tile.touch.heightsChanged.Add(i, j);
        tile.touch.bodyStale = true;
    }
    // Writes into a row of heights straight through the buffer, for points no other tile shares:
    // BeforeHeightWrites once before the first write into a tile, NoteHeightWrites for points
    // i0 .. i1 of row j after.
    void BeforeHeightWrites(TileViews& tile) {
        if (stroke_ && tile.touch.heightsBefore.empty())
            tile.touch.heightsBefore.assign(tile.heights.heights, tile.heights.heights + TerrainPointsPerSide * TerrainPointsPerSide);
    }
    void NoteHeightWrites(TileViews& tile, int i0, int i1, int j) {
        if (stroke_) {
            tile.touch.strokeHeights.Add(i0, j);
            tile.touch.strokeHeights.Add(i1, j);
        }
        tile.touch.heightsChanged.Add(i0, j);
        tile.touch.heightsChanged.Add(i1, j);
        tile.touch.bodyStale = true;
    }
    float Blend(const TileViews& tile, int layer, int x, int y) const { return tile.blendAt(layer, x, y); }
    // Writes into a blend row straight through its buffer: BeforeBlendWrites once before the
    // first write into a layer of a tile, NoteBlendWrites for texels x0 .. x1 of row y after.
    void BeforeBlendWrites(TileViews& tile, int layer) {
        const auto index = static_cast<std::size_t>(layer - 1);
        if (stroke_ && tile.touch.blendBefore[index].empty())
            tile.touch.blendBefore[index].assign(tile.blend[index], tile.blend[index] + world::BlendTexelsPerTile * world::BlendTexelsPerTile);
    }
    void NoteBlendWrites(TileViews& tile, int layer, int x0, int x1, int y) {
        const auto index = static_cast<std::size_t>(layer - 1);
        if (stroke_) {
            tile.touch.strokeBlend[index].Add(x0, y);
            tile.touch.strokeBlend[index].Add(x1, y);
        }
        tile.touch.blendChanged[index].Add(x0, y);
        tile.touch.blendChanged[index].Add(x1, y);
    }
    void WriteBlend(TileViews& tile, int layer, int x, int y, float value) {
        if (stroke_) RecordBlend(tile, layer, x, y);
        tile.blendAt(layer, x, y) = value;
        tile.touch.blendChanged[static_cast<std::size_t>(layer - 1)].Add(x, y);
    }

    // A stroke runs from the press of an action to its release; edits outside one are not
    // recorded. EndStroke returns the stroke's command, or null when it changed nothing.
    void BeginStroke(std::string label);
    bool StrokeActive() const { return stroke_; }
    std::unique_ptr<Command> EndStroke();

    // Every attached tile, for the engine side to show what changed.
    template <typename Fn>
    void ForEachTile(Fn&& fn) {
        for (auto& tile : tiles_)
            if (tile) fn(*tile);
    }

private:
    void Record(TileViews& tile, int i, int j);
    void RecordBlend(TileViews& tile, int layer, int x, int y);
    // Moves what the running stroke did to a tile into the pending patches.
    void Harvest(TileViews& tile);
    // Adds a patch, with its values cut from the grid as the stroke found it, if the stroke
    // changed any of them.
    void Keep(const TerrainPatch& patch, const std::vector<float>& wholeBefore, const float* grid, int stride);
    void FindTileStarts();

    TarnholmTerrainTile mapping_ = nullptr;
    world::OwedEdges* owed_ = nullptr;
    std::int64_t tilesPerSide_ = 0;
    std::vector<float> tileStarts_{-HUGE_VALF, HUGE_VALF};
    std::vector<std::unique_ptr<TileViews>> tiles_;
    bool stroke_ = false;
    std::string label_;
    std::vector<TerrainPatch> pending_;
    std::vector<std::vector<float>> pendingBefore_;  // each pending patch's values before the stroke
};

}  // namespace orv::editing
