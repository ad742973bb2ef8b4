#pragma once

// A placement or a drop as an undoable command. It keeps the records it created, moved or
// changed as values, placed by tile and position in the tile's list, never by engine pointer,
// so it stays valid while tiles stream out and in.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "editing/core/Command.h"
#include "editing/core/EditingEngine.h"
#include "world/core/World.h"

namespace orv::editing {

struct RecordOp {
    enum Kind { InsertObject, RemoveObject, ChangeObject, InsertTree, RemoveTree };
    Kind kind = InsertObject;
    int64_t row = 0, col = 0;
    int64_t index = 0;  // position in the tile's list at the time of the step
    // Object values without engine handles; the tree as its position in the tile's trees.
    world::PlacedObject object{};
    int64_t treeIndex = -1;
    world::PlacedObject objectAfter{};  // ChangeObject only
    int64_t treeIndexAfter = -1;
    world::PlacedTree tree{};  // the scalar values of a tree
};

// The record steps of one edit, in the order they happened, and their application to the
// world and the engine either way.
class RecordEdit {
public:
    void InsertedObject(const world::TileGrid& grid, int64_t row, int64_t col, const world::PlacedObject& object);
    // Call before the record leaves its list.
    void RemovingObject(const world::TileGrid& grid, int64_t row, int64_t col, const world::PlacedObject& object);
    void ChangedObject(const world::TileGrid& grid, int64_t row, int64_t col, const world::PlacedObject& before,
                       const world::PlacedObject& after);
    void InsertedTree(const world::TileGrid& grid, int64_t row, int64_t col, const world::PlacedTree& tree);
    void RemovingTree(const world::TileGrid& grid, int64_t row, int64_t col, const world::PlacedTree& tree);

    bool empty() const { return ops_.empty(); }
    const std::vector<RecordOp>& ops() const { return ops_; }

    // Replays the steps forward or backward on the records; entities and bodies follow on
    // Loaded tiles and their batches are rebuilt. False when a batch cannot be rebuilt. The
    // engine may be null only when no step is on a Loaded tile (TouchesLoadedTile).
    bool Apply(world::World& world, EditingEngine* engine, bool forward) const;
    // Whether a step is on a tile that is Loaded now, where entities show the records.
    bool TouchesLoadedTile(const world::World& world) const;

private:
    std::vector<RecordOp> ops_;
};

// Without an engine side attached to the document, a step on tiles that are not Loaded changes
// the records alone (their entities are made from them when the tiles load); one that touches
// a Loaded tile waits, since its entities would no longer show the records.
class RecordCommand : public Command {
public:
    RecordCommand(std::string label, RecordEdit edit) : label_(std::move(label)), edit_(std::move(edit)) {}
    void Undo(WorldDocument& document) override;
    void Redo(WorldDocument& document) override;
    bool Ready(const WorldDocument& document) const override;
    std::size_t MemoryBytes() const override { return sizeof(*this) + edit_.ops().size() * sizeof(RecordOp); }
    std::string Label() const override { return label_; }

private:
    std::string label_;
    RecordEdit edit_;
};

}  // namespace orv::editing
