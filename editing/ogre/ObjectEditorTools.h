#pragma once

// Modes 5 and 6 of the tool step on the object editor: the cursor follows the picked point,
// the selection tool looks for the entity under the pointer, in front of the terrain, while
// nothing is carried.

#include "editing/core/ObjectEditor.h"
#include "editing/ogre/Editor.h"
#include "editing/ogre/EntityPick.h"

namespace orv::editing {

class ObjectEditorTools : public ObjectTools {
public:
    ObjectEditorTools(ObjectEditor& objects, EntityPicker& picker, const Ogre::SceneNode* cursor)
        : objects_(objects), picker_(picker), cursor_(cursor) {}

    void PlaceMode(const TerrainHit& hit, const Ogre::Ray&, bool actionPressed, std::int64_t currentTool,
                   HeldAction action) override {
        objects_.PlaceStep(Pick(hit), actionPressed, currentTool, action);
    }

    void SelectMode(const TerrainHit& hit, const Ogre::Ray& ray, bool actionPressed, HeldAction action) override {
        PickResult pick = Pick(hit);
        // An object behind the terrain under the pointer is hidden from the user: not picked.
        if (!objects_.auswahlModus())
            pick.entity = reinterpret_cast<world::EntityHandle*>(
                picker_.Pick(ray, cursor_, static_cast<Ogre::Real>(hit.distance)));
        objects_.SelectStep(pick, actionPressed, action);
    }

private:
    static PickResult Pick(const TerrainHit& hit) { return {hit.row, hit.col, {hit.x, hit.y, hit.z}, nullptr}; }

    ObjectEditor& objects_;
    EntityPicker& picker_;
    const Ogre::SceneNode* cursor_;
};

}  // namespace orv::editing
