#pragma once

// What object editing asks of the 3D engine. The core decides; an adapter (editing/ogre) does
// the engine work. Every entity named here has a scene node of its own; "attached" means that
// node hangs on the cursor node, so the entity's position is its offset from the cursor.

#include <cstdint>
#include <optional>

#include "world/core/Handles.h"
#include "world/core/WorldRecords.h"

namespace orv::editing {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// A world-axis-aligned box.
struct Bounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};

struct LineHandle;  // one line mesh of a bounding box

class EditingEngine {
public:
    virtual ~EditingEngine() = default;

    // An entity of the mesh of meshId, attached to the cursor node at this offset. Null when
    // the mesh is not loaded.
    virtual world::EntityHandle* CreateAttachedEntity(int64_t meshId, Vec3 offset) = 0;
    // The entity of a record on a Loaded tile, unattached, at the record's position and
    // rotation; a tree part is hidden (its tree's batch draws it). Null when the record cannot
    // be shown.
    virtual world::EntityHandle* CreateRecordEntity(world::PlacedObject& object) = 0;
    // Frees an entity (attached or not) and the record's body, if one is given.
    virtual void FreeEntity(world::EntityHandle* entity) = 0;

    // The entity's position in its parent: the world while unattached, the cursor node while
    // attached.
    virtual void SetPosition(world::EntityHandle* entity, Vec3 position) = 0;
    virtual void Attach(world::EntityHandle* entity) = 0;
    // Leaves the entity where it stands in the world.
    virtual void Detach(world::EntityHandle* entity) = 0;
    virtual void SetVisible(world::EntityHandle* entity, bool visible) = 0;
    virtual void MoveCursor(Vec3 position) = 0;
    // The height of the ground at (x, z) on tile (row, col); nothing when that tile shows no
    // terrain there.
    virtual std::optional<double> GroundHeight(int64_t row, int64_t col, double x, double z) = 0;

    // The static body of a tree part record on a Loaded tile, from its entity; and its removal.
    virtual void AddBody(world::PlacedObject& object) = 0;
    virtual void RemoveBody(world::PlacedObject& object) = 0;
    // Rebuilds the batch of a Loaded tile. False when it cannot be created.
    virtual bool RebuildBatch(int64_t row, int64_t col) = 0;

    virtual Bounds WorldBounds(world::EntityHandle* entity) = 0;
    virtual LineHandle* CreateLine(const float from[3], const float to[3]) = 0;
    virtual void FreeLine(LineHandle* line) = 0;
};

}  // namespace orv::editing
