/*
 * Carries out the object editor's engine calls on the Ogre scene. Entities made from placed-object
 * records can be carried by reparenting their nodes under the cursor node, and set back under the
 * root keeping their world placement. The file also adds and removes physics bodies, rebuilds a
 * tile's static batch, reports world bounds and draws grey box lines. NodeWorldPosition and
 * NodeWorldOrientation compute world transforms by walking the parent chain from the nodes' local
 * values.
 */
#include "editing/ogre/OgreEditingEngine.h"

#include "editing/core/BoundingBoxes.h"
#include "world/ogre/TerrainBody.h"
#include "world/ogre/TileStaticGeometry.h"
#include "world/ogre/TileStreamer.h"

#include <OgreEntity.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace orv::editing {
namespace {

const char* const kLineMaterial = "orvBoxLine";

Ogre::SceneNode* NodeOf(world::EntityHandle* entity) { return world::ToEntity(entity)->getParentSceneNode(); }

// Created once under its name; the line colour comes from each vertex.
void EnsureLineMaterial() {
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(kLineMaterial, Ogre::RGN_INTERNAL)) return;
    Ogre::MaterialPtr material = materials.create(kLineMaterial, Ogre::RGN_INTERNAL);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
}

}  // namespace

// Each parent's scale, then its rotation, then its position is applied on the way up. A node at
// (1,0,0) under an unrotated parent scaled by 2 at (5,0,0) ends at (7,0,0).
Ogre::Vector3 NodeWorldPosition(const Ogre::Node* node) {
    Ogre::Vector3 position = node->getPosition();
    for (const Ogre::Node* parent = node->getParent(); parent; parent = parent->getParent())
        position = parent->getOrientation() * (parent->getScale() * position) + parent->getPosition();
    return position;
}

// Only rotations are combined; scale does not affect orientation.
Ogre::Quaternion NodeWorldOrientation(const Ogre::Node* node) {
    Ogre::Quaternion orientation = node->getOrientation();
    for (const Ogre::Node* parent = node->getParent(); parent; parent = parent->getParent())
        orientation = parent->getOrientation() * orientation;
    return orientation;
}

OgreEditingEngine::OgreEditingEngine(const world::EngineScene& engine, world::World& world, Ogre::SceneNode* cursor)
    : engine_(engine), world_(world), cursor_(cursor) {
    EnsureLineMaterial();
}

OgreEditingEngine::~OgreEditingEngine() = default;

// Attach keeps the node's local position, so whatever position the node received from these record
// values becomes an offset from the cursor.
world::EntityHandle* OgreEditingEngine::CreateAttachedEntity(int64_t meshId, Vec3 offset) {
    world::PlacedObject at;
    at.meshId = meshId;
    at.x = offset.x;
    at.y = offset.y;
    at.z = offset.z;
    world::EntityHandle* entity = world::CreateObjectEntity(engine_.scene, world_.meshTable, at);
    if (entity) Attach(entity);
    return entity;
}

world::EntityHandle* OgreEditingEngine::CreateRecordEntity(world::PlacedObject& object) {
    world::EntityHandle* entity = world::CreateObjectEntity(engine_.scene, world_.meshTable, object);
    // Entities of tree records are hidden when created.
    if (entity && object.tree) world::ToEntity(entity)->setVisible(false);
    return entity;
}

void OgreEditingEngine::FreeEntity(world::EntityHandle* entity) {
    if (!entity) return;
    Ogre::SceneNode* node = NodeOf(entity);
    // A carried entity is first set back under the root before it is destroyed.
    if (node && node->getParent() == cursor_) Detach(entity);
    world::DestroyObjectEntity(engine_.scene, entity);
}

void OgreEditingEngine::SetPosition(world::EntityHandle* entity, Vec3 p) {
    NodeOf(entity)->setPosition(static_cast<Ogre::Real>(p.x), static_cast<Ogre::Real>(p.y), static_cast<Ogre::Real>(p.z));
}

void OgreEditingEngine::Attach(world::EntityHandle* entity) {
    Ogre::SceneNode* node = NodeOf(entity);
    // Calling this on an entity that is already carried does nothing.
    if (node->getParent() == cursor_) return;
    if (Ogre::Node* parent = node->getParent()) parent->removeChild(node);
    // The node keeps its local transform, so it now follows the cursor.
    cursor_->addChild(node);
}

