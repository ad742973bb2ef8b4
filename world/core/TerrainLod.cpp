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

// One node of the engine's quadtree: a square of points, one value for an inner node, one
// per own level of detail for a leaf.
struct Node {
    uint32_t offX = 0, offY = 0, size = 0;
    uint32_t baseLod = 0;
    std::vector<float> deltas;  // per level, from baseLod
    int children[4] = {-1, -1, -1, -1};
    bool leaf() const { return children[0] < 0; }
};

class QuadTree {
public:
    explicit QuadTree(const TerrainLodLayout& layout) : layout_(layout) {
        const uint32_t levels = terrainfile::LodLevelCount(layout.size, layout.minBatch);
        lodsPerLeaf_ = terrainfile::Log2(layout.maxBatch - 1) - terrainfile::Log2(layout.minBatch - 1) + 1;
        Build(0, 0, layout.size, levels - 1);
    }

    void Notify(uint32_t x, uint32_t y, uint32_t lod, float delta) { Notify(0, x, y, lod, delta); }
    void Finish() { Post(0); }
    void Save(std::vector<float>& out) const { Save(0, out); }

private:
    int Build(uint32_t x, uint32_t y, uint32_t size, uint32_t lod) {
        const int index = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        nodes_[index].offX = x;
        nodes_[index].offY = y;
        nodes_[index].size = size;
        if (layout_.maxBatch < size) {
            nodes_[index].baseLod = lod;
            nodes_[index].deltas.assign(1, 0.0f);
            const uint32_t childSize = (size - 1) / 2 + 1, off = childSize - 1;
            const uint32_t xs[4] = {x, x + off, x, x + off}, ys[4] = {y, y, y + off, y + off};
            for (int i = 0; i < 4; ++i) {
                const int child = Build(xs[i], ys[i], childSize, lod - 1);
                nodes_[index].children[i] = child;
            }
        } else {
            nodes_[index].baseLod = 0;
            nodes_[index].deltas.assign(lodsPerLeaf_, 0.0f);
        }
        return index;
    }

    void Notify(int index, uint32_t x, uint32_t y, uint32_t lod, float delta) {
        Node& node = nodes_[index];
        if (x < node.offX || x >= node.offX + node.size || y < node.offY || y >= node.offY + node.size) return;
        if (lod >= node.baseLod && lod < node.baseLod + node.deltas.size()) {
            float& value = node.deltas[lod - node.baseLod];
            value = std::max(value, delta);
        }
        if (!node.leaf())
            for (int child : node.children) Notify(child, x, y, lod, delta);
    }

    // Each inner node must switch later than its children, and a leaf's levels ascend.
    void Post(int index) {
        Node& node = nodes_[index];
        if (!node.leaf()) {
            float maxChild = -1;
            for (int child : node.children) {
                Post(child);
                const float childDelta = nodes_[child].deltas.back();
                if (childDelta > maxChild) maxChild = childDelta;
            }
            node.deltas[0] = std::max(node.deltas[0], maxChild * 1.05f);
        } else {
            for (size_t i = 0; i + 1 < node.deltas.size(); ++i)
                node.deltas[i + 1] = std::max(node.deltas[i + 1], node.deltas[i] * 1.05f);
        }
    }

    void Save(int index, std::vector<float>& out) const {
        const Node& node = nodes_[index];
        out.insert(out.end(), node.deltas.begin(), node.deltas.end());
        if (!node.leaf())
            for (int child : node.children) Save(child, out);
    }

    TerrainLodLayout layout_;
    uint32_t lodsPerLeaf_ = 0;
    std::vector<Node> nodes_;
};

}  // namespace

size_t QuadTreeValueCount(const TerrainLodLayout& layout) {
    QuadTree tree(layout);
    std::vector<float> values;
    tree.Save(values);
    return values.size();
}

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
                        tree.Notify(static_cast<uint16_t>(fx), static_cast<uint16_t>(fy),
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
