/*
 * Picks the entity under a ray in two stages. A ray scene query, sorted by bounding-box distance,
 * yields candidates. Each candidate's mesh triangles are then tested with the ray moved into the
 * entity's own space. Triangles are read from the mesh's hardware buffers the first time a mesh is
 * tested and cached by mesh pointer for the picker's lifetime. Only the nearest triangle hit
 * closer than the given limit wins.
 */
#include "editing/ogre/EntityPick.h"

#include "editing/ogre/OgreEditingEngine.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>


namespace orv::editing {
namespace {

// Appends three corners per triangle to out. It returns without adding anything when vertex data,
// index data or a position element is missing, or when there are no indices.
void ReadSubMesh(const Ogre::VertexData* vertices, const Ogre::IndexData* indices, std::vector<Ogre::Vector3>& out) {
    if (!vertices || !indices || indices->indexCount == 0) return;
    const Ogre::VertexElement* element = vertices->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!element) return;
    Ogre::HardwareVertexBufferSharedPtr vbuf = vertices->vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard vlock(vbuf, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* base = static_cast<const unsigned char*>(vlock.pData);
    // Positions are copied out first, so each corner is read once however many triangles share it.
    std::vector<Ogre::Vector3> corners(vertices->vertexCount);
    for (size_t v = 0; v < vertices->vertexCount; ++v) {
        float* p = nullptr;
        element->baseVertexPointerToElement(
            const_cast<unsigned char*>(base + (vertices->vertexStart + v) * vbuf->getVertexSize()), &p);
        corners[v] = Ogre::Vector3(p[0], p[1], p[2]);
    }
    Ogre::HardwareIndexBufferSharedPtr ibuf = indices->indexBuffer;
    Ogre::HardwareBufferLockGuard ilock(ibuf, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const bool wide = ibuf->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
    // Only whole triangles are read; a leftover one or two indices are skipped.
    for (size_t i = 0; i + 2 < indices->indexCount; i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const size_t at = indices->indexStart + i + k;
            const size_t index = wide ? static_cast<const uint32_t*>(ilock.pData)[at]
                                      : static_cast<const uint16_t*>(ilock.pData)[at];
            // An index past the copied vertices yields a zero corner, so every triangle still adds
            // exactly three entries.
            out.push_back(index < corners.size() ? corners[index] : Ogre::Vector3::ZERO);
        }
    }
}

}  // namespace

// The query is built with an empty ray, which Pick replaces on each call.
EntityPicker::EntityPicker(Ogre::SceneManager* scene) : scene_(scene), query_(scene->createRayQuery(Ogre::Ray())) {
    query_->setSortByDistance(true);
}

EntityPicker::~EntityPicker() { scene_->destroyQuery(query_); }

const std::vector<Ogre::Vector3>& EntityPicker::Triangles(const Ogre::Mesh* mesh) {
    auto found = triangles_.find(mesh);
    if (found != triangles_.end()) return found->second;
    // The entry is created before reading, so a mesh with no triangle-list geometry still gets an
    // empty entry and is not read again.
    std::vector<Ogre::Vector3>& out = triangles_[mesh];
    for (const Ogre::SubMesh* sub : mesh->getSubMeshes()) {
        // Strips, fans and other operation types are not tested.
        if (sub->operationType != Ogre::RenderOperation::OT_TRIANGLE_LIST) continue;
        ReadSubMesh(sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData, sub->indexData, out);
    }
    return out;
}

Ogre::Entity* EntityPicker::Pick(const Ogre::Ray& ray, const Ogre::SceneNode* skip, Ogre::Real nearerThan) {
    // The query tests the boxes of the last scene graph update: bring them up to date first.
    scene_->getRootSceneNode()->_update(true, false);
    query_->setRay(ray);
    Ogre::Entity* best = nullptr;
    // Distances below count in steps of the ray's direction, which need not be of unit length.
    Ogre::Real bestDistance = nearerThan / ray.getDirection().length();
    for (const Ogre::RaySceneQueryResultEntry& hit : query_->execute()) {
        if (hit.distance > bestDistance) break;  // sorted by box distance: nothing nearer follows
        if (!hit.movable || hit.movable->getMovableType() != Ogre::EntityFactory::FACTORY_TYPE_NAME) continue;
        auto* entity = static_cast<Ogre::Entity*>(hit.movable);
        const Ogre::SceneNode* node = entity->getParentSceneNode();
        // Only entities whose node is a direct child of skip are left out.
        if (!node || (skip && node->getParent() == skip)) continue;
        // The ray in the entity's own space; entities are never scaled.
        const Ogre::Quaternion inverse = NodeWorldOrientation(node).Inverse();
        // The direction is rotated but not normalized, so a local hit distance is the same step
        // count as in world space and compares directly with bestDistance.
        const Ogre::Ray local(inverse * (ray.getOrigin() - NodeWorldPosition(node)), inverse * ray.getDirection());
        const std::vector<Ogre::Vector3>& corners = Triangles(entity->getMesh().get());
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            const auto [hitTriangle, distance] =
                Ogre::Math::intersects(local, corners[i], corners[i + 1], corners[i + 2], true, true);
            // Every triangle of every candidate within range is tested, and the nearest hit
            // overall is kept.
            if (hitTriangle && distance < bestDistance) {
                bestDistance = distance;
                best = entity;
            }
        }
    }
    return best;
}

}  // namespace orv::editing
