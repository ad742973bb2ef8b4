#include "world/ogre/TerrainVertexUpdate.h"

#include <OgreHardwareVertexBuffer.h>
#include <OgreSceneNode.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainQuadTreeNode.h>

#include <algorithm>
#include <limits>

namespace orv::world {
namespace {

// The node's vertex data, bounds and vertex format are its own; the engine's walk over them is
// what cannot be used (see the header).
struct NodeInternals : Ogre::TerrainQuadTreeNode {
    using Record = VertexDataRecord;
    static Record* VertexRecord(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mVertexDataRecord); }
    static long BoundaryX(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mBoundaryX); }
    static long BoundaryY(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mBoundaryY); }
    static Ogre::AxisAlignedBox& Box(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mAABB); }
    static Ogre::Real& Radius(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mBoundingRadius); }
    static Ogre::SceneNode* LocalNode(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mLocalNode); }
    static void CreateGpuVertexData(Ogre::TerrainQuadTreeNode& node) {
        (node.*(&NodeInternals::createGpuVertexData))();
    }
    static void WritePosition(Ogre::TerrainQuadTreeNode& node, bool compress, long x, long y, float height,
                              const Ogre::Vector3& pos, float uvScale, float* out) {
        (node.*(&NodeInternals::writePosVertex))(compress, static_cast<Ogre::uint16>(x), static_cast<Ogre::uint16>(y),
                                                   height, pos, uvScale, &out);
    }
};

// The part of `rect` inside the node, its left and top moved back onto the grid the node samples
// its vertex data at: the buffer writer counts vertices from the left and top it is given, so an
// edge between two samples would land a point in its neighbour's slot.
Ogre::Rect OnNodeGrid(const Ogre::Rect& rect, long x0, long y0, long x1, long y1, long stride) {
    Ogre::Rect part(std::max(rect.left, x0), std::max(rect.top, y0), std::min(rect.right, x1), std::min(rect.bottom, y1));
    part.left -= (part.left - x0) % stride;
    part.top -= (part.top - y0) % stride;
    return part;
}

long RoundUp(long value, long step) { return value % step ? value + step - value % step : value; }

// Rewrites the positions of the rectangle's points in a node's vertex data: its grid at the
// node's sampling step, then the skirts hanging from every skirt row and column of it, in the
// layout the engine builds them in. Only the rows the rectangle touches are locked, so only
// they travel to the card. The bounds are left to the walk, which works them out once per leaf
// rather than once per vertex and level.
void WritePositions(Ogre::Terrain& terrain, Ogre::TerrainQuadTreeNode& node, const NodeInternals::Record& record,
                    Ogre::HardwareVertexBuffer& buffer, const Ogre::Rect& rect, long stride) {
    const long x0 = node.getXOffset(), y0 = node.getYOffset();
    const long size = record.size;
    const std::size_t vertexBytes = buffer.getVertexSize();
    const bool compress = terrain._getUseVertexCompression();
    const float uvScale = 1.0f / static_cast<float>(terrain.getSize() - 1);
    const Ogre::Vector3 centre = node.getLocalCentre();
    const auto write = [&](unsigned char* at, long x, long y, float height, Ogre::Vector3 pos) {
        NodeInternals::WritePosition(node, compress, x, y, height, pos, uvScale, reinterpret_cast<float*>(at));
    };

    const long rowFirst = (rect.top - y0) / stride;
    const long rowEnd = (rect.bottom - 1 - y0) / stride + 1;
    if (rowFirst < rowEnd) {
        auto* rows = static_cast<unsigned char*>(buffer.lock(static_cast<std::size_t>(rowFirst * size) * vertexBytes,
                                                             static_cast<std::size_t>((rowEnd - rowFirst) * size) * vertexBytes,
                                                             Ogre::HardwareBuffer::HBL_NORMAL));
        Ogre::Vector3 pos = centre;
        for (long y = rect.top; y < rect.bottom; y += stride) {
            const float* heights = terrain.getHeightData(rect.left, y);
            unsigned char* out = rows + static_cast<std::size_t>(((y - y0) / stride - rowFirst) * size + (rect.left - x0) / stride) * vertexBytes;
            for (long x = rect.left; x < rect.right; x += stride, heights += stride, out += vertexBytes) {
                // A compressed vertex is its point and height; the shader places it.
                if (!compress) terrain.getPoint(x, y, *heights, &pos);
                write(out, x, y, *heights, pos - centre);
            }
        }
        buffer.unlock();
    }

    const long skirtStep = record.skirtRowColSkip * stride;
    const float skirtDepth = terrain.getSkirtSize();
    Ogre::Vector3 skirtOffset;
    terrain.getVector(0, 0, -skirtDepth, &skirtOffset);
    const long rowsFrom = std::max(RoundUp(rect.top, skirtStep), y0);
    const long colsFrom = std::max(RoundUp(rect.left, skirtStep), x0);
    if (rowsFrom >= rect.bottom && colsFrom >= rect.right) return;
    const std::size_t skirtStart = static_cast<std::size_t>(size * size);
    const std::size_t skirtCount = static_cast<std::size_t>(2 * record.numSkirtRowsCols * size);
    auto* skirts = static_cast<unsigned char*>(
        buffer.lock(skirtStart * vertexBytes, skirtCount * vertexBytes, Ogre::HardwareBuffer::HBL_NORMAL));
    const auto skirt = [&](std::size_t index, long x, long y) {
        const float height = terrain.getHeightAtPoint(x, y);
        Ogre::Vector3 pos;
        terrain.getPoint(x, y, height, &pos);
        write(skirts + index * vertexBytes, x, y, height - skirtDepth, pos - centre + skirtOffset);
    };
    const long along = RoundUp(rect.left, stride), down = RoundUp(rect.top, stride);
    for (long y = rowsFrom; y < rect.bottom; y += skirtStep)
        for (long x = along; x < rect.right; x += stride)
            skirt(static_cast<std::size_t>((y - y0) / skirtStep * size + (x - x0) / stride), x, y);
    const std::size_t columns = static_cast<std::size_t>(record.numSkirtRowsCols * size);
    for (long x = colsFrom; x < rect.right; x += skirtStep)
        for (long y = down; y < rect.bottom; y += stride)
            skirt(columns + static_cast<std::size_t>((x - x0) / skirtStep * size + (y - y0) / stride), x, y);
    buffer.unlock();
}

