// The brushes over the tiles' own buffers. They give the same terrain, to the bit, as the walks
// of one sample at a time would give, but work a column of the disc tile span by tile
// span: the tile, its views and everything that depends only on the column are found once per
// span, and samples that cannot change the outcome are passed over.

#include "editing/core/TerrainBrushes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "editing/core/TerrainTarget.h"

namespace orv::editing {
namespace {

constexpr int kNoPoint = -0x7fffffff;

// The tile of a coordinate along one axis. The rules library is asked only when the coordinate
// leaves the span of the tile it named last.
class AxisTile {
public:
    explicit AxisTile(const TerrainTarget& target) : target_(target) {}

    // Whether the tile differs from the one before.
    bool Find(float f) {
        if (f >= low_ && f < high_) return false;
        const std::int64_t before = tile_;
        tile_ = target_.TileAlong(f);
        low_ = target_.TileStart(tile_);
        high_ = target_.TileStart(tile_ + 1);
        return tile_ != before;
    }
    std::int64_t tile() const { return tile_; }

private:
    const TerrainTarget& target_;
    float low_ = 0, high_ = 0;  // empty until the first Find
    std::int64_t tile_ = -1;
};

double WorldEdge(const TerrainTarget& target) { return static_cast<double>(world::TileSize * target.tilesPerSide()); }

// The interior points a disc brush reaches on each tile, as a range of rows per point column,
// to be brushed afterwards row by row in the order of the buffer: a column of the disc crosses
// the rows of the grid a buffer row apart, which costs a cache line and often a page per point.
// Interior points have no copy on another tile, and the brush modes give every point the
// height f(h) however often and in whatever order they are applied, so only the points on the
// tile edges, whose copies may differ, are brushed at once in the order of the samples.
class InteriorRanges {
public:
    InteriorRanges(TerrainTarget& target, HeightBrushMode mode, float level)
        : target_(target), mode_(mode), level_(level) {}

    // Rows lo .. hi of point column i of a tile are reached.
    void Add(TileViews& tile, int i, int lo, int hi) {
        Ranges& r = Of(tile);
        int& low = r.lo[static_cast<std::size_t>(i)];
        int& high = r.hi[static_cast<std::size_t>(i)];
        if (low > high) {
            low = lo, high = hi;
        } else if (lo <= high + 1 && hi >= low - 1) {
            low = std::min(low, lo), high = std::max(high, hi);
        } else {
            Brush(tile, i, low, high);  // a second range on the column: brush the first now
            low = lo, high = hi;
        }
        r.iFirst = std::min(r.iFirst, i), r.iLast = std::max(r.iLast, i);
    }

    // Brushes every range, row by row.
    void Finish() {
        switch (mode_) {
            case HeightBrushMode::RaiseToLevel: return FinishAs<HeightBrushMode::RaiseToLevel>();
            case HeightBrushMode::LowerToLevel: return FinishAs<HeightBrushMode::LowerToLevel>();
            case HeightBrushMode::SetLevel: return FinishAs<HeightBrushMode::SetLevel>();
            case HeightBrushMode::SetNegativeLevel: return FinishAs<HeightBrushMode::SetNegativeLevel>();
        }
    }

private:
    struct Ranges {
        TileViews* tile = nullptr;
        std::array<int, TerrainPointsPerSide> lo, hi;
        int iFirst = kLastPoint, iLast = 0;
    };

