#include "world/core/TerrainLod.h"

#include <algorithm>

#include "world/core/TerrainChunks.h"

namespace orv::world {
namespace {

struct Vec3 {
    float x, y, z;
};
struct Plane {
    float x, y, z, w;
};

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The face normal without normalising, and the plane's distance, as the engine's math does.
Plane FacePlane(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 u = Sub(b, a), v = Sub(c, a);
    const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    float dot = 0;
    dot += n.x * a.x;
    dot += n.y * a.y;
    dot += n.z * a.z;
    return {n.x, n.y, n.z, -dot};
}

// The engine's quadtree over the points: at depth d, (2^d)² nodes of 512 / 2^d + 1 points a
// side that share their edge points. An inner node keeps one value, for the level of detail it
// draws at; a leaf keeps one for each of its own levels. A delta found at level L goes to every
// node at the depth that draws L and holds the point (up to four, on shared edges).
class QuadTree {
public:
    explicit QuadTree(const TerrainLodLayout& layout) {
        const uint32_t levels = terrainfile::LodLevelCount(layout.size, layout.minBatch);
        const uint32_t perLeaf = terrainfile::Log2(layout.maxBatch - 1) - terrainfile::Log2(layout.minBatch - 1) + 1;
        depths_ = levels - perLeaf + 1;
        for (uint32_t d = 0; d < depths_; ++d) {
            Depth depth;
            depth.count = 1u << d;
            depth.step = (layout.size - 1) >> d;
            depth.baseLod = d + 1 == depths_ ? 0 : levels - 1 - d;
            depth.lods = d + 1 == depths_ ? perLeaf : 1;
            depth.values.assign(static_cast<size_t>(depth.count) * depth.count * depth.lods, 0.0f);
            byDepth_.push_back(std::move(depth));
        }
        depthOfLod_.assign(levels, -1);
        for (uint32_t d = 0; d < depths_; ++d)
            for (uint32_t k = 0; k < byDepth_[d].lods; ++k) depthOfLod_[byDepth_[d].baseLod + k] = static_cast<int>(d);
    }

    void Notify(uint32_t x, uint32_t y, uint32_t lod, float delta) {
        if (lod >= depthOfLod_.size() || depthOfLod_[lod] < 0) return;
        Depth& depth = byDepth_[static_cast<size_t>(depthOfLod_[lod])];
        const uint32_t slot = lod - depth.baseLod;
        uint32_t xs[2], ys[2];
        const int nx = Holders(x, depth, xs), ny = Holders(y, depth, ys);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                float& value = depth.values[(static_cast<size_t>(ys[j]) * depth.count + xs[i]) * depth.lods + slot];
                value = std::max(value, delta);
            }
    }

    // Each inner node must switch later than its children, and a leaf's levels ascend.
    void Finish() { Post(0, 0, 0); }

    // Depth first, children in the engine's order: (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1).
    void Save(std::vector<float>& out) const { Save(0, 0, 0, out); }

private:
    struct Depth {
        uint32_t count = 0, step = 0, baseLod = 0, lods = 0;
        std::vector<float> values;  // per node (row after row), per own level
    };

    // The nodes along one axis whose points include coordinate v.
    static int Holders(uint32_t v, const Depth& depth, uint32_t (&out)[2]) {
        int n = 0;
        const uint32_t i = v / depth.step;
        if (i < depth.count) out[n++] = i;
        if (v % depth.step == 0 && i > 0) out[n++] = i - 1;
        return n;
    }

    float* Values(uint32_t d, uint32_t ix, uint32_t iy) {
        Depth& depth = byDepth_[d];
        return depth.values.data() + (static_cast<size_t>(iy) * depth.count + ix) * depth.lods;
    }

    void Post(uint32_t d, uint32_t ix, uint32_t iy) {
        float* own = Values(d, ix, iy);
        if (d + 1 < depths_) {
            float maxChild = -1;
            for (uint32_t k = 0; k < 4; ++k) {
                const uint32_t cx = 2 * ix + (k & 1), cy = 2 * iy + (k >> 1);
                Post(d + 1, cx, cy);
                const float childDelta = Values(d + 1, cx, cy)[byDepth_[d + 1].lods - 1];
                if (childDelta > maxChild) maxChild = childDelta;
            }
            own[0] = std::max(own[0], maxChild * 1.05f);
        } else {
            for (uint32_t i = 0; i + 1 < byDepth_[d].lods; ++i) own[i + 1] = std::max(own[i + 1], own[i] * 1.05f);
        }
    }

