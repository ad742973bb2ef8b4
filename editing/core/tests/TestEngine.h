/*
 * Implements the editing engine in memory for object-editing tests. Each entity is a FakeEntity
 * owned by `entities`, and its address is used as its handle. An attached entity stores an offset
 * from the cursor, so its world position follows MoveCursor until Detach turns the offset into a
 * world position. Batch rebuilds and lines have no entity behind them; they are counted or
 * recorded in public fields for the test to read back. Ground height comes from the optional
 * `ground` function.
 */
#pragma once

// The engine seam of object editing, kept in memory: every entity has a position in its
// parent (the world, or the cursor while attached), a rotation and a visibility. What the
// editor asked of the engine can be read back.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "editing/core/EditingEngine.h"

namespace orv::editing::test {

// `position` is the world position while `attached` is false, and the offset from the cursor while
// it is true.
struct FakeEntity {
    int64_t meshId = 0;
    Vec3 position;
    bool attached = false;
    bool visible = true;
    bool hasBody = false;
};

class TestEngine : public EditingEngine {
public:
    world::EntityHandle* CreateAttachedEntity(int64_t meshId, Vec3 offset) override {
        auto* e = New(meshId);
        Get(e).position = offset;
        Get(e).attached = true;
        return e;
    }
    // The record entity sits at the object's coordinates and starts hidden when the object is a
    // tree.
    world::EntityHandle* CreateRecordEntity(world::PlacedObject& object) override {
        auto* e = New(object.meshId);
        FakeEntity& f = Get(e);
        f.position = {object.x, object.y, object.z};
        f.visible = !object.tree;
        return e;
    }
    // A null handle is ignored. An unknown handle records a test failure but does not stop the
    // test. Erasing the map entry destroys the FakeEntity, so the handle must not be used
    // afterwards.
    void FreeEntity(world::EntityHandle* e) override {
        if (!e) return;
        EXPECT_TRUE(entities.count(e)) << "freeing an entity that does not exist";
        entities.erase(e);
    }
    // For example, a cursor at (10, 0, 5) and an offset of (1, 2, 3) give (11, 2, 8).
    Vec3 WorldPosition(world::EntityHandle* e) {
        const FakeEntity& f = Get(e);
        if (!f.attached) return f.position;
        return {cursor.x + f.position.x, cursor.y + f.position.y, cursor.z + f.position.z};
    }
    void SetPosition(world::EntityHandle* e, Vec3 p) override { Get(e).position = p; }
    void Attach(world::EntityHandle* e) override {
        EXPECT_FALSE(Get(e).attached);
        Get(e).attached = true;
    }
    void Detach(world::EntityHandle* e) override {
        FakeEntity& f = Get(e);
        if (!f.attached) return;
        // The world position is read before `attached` is cleared, because WorldPosition uses that
        // flag; with the steps reversed, the offset would be kept as if it were a world position.
        f.position = WorldPosition(e);
        f.attached = false;
    }
    void SetVisible(world::EntityHandle* e, bool visible) override { Get(e).visible = visible; }
    void MoveCursor(Vec3 p) override { cursor = p; }
    // Row and column are ignored, and a value is always returned: ground(x, z), or 0 when no
    // function is set.
    std::optional<double> GroundHeight(int64_t, int64_t, double x, double z) override {
        return ground ? ground(x, z) : 0.0;
    }
    void AddBody(world::PlacedObject& object) override {
        if (!object.entity) return;
        Get(object.entity).hasBody = true;
        // The body handle is the entity's own pointer, so a test can match a body to its entity.
        object.body = reinterpret_cast<world::PhysicsBodyHandle*>(object.entity);
    }
    void RemoveBody(world::PlacedObject& object) override {
        if (object.entity && entities.count(object.entity)) Get(object.entity).hasBody = false;
        object.body = nullptr;
    }
    // Each tile's rebuild is counted even when `failBatch` makes every rebuild report failure.
    bool RebuildBatch(int64_t row, int64_t col) override {
        ++rebuilds[{row, col}];
        return !failBatch;
    }
    Bounds WorldBounds(world::EntityHandle* e) override {
        const Vec3 p = WorldPosition(e);
        // The box is 2 wide in x and z, and its height is meshId % 1000 + 1; for example, meshId
        // 1005 at y = 3 reaches up to y = 9.
        const auto h = static_cast<float>(Get(e).meshId % 1000 + 1);
        return {static_cast<float>(p.x - 1), static_cast<float>(p.x + 1), static_cast<float>(p.y),
                static_cast<float>(p.y + h), static_cast<float>(p.z - 1), static_cast<float>(p.z + 1)};
    }
    LineHandle* CreateLine(const float from[3], const float to[3]) override {
        lines.push_back({{from[0], from[1], from[2]}, {to[0], to[1], to[2]}});
        ++liveLines;
        // The handle is the 1-based index into `lines`, cast to a pointer. FreeLine only lowers
        // `liveLines`, so `lines` keeps every line ever created.
        return reinterpret_cast<LineHandle*>(lines.size());
    }
    void FreeLine(LineHandle*) override { --liveLines; }

    FakeEntity& Get(world::EntityHandle* e) {
        auto it = entities.find(e);
        if (it == entities.end()) {
            ADD_FAILURE() << "unknown entity";
            // One static dummy is shared by every lookup of an unknown handle, so writes to it
            // persist across calls.
            static FakeEntity none;
            return none;
        }
        return *it->second;
    }

    std::map<world::EntityHandle*, std::unique_ptr<FakeEntity>> entities;
    Vec3 cursor;
    std::function<double(double x, double z)> ground;  // flat at 0 when not set
    std::map<std::pair<int64_t, int64_t>, int> rebuilds;
    bool failBatch = false;
    std::vector<std::pair<std::array<float, 3>, std::array<float, 3>>> lines;
    int liveLines = 0;

private:
    world::EntityHandle* New(int64_t meshId) {
        auto f = std::make_unique<FakeEntity>();
        f->meshId = meshId;
        auto* handle = reinterpret_cast<world::EntityHandle*>(f.get());
        entities[handle] = std::move(f);
        return handle;
    }
};

}  // namespace orv::editing::test
