/*
 * Records edits to tile records as value snapshots with their list positions, and replays them on
 * the world: forward for redo, and in reverse order with insert and remove swapped for undo. Each
 * object snapshot keeps its tree as an index into the tile's tree list, not a pointer. Replaying
 * frees or creates entities through the engine, but only on loaded tiles. At the end it rebuilds
 * the tree batch of each touched loaded tile once. RecordCommand puts an edit on the document's
 * history.
 */
#include "editing/core/RecordEdit.h"

#include <algorithm>

#include "editing/core/WorldDocument.h"

namespace orv::editing {
namespace {

using world::PlacedObject;
using world::PlacedTree;
using world::WorldTile;

// Snapshots drop the entity, body and tree handles, since a removed record's handles do not
// outlive it; SetValues restores the handles and resolves the tree from the stored index.
PlacedObject Values(const PlacedObject& object) {
    PlacedObject values = object;
    values.entity = nullptr;
    values.body = nullptr;
    values.tree = nullptr;
    return values;
}

// -1 marks an object that belongs to no tree.
int64_t TreeIndexOf(const WorldTile& tile, const PlacedObject& object) {
    return object.tree ? tile.trees.indexOf(object.tree) : -1;
}

// Only the life and type values are copied; the links to part entities are made again by
// LinkTreePart as each part record is shown.
PlacedTree TreeValues(const PlacedTree& tree) {
    PlacedTree values;
    values.lifeTimeMax = tree.lifeTimeMax;
    values.lifeTime = tree.lifeTime;
    values.stage = tree.stage;
    values.lifeMax = tree.lifeMax;
    values.life = tree.life;
    values.treeType = tree.treeType;
    return values;
}

// Puts the value at position index by inserting it after the element at index - 1; for example,
// index 2 goes after at(1). At 0 or below, the current element is reset first.
template <class T>
T& InsertAt(world::CurrentList<T>& list, int64_t index, T value) {
    if (index <= 0) {
        list.resetCurrent();
    } else {
        list.setCurrent(list.at(index - 1));
    }
    return list.insertAfterCurrent(std::move(value));
}

// The part is unlinked before its entity is freed, so the tree never points at a freed entity. The
// body is removed before its entity.
void FreeRecordEntity(PlacedObject& object, EditingEngine* engine) {
    if (!object.entity) return;
    if (object.tree) world::UnlinkTreePart(*object.tree, object.entity);
    engine->RemoveBody(object);
    engine->FreeEntity(object.entity);
    object.entity = nullptr;
}

// Records on tiles that are not Loaded stay without an entity. Only tree parts are linked and get
// a body.
void ShowRecord(WorldTile& tile, PlacedObject& object, EditingEngine* engine) {
    if (tile.state != world::Loaded) return;
    object.entity = engine->CreateRecordEntity(object);
    if (!object.entity || !object.tree) return;
    world::LinkTreePart(*object.tree, object.kind, object.entity);
    engine->AddBody(object);
}

// The record takes the snapshot's values but keeps its own live entity and body handles.
void SetValues(WorldTile& tile, PlacedObject& object, const PlacedObject& values, int64_t treeIndex) {
    world::EntityHandle* entity = object.entity;
    world::PhysicsBodyHandle* body = object.body;
    object = values;
    object.entity = entity;
    object.body = body;
    object.tree = tile.trees.at(treeIndex);
}

}  // namespace

void RecordEdit::InsertedObject(const world::TileGrid& grid, int64_t row, int64_t col, const PlacedObject& object) {
    const WorldTile& tile = grid.cell(row, col);
    RecordOp& op = ops_.emplace_back();
    op.kind = RecordOp::InsertObject;
    op.row = row;
    op.col = col;
    // Called after the insertion, so indexOf finds the record at its new position.
    op.index = tile.objects.indexOf(&object);
    op.object = Values(object);
    op.treeIndex = TreeIndexOf(tile, object);
}

// Called before the removal, while indexOf still finds the record.
void RecordEdit::RemovingObject(const world::TileGrid& grid, int64_t row, int64_t col, const PlacedObject& object) {
    InsertedObject(grid, row, col, object);
    ops_.back().kind = RecordOp::RemoveObject;
}

void RecordEdit::ChangedObject(const world::TileGrid& grid, int64_t row, int64_t col, const PlacedObject& before,
                               const PlacedObject& after) {
    const WorldTile& tile = grid.cell(row, col);
    RecordOp& op = ops_.emplace_back();
    op.kind = RecordOp::ChangeObject;
    op.row = row;
    op.col = col;
    // `after` is the record in the list; `before` only needs to be a copy of its old values.
    op.index = tile.objects.indexOf(&after);
    op.object = Values(before);
    op.treeIndex = TreeIndexOf(tile, before);
    op.objectAfter = Values(after);
    op.treeIndexAfter = TreeIndexOf(tile, after);
}

void RecordEdit::InsertedTree(const world::TileGrid& grid, int64_t row, int64_t col, const PlacedTree& tree) {
    RecordOp& op = ops_.emplace_back();
    op.kind = RecordOp::InsertTree;
    op.row = row;
    op.col = col;
    op.index = grid.cell(row, col).trees.indexOf(&tree);
    op.tree = TreeValues(tree);
}

void RecordEdit::RemovingTree(const world::TileGrid& grid, int64_t row, int64_t col, const PlacedTree& tree) {
    InsertedTree(grid, row, col, tree);
    ops_.back().kind = RecordOp::RemoveTree;
}

// Ready uses this to decide whether an edit can be replayed without an engine.
bool RecordEdit::TouchesLoadedTile(const world::World& world) const {
    return std::any_of(ops_.begin(), ops_.end(),
                       [&](const RecordOp& op) { return world.grid.cell(op.row, op.col).state == world::Loaded; });
}

bool RecordEdit::Apply(world::World& world, EditingEngine* engine, bool forward) const {
    // A set, so a tile touched by several operations is rebuilt only once.
    std::set<std::pair<int64_t, int64_t>> batches;
    const auto step = [&](const RecordOp& op) {
        WorldTile& tile = world.grid.cell(op.row, op.col);
        RecordOp::Kind kind = op.kind;
        // Undo turns each insert into a remove and each remove into an insert; ChangeObject
        // instead picks its before values further down.
        if (!forward) {
            if (kind == RecordOp::InsertObject) kind = RecordOp::RemoveObject;
            else if (kind == RecordOp::RemoveObject) kind = RecordOp::InsertObject;
            else if (kind == RecordOp::InsertTree) kind = RecordOp::RemoveTree;
            else if (kind == RecordOp::RemoveTree) kind = RecordOp::InsertTree;
        }
        switch (kind) {
            case RecordOp::InsertObject: {
                PlacedObject& object = InsertAt(tile.objects, op.index, PlacedObject{});
                SetValues(tile, object, op.object, op.treeIndex);
                ShowRecord(tile, object, engine);
                if (object.tree) batches.insert({op.row, op.col});
                break;
            }
            case RecordOp::RemoveObject: {
                PlacedObject* object = tile.objects.at(op.index);
                // When no record is at the index, the operation is skipped.
                if (!object) break;
                if (object->tree) batches.insert({op.row, op.col});
                FreeRecordEntity(*object, engine);
                tile.objects.erase(tile.objects.find(object));
                break;
            }
            case RecordOp::ChangeObject: {
                PlacedObject* object = tile.objects.at(op.index);
                if (!object) break;
                FreeRecordEntity(*object, engine);
                SetValues(tile, *object, forward ? op.objectAfter : op.object, forward ? op.treeIndexAfter : op.treeIndex);
                ShowRecord(tile, *object, engine);
                if (object->tree) batches.insert({op.row, op.col});
                break;
            }
            // No rebuild here; the part records inserted after the tree add the tile.
            case RecordOp::InsertTree: InsertAt(tile.trees, op.index, op.tree); break;
            case RecordOp::RemoveTree: {
                PlacedTree* tree = tile.trees.at(op.index);
                if (tree) tile.trees.erase(tile.trees.find(tree));
                batches.insert({op.row, op.col});
                break;
            }
        }
    };
    if (forward) {
        for (const RecordOp& op : ops_) step(op);
    } else {
        // Reverse order matters. If a tree's parts were removed before the tree, undo re-inserts
        // the tree first, so the parts' tree indices resolve.
        for (auto it = ops_.rbegin(); it != ops_.rend(); ++it) step(*it);
    }
    bool ok = true;
    for (const auto& [row, col] : batches)
        if (world.grid.cell(row, col).state == world::Loaded) ok = engine->RebuildBatch(row, col) && ok;
    return ok;
}

void RecordCommand::Undo(WorldDocument& document) { edit_.Apply(document.world(), document.engine(), false); }
void RecordCommand::Redo(WorldDocument& document) { edit_.Apply(document.world(), document.engine(), true); }

// Without an attached engine, only edits confined to unloaded tiles can be replayed, because those
// need no entities.
bool RecordCommand::Ready(const WorldDocument& document) const {
    return document.engine() || !edit_.TouchesLoadedTile(document.world());
}

}  // namespace orv::editing
