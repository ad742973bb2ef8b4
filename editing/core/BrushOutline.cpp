/*
 * Builds the ring drawn on the ground as runs of inner and outer corner pairs, each corner raised
 * to the loaded ground under it. ToolOutline picks the centre and radius from the tool mode,
 * RingOutline walks CornersFor(radius) angles around that centre, and GroundHeight supplies each
 * corner's height. Stretches break where either corner has no loaded ground, and a stretch running
 * past the last angle is joined onto the one starting at angle zero.
 */
#include "editing/core/BrushOutline.h"

#include <algorithm>
#include <cmath>

#include "editing/core/TerrainBrushes.h"
#include "editing/core/ToolDispatch.h"

namespace orv::editing {
namespace {

// About one corner per terrain point along the rim, so that the band follows the relief;
// a small ring stays round, a huge one stays cheap to draw every frame.
constexpr double kCornerSpacing = 1.0;
constexpr std::int64_t kFewestCorners = 48;
constexpr std::int64_t kMostCorners = 4096;
constexpr double kTwoPi = 6.283185307179586;

// For example, radius 10 gives ceil(62.83) = 63 corners, radius 5 gives 32, which is raised to 48,
// and radius 1000 gives 6284, which is cut to 4096.
std::int64_t CornersFor(float radius) {
    const double wanted = std::ceil(kTwoPi * static_cast<double>(radius) / kCornerSpacing);
    return std::clamp(static_cast<std::int64_t>(wanted), kFewestCorners, kMostCorners);
}

}  // namespace

bool GroundHeight(const TerrainTarget& target, double x, double z, float& height) {
    // The world bounds are checked before TileOf, so TileOf only ever sees coordinates inside the
    // world.
    if (!InsideWorld(target, x, z)) return false;
    const world::TileIndex t = target.TileOf(x, z);
    const TileViews* tile = target.Loaded(t.row, t.col);
    if (!tile) return false;
    height = tile->heights.HeightAt(static_cast<float>(x), static_cast<float>(z));
    return true;
}

BrushOutline RingOutline(const TerrainTarget& target, float radius, float halfWidth, double cx, double cz) {
    BrushOutline outline;
    // Written as negations so that a NaN radius or width also gives an empty outline.
    if (!(radius > 0) || !(halfWidth > 0)) return outline;
    // A half width larger than the radius collapses the inner circle onto the centre rather than
    // turning it inside out.
    const double inner = std::max(0.0, static_cast<double>(radius) - static_cast<double>(halfWidth));
    const double outer = static_cast<double>(radius) + static_cast<double>(halfWidth);
    const std::int64_t corners = CornersFor(radius);
    OutlineRun run;
    std::int64_t runStart = 0;
    bool frontStartsTheRing = false;  // the first stretch kept begins at corner 0
    for (std::int64_t k = 0; k <= corners; ++k) {
        // The last pair is the first again, computed from the same angle.
        const double angle = kTwoPi * static_cast<double>(k % corners) / static_cast<double>(corners);
        const double c = std::cos(angle), s = std::sin(angle);
        const double ix = cx + inner * c, iz = cz + inner * s, ox = cx + outer * c, oz = cz + outer * s;
        float iy = 0, oy = 0;
        if (GroundHeight(target, ix, iz, iy) && GroundHeight(target, ox, oz, oy)) {
            if (run.empty()) runStart = k;
            run.push_back({static_cast<float>(ix), iy, static_cast<float>(iz)});
            run.push_back({static_cast<float>(ox), oy, static_cast<float>(oz)});
            continue;
        }
        // Fewer than four points is a single pair, which draws no band, so such a stretch is
        // dropped.
        if (run.size() >= 4) {
            // Only true when the first stretch kept began at corner 0; only then can the wrapping
            // stretch be joined to it.
            frontStartsTheRing = frontStartsTheRing || (outline.runs.empty() && runStart == 0);
            outline.runs.push_back(std::move(run));
        }
        run.clear();
    }
    if (run.size() >= 4) {
        // A cut ring whose last stretch reaches the start goes on in the first stretch.
        if (frontStartsTheRing) {
            OutlineRun& first = outline.runs.front();
            // The front stretch's first pair is the same angle as this stretch's last pair, so it
            // is skipped. With corners 0 to 5 in front and 40 to 48 last, the result is 40 to 47,
            // then 0 to 5.
            run.insert(run.end(), first.begin() + 2, first.end());
            first = std::move(run);
        } else {
            outline.runs.push_back(std::move(run));
        }
    }
    return outline;
}

BrushOutline ToolOutline(const TerrainTarget& target, ToolMode mode, float radius, float halfWidth,
                         float markerRadius, double px, double pz) {
    switch (mode) {
        case ToolMode::PointHeightMode: {
            const auto point = PointToolTarget(target, px, pz);
            if (!point.terrain) return {};
            const HeightView& view = point.terrain->heights;
            // The point tool's ring is centred on the terrain point it will move, not on the
            // pointer.
            return RingOutline(target, markerRadius, halfWidth, view.PointX(point.point.i), view.PointZ(point.point.j));
        }
        case ToolMode::RaiseLowerMode:
        case ToolMode::LevelMode:
        case ToolMode::SmoothMode:
        // The disc tools' ring is centred on the pointer itself.
        case ToolMode::PaintMode: return RingOutline(target, radius, halfWidth, px, pz);
        default: return {};
    }
}

}  // namespace orv::editing