// Sets a node's bounds to hold a box given in the terrain's space, relative to the node's centre.
void MergeBounds(Ogre::TerrainQuadTreeNode& node, const Ogre::AxisAlignedBox& box) {
    Ogre::AxisAlignedBox& bounds = NodeInternals::Box(node);
    bounds.merge(box);
    // The farthest corner: never nearer than the farthest vertex, as culling needs.
    const Ogre::Vector3 low = bounds.getMinimum(), high = bounds.getMaximum();
    const Ogre::Vector3 far(std::max(-low.x, high.x), std::max(-low.y, high.y), std::max(-low.z, high.z));
    NodeInternals::Radius(node) = std::max(NodeInternals::Radius(node), far.length());
}

// A leaf's bounds grow to its points in the rectangle (its right and bottom edge points included,
// which it shares with its neighbours): the lowest and highest of their heights at the
// rectangle's corners span them, since each axis of a terrain position follows one of x, y and
// height alone.
void GrowLeafBounds(Ogre::Terrain& terrain, Ogre::TerrainQuadTreeNode& leaf, const Ogre::Rect& part) {
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (long y = part.top; y < part.bottom; ++y) {
        const float* heights = terrain.getHeightData(part.left, y);
        for (long k = 0; k < part.right - part.left; ++k) {
            low = std::min(low, heights[k]);
            high = std::max(high, heights[k]);
        }
    }
    Ogre::Vector3 a, b;
    terrain.getPoint(part.left, part.top, low, &a);
    terrain.getPoint(part.right - 1, part.bottom - 1, high, &b);
    Ogre::AxisAlignedBox box;
    box.merge(a - leaf.getLocalCentre());
    box.merge(b - leaf.getLocalCentre());
    MergeBounds(leaf, box);
}

void UpdateNode(Ogre::Terrain& terrain, Ogre::TerrainQuadTreeNode& node, const Ogre::Rect& rect) {
    const long x0 = node.getXOffset();
    const long y0 = node.getYOffset();
    const long x1 = NodeInternals::BoundaryX(node);  // exclusive, as the rectangle's right and bottom
    const long y1 = NodeInternals::BoundaryY(node);
    if (rect.left >= x1 || rect.right <= x0 || rect.top >= y1 || rect.bottom <= y0) return;
    // Covered whole, the node's bounds follow its new points alone, and may shrink.
    if (rect.left <= x0 && rect.right >= x1 && rect.top <= y0 && rect.bottom >= y1) {
        NodeInternals::Box(node).setNull();
        NodeInternals::Radius(node) = 0;
    }

    if (NodeInternals::Record* record = NodeInternals::VertexRecord(node)) {
        const long stride = (terrain.getSize() - 1) / (record->resolution - 1);
        if (!record->gpuVertexData) NodeInternals::CreateGpuVertexData(node);
        Ogre::VertexBufferBinding* binding = record->gpuVertexData->vertexBufferBinding;
        Ogre::HardwareVertexBufferSharedPtr positionBuffer = binding->getBuffer(Ogre::TerrainQuadTreeNode::POSITION_BUFFER);
        WritePositions(terrain, node, *record, *positionBuffer, OnNodeGrid(rect, x0, y0, x1, y1, stride), stride);
    }
    if (node.isLeaf()) {
        GrowLeafBounds(terrain, node, Ogre::Rect(std::max(rect.left, x0), std::max(rect.top, y0), std::min(rect.right, x1),
                                                 std::min(rect.bottom, y1)));
    } else {
        for (unsigned short i = 0; i < 4; ++i) {
            Ogre::TerrainQuadTreeNode& child = *node.getChild(i);
            UpdateNode(terrain, child, rect);
            // Child bounds are relative to the child's centre, ours to ours.
            Ogre::AxisAlignedBox box = child.getBoundingBox();
            if (box.isNull()) continue;
            const Ogre::Vector3 offset = child.getLocalCentre() - node.getLocalCentre();
            box.setExtents(box.getMinimum() + offset, box.getMaximum() + offset);
            MergeBounds(node, box);
        }
    }
    // The scene node its drawing hangs on picks up the new bounds.
    if (Ogre::SceneNode* local = NodeInternals::LocalNode(node)) local->needUpdate();
}

}  // namespace

void UpdateTerrainVertices(Ogre::Terrain& terrain, const PointRect& points) {
    if (points.empty() || !terrain.getQuadTree()) return;
    const long size = terrain.getSize();
    const Ogre::Rect rect(std::max(0L, static_cast<long>(points.x0)), std::max(0L, static_cast<long>(points.y0)),
                          std::min(size, static_cast<long>(points.x1) + 1), std::min(size, static_cast<long>(points.y1) + 1));
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    UpdateNode(terrain, *terrain.getQuadTree(), rect);
}

}  // namespace orv::world
