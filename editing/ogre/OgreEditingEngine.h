#pragma once

// Object editing's engine work on OGRE and Bullet: entities on nodes of their own that hang on
// the cursor node while carried, bodies of tree parts, tile batches and box lines.

#include <OgrePrerequisites.h>

#include "editing/core/EditingEngine.h"
#include "world/core/World.h"
#include "world/ogre/TileEntities.h"

namespace orv::editing {

class OgreEditingEngine : public EditingEngine {
public:
    OgreEditingEngine(const world::EngineScene& engine, world::World& world, Ogre::SceneNode* cursor);
    ~OgreEditingEngine() override;
    OgreEditingEngine(const OgreEditingEngine&) = delete;
    OgreEditingEngine& operator=(const OgreEditingEngine&) = delete;

    world::EntityHandle* CreateAttachedEntity(int64_t meshId, Vec3 offset) override;
    world::EntityHandle* CreateRecordEntity(world::PlacedObject& object) override;
    void FreeEntity(world::EntityHandle* entity) override;
    void SetPosition(world::EntityHandle* entity, Vec3 position) override;
    void Attach(world::EntityHandle* entity) override;
    void Detach(world::EntityHandle* entity) override;
    void SetVisible(world::EntityHandle* entity, bool visible) override;
    void MoveCursor(Vec3 position) override;
    std::optional<double> GroundHeight(int64_t row, int64_t col, double x, double z) override;
    void AddBody(world::PlacedObject& object) override;
    void RemoveBody(world::PlacedObject& object) override;
    bool RebuildBatch(int64_t row, int64_t col) override;
    Bounds WorldBounds(world::EntityHandle* entity) override;
    LineHandle* CreateLine(const float from[3], const float to[3]) override;
    void FreeLine(LineHandle* line) override;

    Ogre::SceneNode* cursor() const { return cursor_; }

private:
    world::EngineScene engine_;
    world::World& world_;
    Ogre::SceneNode* cursor_;
};

// The place and turn of a node in the world, composed from the local values up to the root, so
// that it is right even before the scene graph's next update.
Ogre::Vector3 NodeWorldPosition(const Ogre::Node* node);
Ogre::Quaternion NodeWorldOrientation(const Ogre::Node* node);

}  // namespace orv::editing