void OgreEditingEngine::Detach(world::EntityHandle* entity) {
    Ogre::SceneNode* node = NodeOf(entity);
    if (node->getParent() != cursor_) return;
    // The world transform is taken before reparenting and then set as the local transform under
    // the root node, so the object stays where it was shown.
    const Ogre::Vector3 position = NodeWorldPosition(node);
    const Ogre::Quaternion orientation = NodeWorldOrientation(node);
    cursor_->removeChild(node);
    engine_.scene->getRootSceneNode()->addChild(node);
    node->setPosition(position);
    node->setOrientation(orientation);
}

void OgreEditingEngine::SetVisible(world::EntityHandle* entity, bool visible) {
    world::ToEntity(entity)->setVisible(visible);
}

void OgreEditingEngine::MoveCursor(Vec3 p) {
    cursor_->setPosition(static_cast<Ogre::Real>(p.x), static_cast<Ogre::Real>(p.y), static_cast<Ogre::Real>(p.z));
}

std::optional<double> OgreEditingEngine::GroundHeight(int64_t row, int64_t col, double x, double z) {
    // Returns no height for a cell outside the grid.
    if (!world_.grid.contains(row, col)) return std::nullopt;
    return world::LoadedTerrainHeight(world_.grid.cell(row, col), x, z);
}

void OgreEditingEngine::AddBody(world::PlacedObject& object) {
    // This does nothing for a record with no entity, or one that already has a body, so a record
    // never gets two bodies.
    if (!object.entity || object.body) return;
    // The node's derived transform is brought up to date first, so the body is built where the
    // entity currently stands.
    NodeOf(object.entity)->_update(true, true);
    object.body = world::AddEntityBody(engine_.physics, world::ToEntity(object.entity));
}

void OgreEditingEngine::RemoveBody(world::PlacedObject& object) {
    world::RemoveBody(object.body);
    // The pointer is cleared so that a later AddBody builds a new body.
    object.body = nullptr;
}

bool OgreEditingEngine::RebuildBatch(int64_t row, int64_t col) {
    return world::BuildTileStaticGeometry(engine_.scene, world_.grid, row, col);
}

Bounds OgreEditingEngine::WorldBounds(world::EntityHandle* entity) {
    Ogre::SceneNode* node = NodeOf(entity);
    Ogre::AxisAlignedBox box = world::ToEntity(entity)->getBoundingBox();
    // The entity's local box is moved by the node's world position and orientation; the result is
    // an axis-aligned box around the rotated box.
    box.transform(Ogre::Affine3(NodeWorldPosition(node), NodeWorldOrientation(node)));
    const Ogre::Vector3 lo = box.getMinimum(), hi = box.getMaximum();
    return {lo.x, hi.x, lo.y, hi.y, lo.z, hi.z};
}

LineHandle* OgreEditingEngine::CreateLine(const float from[3], const float to[3]) {
    Ogre::ManualObject* line = engine_.scene->createManualObject();
    // BoxLineGrey is scaled from the 0–255 range to Ogre's 0–1 channel range.
    const Ogre::ColourValue grey(BoxLineGrey / 255.0f, BoxLineGrey / 255.0f, BoxLineGrey / 255.0f);
    line->begin(kLineMaterial, Ogre::RenderOperation::OT_LINE_LIST, Ogre::RGN_INTERNAL);
    line->position(from[0], from[1], from[2]);
    line->colour(grey);
    line->position(to[0], to[1], to[2]);
    line->colour(grey);
    line->end();
    line->setCastShadows(false);
    engine_.scene->getRootSceneNode()->attachObject(line);
    // The handle is the manual object itself, and FreeLine casts it back.
    return reinterpret_cast<LineHandle*>(line);
}

void OgreEditingEngine::FreeLine(LineHandle* line) {
    // The object is destroyed through the scene manager.
    engine_.scene->destroyManualObject(reinterpret_cast<Ogre::ManualObject*>(line));
}

}  // namespace orv::editing
