#pragma once

#include <array>
#include <cstdint>

#include "world/core/CurrentList.h"
#include "world/core/Handles.h"
#include "world/core/ObjectKind.h"

namespace orv::world {

enum TileState : int64_t {
    Unloaded = 0,
    Loaded = 1,
    InRange = 2,  // only inside one streaming pass
    // Its terrain is being prepared in the background. Until it is Loaded the tile is not
    // shown, and nothing picks, edits or saves it.
    Entering = 3,
};

struct PlacedTree;

// Problems the reader found in an object record. The record is kept and written back as it
// was read; a record with BadMeshId or NonFinitePosition gets no entity when its tile loads.
enum ObjectDefect : uint8_t {
    NoDefect = 0,
    BadMeshId = 1,          // meshId outside 0 .. MaxMeshId
    NonFinitePosition = 2,  // x, y or z not finite (or beyond what a 32-bit float holds)
    BadTreeLink = 4,        // treeMember neither 1 nor -1, or a tree index not in the tile
};

// One object standing on a tile (tree parts included). The fields after `life` are
// bookkeeping of this program: the engine body and what the reader found wrong.
struct PlacedObject {
    EntityHandle* entity = nullptr;  // meaningful only while the tile is Loaded
    int64_t meshId = 0;
    int64_t kind = 0;
    PlacedTree* tree = nullptr;  // a tree of the same tile's `trees`, or none
    int64_t treeMember = 0;      // TreeMemberPart or TreeMemberStandalone
    double x = 0, y = 0, z = 0;
    double pitch = 0, yaw = 0, roll = 0;
    int64_t lifeMax = 0;
    int64_t life = 0;
    PhysicsBodyHandle* body = nullptr;  // the static body of a loaded tree part
    uint8_t defects = NoDefect;         // ObjectDefect bits
};

struct BranchSlot {
    EntityHandle* entity = nullptr;
    bool present = false;  // the slot holds an entity
};

struct PlacedTree {
    int64_t lifeTimeMax = 0;
    int64_t lifeTime = 0;
    int64_t stage = 0;
    int64_t lifeMax = 0;
    int64_t life = 0;
    int64_t treeType = 0;
    std::array<BranchSlot, BranchSlotCount> branches{};
    EntityHandle* rootEntity = nullptr;
    EntityHandle* trunkEntity = nullptr;
    EntityHandle* leavesEntity = nullptr;
    bool lifted = false;  // the selection carries the tree
};

// Stores an entity in branch slot k (0 .. 11) and marks it present.
inline void SetTreeBranch(PlacedTree& tree, int k, EntityHandle* entity) {
    tree.branches[static_cast<size_t>(k)].entity = entity;
    tree.branches[static_cast<size_t>(k)].present = true;
}

// Stores a part's entity in the field of its tree that its kind names.
inline void LinkTreePart(PlacedTree& tree, int64_t kind, EntityHandle* entity) {
    if (kind == Wurzel) {
        tree.rootEntity = entity;
    } else if (kind == Stamm) {
        tree.trunkEntity = entity;
    } else if (kind == Blaetter) {
        tree.leavesEntity = entity;
    } else if (IsBranchKind(kind)) {
        SetTreeBranch(tree, BranchSlotOfKind(kind), entity);
    }
}

// Clears the tree's fields that hold this entity (its part is freed or leaves the tree).
inline void UnlinkTreePart(PlacedTree& tree, const EntityHandle* entity) {
    if (!entity) return;
    if (tree.rootEntity == entity) tree.rootEntity = nullptr;
    if (tree.trunkEntity == entity) tree.trunkEntity = nullptr;
    if (tree.leavesEntity == entity) tree.leavesEntity = nullptr;
    for (BranchSlot& slot : tree.branches)
        if (slot.entity == entity) slot = BranchSlot{};
}

// Clears every entity field of a tree (the tile unloads); the scalar fields stay.
inline void ClearTreeEntities(PlacedTree& tree) {
    for (BranchSlot& slot : tree.branches) slot = BranchSlot{};
    tree.rootEntity = tree.trunkEntity = tree.leavesEntity = nullptr;
}

struct WorldTile {
    TerrainHandle* terrain = nullptr;  // meaningful only while not Unloaded
    StaticGeometryHandle* staticGeometry = nullptr;
    TileState state = Unloaded;
    CurrentList<PlacedObject> objects;
    CurrentList<PlacedTree> trees;
    PhysicsBodyHandle* body = nullptr;  // the terrain's physics body while Loaded
    // Its terrain changed since it was loaded or last written: only such a tile is written.
    bool edited = false;
};

// Points every object of the list that refers to `from` at `to` (a tree copied to another tile).
inline void RepointTree(CurrentList<PlacedObject>& objects, const PlacedTree* from, PlacedTree* to) {
    for (PlacedObject& object : objects) {
        if (object.tree == from) object.tree = to;
    }
}

}  // namespace orv::world
