#include "world/ogre/TerrainVertexUpdate.h"

#include <OgreHardwareVertexBuffer.h>
#include <OgreSceneNode.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainQuadTreeNode.h>

#include <algorithm>

namespace orv::world {
namespace {

// The node's vertex data, bounds and buffer writer are its own; the engine's walk over them is
// what cannot be used (see the header).
struct NodeInternals : Ogre::TerrainQuadTreeNode {
    using Record = VertexDataRecord;
    static Record* VertexRecord(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mVertexDataRecord); }
    static long BoundaryX(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mBoundaryX); }
    static long BoundaryY(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mBoundaryY); }
    static Ogre::AxisAlignedBox& Box(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mAABB); }
    static Ogre::SceneNode* LocalNode(Ogre::TerrainQuadTreeNode& node) { return node.*(&NodeInternals::mLocalNode); }
    static void CreateGpuVertexData(Ogre::TerrainQuadTreeNode& node) {
        (node.*(&NodeInternals::createGpuVertexData))();
    }
    static void WriteVertices(Ogre::TerrainQuadTreeNode& node, Ogre::HardwareVertexBufferSharedPtr& positions,
                              Ogre::HardwareVertexBufferSharedPtr& deltas, const Ogre::Rect& rect) {
        (node.*(&NodeInternals::updateVertexBuffer))(positions, deltas, rect);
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

void UpdateNode(Ogre::Terrain& terrain, Ogre::TerrainQuadTreeNode& node, const Ogre::Rect& rect, bool deltas) {
    const long x0 = node.getXOffset();
    const long y0 = node.getYOffset();
    const long x1 = NodeInternals::BoundaryX(node);  // exclusive, as the rectangle's right and bottom
    const long y1 = NodeInternals::BoundaryY(node);
    if (rect.left >= x1 || rect.right <= x0 || rect.top >= y1 || rect.bottom <= y0) return;

    if (NodeInternals::Record* record = NodeInternals::VertexRecord(node)) {
        const long stride = (terrain.getSize() - 1) / (record->resolution - 1);
        if (!record->gpuVertexData) NodeInternals::CreateGpuVertexData(node);
        Ogre::VertexBufferBinding* binding = record->gpuVertexData->vertexBufferBinding;
        Ogre::HardwareVertexBufferSharedPtr positionBuffer = binding->getBuffer(Ogre::TerrainQuadTreeNode::POSITION_BUFFER);
        Ogre::HardwareVertexBufferSharedPtr deltaBuffer;
        if (deltas) deltaBuffer = binding->getBuffer(Ogre::TerrainQuadTreeNode::DELTA_BUFFER);
        NodeInternals::WriteVertices(node, positionBuffer, deltaBuffer, OnNodeGrid(rect, x0, y0, x1, y1, stride));
    }
    if (!node.isLeaf()) {
        for (unsigned short i = 0; i < 4; ++i) {
            Ogre::TerrainQuadTreeNode& child = *node.getChild(i);
            UpdateNode(terrain, child, rect, deltas);
            // Child bounds are relative to the child's centre, ours to ours.
            Ogre::AxisAlignedBox box = child.getBoundingBox();
            const Ogre::Vector3 offset = child.getLocalCentre() - node.getLocalCentre();
            box.setExtents(box.getMinimum() + offset, box.getMaximum() + offset);
            NodeInternals::Box(node).merge(box);
        }
    }
    // The scene node its drawing hangs on picks up the new bounds.
    if (Ogre::SceneNode* local = NodeInternals::LocalNode(node)) local->needUpdate();
}

}  // namespace

void UpdateTerrainVertices(Ogre::Terrain& terrain, const PointRect& points, bool deltas) {
    if (points.empty() || !terrain.getQuadTree()) return;
    const long size = terrain.getSize();
    const Ogre::Rect rect(std::max(0L, static_cast<long>(points.x0)), std::max(0L, static_cast<long>(points.y0)),
                          std::min(size, static_cast<long>(points.x1) + 1), std::min(size, static_cast<long>(points.y1) + 1));
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    UpdateNode(terrain, *terrain.getQuadTree(), rect, deltas);
}

}  // namespace orv::world