    void Save(uint32_t d, uint32_t ix, uint32_t iy, std::vector<float>& out) const {
        const Depth& depth = byDepth_[d];
        const float* own = depth.values.data() + (static_cast<size_t>(iy) * depth.count + ix) * depth.lods;
        out.insert(out.end(), own, own + depth.lods);
        if (d + 1 < depths_)
            for (uint32_t k = 0; k < 4; ++k) Save(d + 1, 2 * ix + (k & 1), 2 * iy + (k >> 1), out);
    }

    uint32_t depths_ = 0;
    std::vector<Depth> byDepth_;
    std::vector<int> depthOfLod_;  // the depth that draws each level, -1 for none
};

}  // namespace

TerrainLodData ComputeTerrainLod(const TerrainLodLayout& layout, const float* heights) {
    const long size = layout.size;
    const int levels = static_cast<int>(terrainfile::LodLevelCount(layout.size, layout.minBatch));
    const float base = -layout.worldSize * 0.5f;
    const float scale = layout.worldSize / static_cast<float>(size - 1);
    auto point = [&](long x, long y) {
        return Vec3{x * scale + base, y * scale + base, heights[y * size + x]};
    };

    TerrainLodData data;
    data.deltas.assign(static_cast<size_t>(size * size), 0.0f);
    QuadTree tree(layout);
    // The whole terrain, widened and rounded to each level's step as the engine does: the
    // last row and column of points are never visited.
    for (int targetLevel = 1; targetLevel < levels; ++targetLevel) {
        const int sourceLevel = targetLevel - 1;
        const long step = 1L << targetLevel;
        const long last = size + (size % step ? step - size % step : 0) - step;
        for (long j = 0; j < last; j += step) {
            for (long i = 0; i < last; i += step) {
                const Vec3 v0 = point(i, j), v1 = point(i + step, j), v2 = point(i, j + step),
                           v3 = point(i + step, j + step);
                Plane t1, t2;
                bool backwardTri = false;
                if ((j / step) % 2 == 0) {
                    t1 = FacePlane(v0, v1, v3);
                    t2 = FacePlane(v0, v3, v2);
                } else {
                    t1 = FacePlane(v1, v3, v2);
                    t2 = FacePlane(v0, v1, v2);
                    backwardTri = true;
                }
                const int yubound = (j == size - step) ? static_cast<int>(step) : static_cast<int>(step) - 1;
                for (int y = 0; y <= yubound; ++y) {
                    const int xubound = (i == size - step) ? static_cast<int>(step) : static_cast<int>(step) - 1;
                    for (int x = 0; x <= xubound; ++x) {
                        const long fx = i + x, fy = j + y;
                        if (fx % step == 0 && fy % step == 0) continue;
                        const float ypct = static_cast<float>(y) / static_cast<float>(step);
                        const float xpct = static_cast<float>(x) / static_cast<float>(step);
                        const Vec3 actual = point(fx, fy);
                        float interp;
                        if ((xpct > ypct && !backwardTri) || (xpct > (1 - ypct) && backwardTri))
                            interp = (-t1.x * actual.x - t1.y * actual.y - t1.w) / t1.z;
                        else
                            interp = (-t2.x * actual.x - t2.y * actual.y - t2.w) / t2.z;
                        const float delta = interp - actual.z;
                        tree.Notify(static_cast<uint32_t>(fx), static_cast<uint32_t>(fy),
                                    static_cast<uint32_t>(sourceLevel), delta);
                        const long halfStep = step / 2;
                        if ((fx % step == halfStep && fy % halfStep == 0) || (fy % step == halfStep && fx % halfStep == 0))
                            data.deltas[static_cast<size_t>(fx + fy * size)] = delta;
                    }
                }
            }
        }
    }
    tree.Finish();
    tree.Save(data.nodeDeltas);
    return data;
}

std::vector<uint32_t> LodPointOrder(uint32_t size, uint32_t levels, uint32_t level) {
    std::vector<uint32_t> order;
    const uint32_t inc = 1u << level, prev = 1u << (level + 1);
    const bool coarsest = level == levels - 1;
    for (uint32_t y = 0; y < size; y += inc) {
        for (uint32_t x = 0; x < size - 1; x += inc)
            if (coarsest || x % prev != 0 || y % prev != 0) order.push_back(y * size + x);
        if (coarsest || y % prev != 0) order.push_back(y * size + size - 1);
    }
    return order;
}

}  // namespace orv::world