    Ranges& Of(TileViews& tile) {
        for (Ranges& r : tiles_)
            if (r.tile == &tile) return r;
        Ranges& r = tiles_.emplace_back();
        r.tile = &tile;
        r.lo.fill(1);
        r.hi.fill(0);
        return r;
    }
    template <HeightBrushMode kMode>
    void FinishAs() {
        for (Ranges& r : tiles_) {
            int jFirst = kLastPoint, jLast = 0;
            for (int i = r.iFirst; i <= r.iLast; ++i) {
                const auto k = static_cast<std::size_t>(i);
                if (r.lo[k] > r.hi[k]) continue;
                jFirst = std::min(jFirst, r.lo[k]), jLast = std::max(jLast, r.hi[k]);
            }
            for (int j = jFirst; j <= jLast; ++j) {
                float* row = &r.tile->heights.at(0, j);
                // First find what changes, so that the tile's state before the stroke is kept
                // before anything is written; then write it.
                int first = TerrainPointsPerSide, last = -1;
                for (int i = r.iFirst; i <= r.iLast; ++i) {
                    const auto k = static_cast<std::size_t>(i);
                    const bool changes = j >= r.lo[k] && j <= r.hi[k] && BrushHeight(kMode, row[i], level_) != row[i];
                    first = changes && i < first ? i : first;
                    last = changes ? i : last;
                }
                if (last < 0) continue;
                target_.BeforeHeightWrites(*r.tile);
                for (int i = first; i <= last; ++i) {
                    const auto k = static_cast<std::size_t>(i);
                    const float h = row[i];
                    const float next = BrushHeight(kMode, h, level_);
                    row[i] = j >= r.lo[k] && j <= r.hi[k] && next != h ? next : h;
                }
                target_.NoteHeightWrites(*r.tile, first, last, j);
            }
        }
        tiles_.clear();
    }

    void Brush(TileViews& tile, int i, int lo, int hi) {
        for (int j = lo; j <= hi; ++j) BrushPoint(tile, i, j);
    }
    void BrushPoint(TileViews& tile, int i, int j) {
        const float h = tile.heights.at(i, j);
        const float next = BrushHeight(mode_, h, level_);
        if (next != h) target_.WriteHeight(tile, i, j, next);
    }

    TerrainTarget& target_;
    HeightBrushMode mode_;
    float level_;
    std::vector<Ranges> tiles_;
};

}  // namespace

namespace {

// The disc brush, one sample at a time in order: for the rare column whose samples step
// backwards (a rounding of sin 180 degrees below zero).
void HeightBrushColumn(TerrainTarget& target, HeightBrushMode mode, float level, const DiscColumn& col,
                       std::int64_t row, float fx, double pz) {
    const double edge = WorldEdge(target);
    float dz = -col.s;
    for (std::int64_t k = 0; k < col.samples; ++k, dz = dz + col.step) {
        const double z = pz + static_cast<double>(dz);
        if (!(z >= 0 && z <= edge)) continue;
        const world::TileIndex t{row, target.TileAlong(z)};
        TileViews* tile = target.Loaded(t.row, t.col);
        if (!tile) continue;
        const PointIndex p = NearestPoint(tile->heights.TerrainPosition(fx, static_cast<float>(z)));
        if (!InsideGrid(p)) continue;
        const float h = tile->heights.at(p.i, p.j);
        const float next = BrushHeight(mode, h, level);
        if (next != h) WriteSharedPoint(target, t, *tile, p, next);
    }
}

}  // namespace

void HeightBrush(TerrainTarget& target, HeightBrushMode mode, float r, float v, double px, double py, double pz) {
    if (target.tilesPerSide() <= 0) return;
    const float level = BrushLevel(mode, py, v);
    const double edge = WorldEdge(target);
    InteriorRanges interior(target, mode, level);
    auto brushShared = [&](world::TileIndex t, TileViews& tile, int i, int j) {
        const float h = tile.heights.at(i, j);
        const float next = BrushHeight(mode, h, level);
        if (next != h) WriteSharedPoint(target, t, tile, {i, j}, next);
    };
    ForEachDiscColumn(r, [&](const DiscColumn& col) {
        const double x = px + static_cast<double>(col.dx);
        if (!(x >= 0 && x <= edge)) return;
        const float fx = static_cast<float>(x);
        const std::int64_t row = target.TileAlong(x);
        if (!(col.step >= 0)) return HeightBrushColumn(target, mode, level, col, row, fx, pz);
        // The samples climb along z less than half a point apart, so on one tile a column reaches
        // every point row from that of its first sample down to that of its last: only the ends
        // of each tile span are needed, and the samples between are only counted through.
        float dz = -col.s;
        std::int64_t k = 0;
        while (k < col.samples && !(pz + static_cast<double>(dz) >= 0)) dz = dz + col.step, ++k;
        AxisTile along(target);
        while (k < col.samples) {
            const double z = pz + static_cast<double>(dz);
            if (!(z <= edge)) break;
            const float first = static_cast<float>(z);
            along.Find(first);
            const float spanEnd = target.TileStart(along.tile() + 1);
            float last = first;
            for (++k, dz = dz + col.step; k < col.samples; ++k, dz = dz + col.step) {
                const double next = pz + static_cast<double>(dz);
                if (!(next <= edge)) break;
                const float f = static_cast<float>(next);
                if (!(f < spanEnd)) break;
                last = f;
            }
            const world::TileIndex t{row, along.tile()};
            TileViews* tile = target.Loaded(t.row, t.col);
            if (!tile) continue;
            const HeightView& view = tile->heights;
            const int i = NearestIndex(view.TerrainU(fx));
            if (i < 0 || i > kLastPoint) continue;
            const int jHigh = std::min(NearestIndex(view.TerrainV(first)), kLastPoint);
            const int jLow = std::max(NearestIndex(view.TerrainV(last)), 0);
            if (jLow > jHigh) continue;
            if (i == 0 || i == kLastPoint) {
                // Edge points in the order the samples reach them.
                for (int j = jHigh; j >= jLow; --j) brushShared(t, *tile, i, j);
                continue;
            }
            if (jHigh == kLastPoint) brushShared(t, *tile, i, kLastPoint);
            const int lo = std::max(jLow, 1), hi = std::min(jHigh, kLastPoint - 1);
            if (lo <= hi) interior.Add(*tile, i, lo, hi);
            if (jLow == 0) brushShared(t, *tile, i, 0);
        }
    });
    interior.Finish();
}

namespace {

// One sample of the smoothing walk: its column's three x positions, its three z positions, the
// tile of each of the nine combinations ([a][b] for x[a], z[b]) and the point it writes.
struct SmoothSample {
    std::array<float, 3> x{}, z{};
    std::array<std::array<TileViews*, 3>, 3> tiles{};
    world::TileIndex t;
    PointIndex p;
};

// Walks the smoothing samples in order, skipping those with a neighbour on a tile that is not
// loaded, and hands on only the last of each run of consecutive samples that write the same
// point: pass 2 writes nothing else in between, so the run's earlier values would be written
// over at once. Both passes walk the same runs, so their queue stays in step.
template <typename RunEndFn>
void WalkSmoothRuns(TerrainTarget& target, float r, double px, double pz, RunEndFn&& runEnd) {
    if (target.tilesPerSide() <= 0) return;
    const float ex = r / static_cast<float>(DiscColumnsHalf(r));
    const double edge = WorldEdge(target);
    SmoothSample current, pending;
    bool havePending = false;
    ForEachDiscColumn(r, [&](const DiscColumn& col) {
        const double x = px + static_cast<double>(col.dx);
        if (!(x >= 0 && x <= edge)) return;
        const double xs[3] = {x + static_cast<double>(-ex), x, x + static_cast<double>(ex)};
        std::int64_t rows[3];
        for (int a = 0; a < 3; ++a) {
            rows[a] = target.TileAlong(xs[a]);
            current.x[static_cast<std::size_t>(a)] = static_cast<float>(xs[a]);
        }
        AxisTile along[3] = {AxisTile(target), AxisTile(target), AxisTile(target)};
        bool loaded = false;
        HeightView centre;
        int i = kNoPoint;
        float dz = -col.s;
        for (std::int64_t k = 0; k < col.samples; ++k, dz = dz + col.step) {
            const double z = pz + static_cast<double>(dz);
            if (!(z >= 0 && z <= edge)) {
                if (z > edge && col.step >= 0) break;
                continue;
            }
            const double zs[3] = {z + static_cast<double>(-col.step), z, z + static_cast<double>(col.step)};
            bool changed = false;
            for (std::size_t b = 0; b < 3; ++b) {
                current.z[b] = static_cast<float>(zs[b]);
                changed = along[b].Find(current.z[b]) || changed;
            }
            if (changed) {
                loaded = true;
                for (std::size_t a = 0; a < 3; ++a)
                    for (std::size_t b = 0; b < 3; ++b)
                        loaded = (current.tiles[a][b] = target.Loaded(rows[a], along[b].tile())) != nullptr && loaded;
                if (loaded) {
                    centre = current.tiles[1][1]->heights;
                    i = NearestIndex(centre.TerrainU(current.x[1]));
                    current.t = {rows[1], along[1].tile()};
                }
            }
            if (!loaded) continue;
            current.p = {i, NearestIndex(centre.TerrainV(current.z[1]))};
            if (havePending && (pending.tiles[1][1] != current.tiles[1][1] || pending.p.i != current.p.i ||
                                pending.p.j != current.p.j))
                runEnd(pending);
            pending = current;
            havePending = true;
        }
    });
    if (havePending) runEnd(pending);
}

// The nine height reads of a smoothing sample. Within a column one sample's upper neighbours are
// often the next one's own positions, to the bit: nothing is written while they are read, so a
// read at the same float position on the same tile is taken over instead of interpolated again.
class NeighbourReads {
public:
    // reads[a][b] at x[a], z[b].
    void Read(const SmoothSample& s, float (&reads)[3][3]) {
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t b = 0; b < 3; ++b) reads[a][b] = ReadOne(s, a, b);
        last_ = s;
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t b = 0; b < 3; ++b) lastReads_[a][b] = reads[a][b];
        haveLast_ = true;
    }

private:
    float ReadOne(const SmoothSample& s, std::size_t a, std::size_t b) {
        const TileViews* tile = s.tiles[a][b];
        if (haveLast_ && last_.x[a] == s.x[a])
            for (std::size_t c = 0; c < 3; ++c)
                if (last_.z[c] == s.z[b] && last_.tiles[a][c] == tile) return lastReads_[a][c];
        if (lineTile_[a][b] != tile || lineX_[a][b] != s.x[a]) {
            lines_[a][b] = HeightLine(tile->heights, tile->heights.TerrainU(s.x[a]));
            lineTile_[a][b] = tile;
            lineX_[a][b] = s.x[a];
        }
        return lines_[a][b].At(tile->heights.TerrainV(s.z[b]));
    }

    SmoothSample last_;
    float lastReads_[3][3] = {};
    bool haveLast_ = false;
    HeightLine lines_[3][3];
    const TileViews* lineTile_[3][3] = {};
    float lineX_[3][3] = {};
};

}  // namespace

void SmoothBrush(TerrainTarget& target, float r, double px, double pz, std::vector<float>& queue) {
    queue.clear();
    NeighbourReads neighbours;
    // The neighbours in their reading order, as (x step, z step) + 1.
    static constexpr int kOrder[8][2] = {{2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};
    // Where pass 2 writes, in the order of the walk: taken in pass 1 rather than walked again.
    // Kept between calls, as the queue is, so that a held brush allocates nothing per frame.
    struct Write {
        TileViews* tile;
        world::TileIndex t;
        PointIndex p;
    };
    thread_local std::vector<Write> writes;
    writes.clear();
    WalkSmoothRuns(target, r, px, pz, [&](const SmoothSample& s) {
        if (!InsideGrid(s.p)) return;
        float reads[3][3];
        neighbours.Read(s, reads);
        const float h = reads[1][1];
        float sum = 0;
        for (const auto& n : kOrder) sum += reads[n[0]][n[1]];
        queue.push_back((sum / 8.0f + h) / 2.0f);
        writes.push_back({s.tiles[1][1], s.t, s.p});
    });
    for (std::size_t k = 0; k < writes.size(); ++k) WriteSharedPoint(target, writes[k].t, *writes[k].tile, writes[k].p, queue[k]);
}

void TextureBrush(TerrainTarget& target, std::int64_t c, float r, double px, double pz) {
    const TexelDisc disc = TexelDiscOf(r, px, pz);
    const std::int64_t n = target.tilesPerSide();
    if (disc.d < 0 || n <= 0) return;
    // The texels are independent of each other, so the disc is walked in the order of the blend
    // buffers: row by row of texels along world Z, along world X within a row. reach[|k|] is the
    // greatest |j| whose half chord still reaches k; half chords shrink as |j| grows.
    std::vector<std::int64_t> reach(static_cast<std::size_t>(disc.d + 1));
    std::int64_t j = disc.d;
    for (std::int64_t k = 0; k <= disc.d; ++k) {
        while (disc.HalfChord(j) < k) --j;
        reach[static_cast<std::size_t>(k)] = j;
    }
    const std::int64_t rowFirst = std::max<std::int64_t>(0, TileOfTexel(std::max<std::int64_t>(1, disc.cx - disc.d)));
    const std::int64_t rowLast = std::min<std::int64_t>(n - 1, TileOfTexel(disc.cx + disc.d));
    const std::int64_t colFirst = std::max<std::int64_t>(0, TileOfTexel(std::max<std::int64_t>(1, disc.cz - disc.d)));
    const std::int64_t colLast = std::min<std::int64_t>(n - 1, TileOfTexel(disc.cz + disc.d));
    for (std::int64_t row = rowFirst; row <= rowLast; ++row) {
        const std::int64_t gx0 = row * world::BlendTexelsPerTile + 1;  // the tile's first global texel
        for (std::int64_t col = colFirst; col <= colLast; ++col) {
            TileViews* tile = target.Loaded(row, col);
            if (!tile) continue;
            const std::int64_t gz0 = col * world::BlendTexelsPerTile + 1;
            const std::int64_t gzFirst = std::max(gz0, disc.cz - disc.d);
            const std::int64_t gzLast = std::min(gz0 + world::BlendTexelsPerTile - 1, disc.cz + disc.d);
            for (int layer = 1; layer <= kBlendLayers; ++layer) {
                float* map = tile->blend[static_cast<std::size_t>(layer - 1)];
                if (!map) continue;
                const bool chosen = layer == c;
                const float value = chosen ? 1.0f : 0.0f;
                for (std::int64_t gz = gzFirst; gz <= gzLast; ++gz) {
                    const std::int64_t half = reach[static_cast<std::size_t>(std::abs(gz - disc.cz))];
                    const std::int64_t gxFirst = std::max(gx0, disc.cx - half);
                    const std::int64_t gxLast = std::min(gx0 + world::BlendTexelsPerTile - 1, disc.cx + half);
                    if (gxFirst > gxLast) continue;
                    const int y = static_cast<int>(gz - gz0);
                    float* line = map + static_cast<std::int64_t>(y) * world::BlendTexelsPerTile;
                    const int xFirst = static_cast<int>(gxFirst - gx0), xLast = static_cast<int>(gxLast - gx0);
                    int written = -1;
                    for (int x = xFirst; x <= xLast; ++x) {
                        if (CountsAsFull(line[x]) == chosen) continue;
                        if (written < 0) {
                            target.BeforeBlendWrites(*tile, layer);
                            target.NoteBlendWrites(*tile, layer, x, x, y);
                        }
                        line[x] = value;
                        written = x;
                    }
                    if (written >= 0) target.NoteBlendWrites(*tile, layer, written, written, y);
                }
            }
        }
    }
}

}  // namespace orv::editing
