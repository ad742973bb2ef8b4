/*
 * Places, selects, carries, drops and deletes the object and tree records of world tiles, keeping
 * each record's entity in step with it. Placement and carrying both work through the cursor node:
 * entries in selection_ hang attached to it, so moving the cursor moves them all. A selection
 * passes through SelectObject (lift), then CarryTo on each step, and ends in AuswahlSetzen (drop)
 * or CancelSelection (put back). Each finished edit is gathered in one RecordEdit and pushed as a
 * RecordCommand onto the document's undo history. Many helpers share each tile's "current" record
 * and tree: FindRecord and insertAfterCurrent set it, while ObjektErneuern and DropFromSelection
 * read it, so call order matters.
 */
#include "editing/core/ObjectEditor.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "rules/client/RulesApi.h"
#include "world/core/TilePosition.h"

namespace orv::editing {
namespace {

using world::EntityHandle;
using world::PlacedObject;
using world::PlacedTree;
using world::WorldTile;

// Part numbers handed to rules_.ReturnMeshID together with the tree type; a branch passes part 0
// plus its slot index.
constexpr int64_t kTreePartRoot = 1, kTreePartTrunk = 2, kTreePartLeaves = 3, kTreePartBranch = 0;
// Branch entities in a tree preview, filling branch slots 0 to 5 through SetTreeBranch.
constexpr int kPreviewBranches = 6;

// The part entities of a tree in their fixed order: root, trunk, leaves, then the
// present branches. Missing parts are left out.
std::vector<EntityHandle*> TreePartEntities(const PlacedTree& tree) {
    // Collected before any record is moved or erased, because DropTree erases the tree these
    // pointers come from.
    std::vector<EntityHandle*> parts;
    for (EntityHandle* e : {tree.rootEntity, tree.trunkEntity, tree.leavesEntity})
        if (e) parts.push_back(e);
    for (const world::BranchSlot& slot : tree.branches)
        if (slot.present && slot.entity) parts.push_back(slot.entity);
    return parts;
}

}  // namespace

ObjectEditor::ObjectEditor(WorldDocument& document, const rules::RulesApi& rules, EditingEngine& engine,
                           EditingHooks hooks)
    : document_(document), world_(document.world()), rules_(rules), engine_(engine), hooks_(std::move(hooks)),
      boxes_(engine) {
    // Paired with DetachEngine in the destructor, so the document knows this engine only while the
    // editor lives.
    document_.AttachEngine(engine_);
}

ObjectEditor::~ObjectEditor() { document_.DetachEngine(engine_); }

// Without a fatal hook the problem is dropped and the caller goes on as its own code decides.
void ObjectEditor::Fatal(EditingProblem problem, const char* suffix) {
    if (hooks_.fatal) hooks_.fatal(problem, suffix);
}

// Placement and selection exclude each other, so only one of the two branches can have anything to
// undo. The cursor returns to the origin first.
void ObjectEditor::LeaveTool() {
    deleteUnderPointer_ = false;
    MoveCursor({});
    if (placementActive_) {
        EndPlacement();
    } else if (auswahlModus_) {
        CancelSelection();
        ClearBoxLines();
    }
}

// Any preview kind other than Tree or Object creates nothing. CreateTreePreview sets
// placementActive_ itself.
void ObjectEditor::EnterTool(int64_t currentTool) {
    const ToolPreview preview = PreviewOfTool(currentTool);
    if (preview.kind == PreviewKind::Tree) {
        CreateTreePreview();
    } else if (preview.kind == PreviewKind::Object) {
        CreatePreviewEntry(preview.meshId, preview.objectKind, world::TreeMemberStandalone);
        placementActive_ = true;
    }
}

// Clearing batchFailures_ lets the next world report a failed batch again for the same tile. Any
// selection is put back and the box lines are removed.
void ObjectEditor::WorldClosing() {
    deleteUnderPointer_ = false;
    if (auswahlModus_) CancelSelection();
    ClearBoxLines();
    batchFailures_.clear();
}

void ObjectEditor::EndPlacement() {
    DiscardPreview();
    ClearBoxLines();
    placementActive_ = false;
}

// --- placement ---

void ObjectEditor::CreatePreviewEntry(int64_t meshId, int64_t kind, int64_t treeMember) {
    // CreateTreePreview reads selection_.current() right after this call, so the new entry must
    // become current.
    SelectionEntry& entry = selection_.insertAfterCurrent();
    entry.meshId = meshId;
    // The offset comes from the rules one axis at a time, narrowed to float. The entity is created
    // attached at that offset; when the mesh is not loaded it is null, but the entry is kept.
    const Vec3 offset{static_cast<float>(rules_.GetUrPosition(meshId, 0)),
                      static_cast<float>(rules_.GetUrPosition(meshId, 1)),
                      static_cast<float>(rules_.GetUrPosition(meshId, 2))};
    entry.offset = offset;
    entry.entity = engine_.CreateAttachedEntity(meshId, offset);
    entry.kind = kind;
    entry.treeMember = treeMember;
}

// The world's tree template holds the preview's part entities. Each part is created and then read
// back at once through current(), in the order root, trunk, leaves, then branches.
void ObjectEditor::CreateTreePreview() {
    PlacedTree& t = world_.treeTemplate;
    world::ClearTreeEntities(t);
    t.treeType = world::LindenTreeType;
    t.stage = world::PlacedTreeStage;
    CreatePreviewEntry(world::TreePartMeshId(world::Wurzel), world::Wurzel, world::TreeMemberPart);
    t.rootEntity = selection_.current()->entity;
    CreatePreviewEntry(world::TreePartMeshId(world::Stamm), world::Stamm, world::TreeMemberPart);
    t.trunkEntity = selection_.current()->entity;
    CreatePreviewEntry(world::TreePartMeshId(world::Blaetter), world::Blaetter, world::TreeMemberPart);
    t.leavesEntity = selection_.current()->entity;
    for (int k = 0; k < kPreviewBranches; ++k) {
        CreatePreviewEntry(world::TreePartMeshId(world::AstFirst + k), world::AstFirst + k, world::TreeMemberPart);
        world::SetTreeBranch(t, k, selection_.current()->entity);
    }
    placementActive_ = true;
}

void ObjectEditor::DiscardPreview() {
    if (selection_.empty()) return;
    // Every preview entity is freed. The template is then cleared because its pointers name the
    // entities just freed.
    for (SelectionEntry& entry : selection_) engine_.FreeEntity(entry.entity);
    selection_.clear();
    world::ClearTreeEntities(world_.treeTemplate);
}

// Turns each preview entry into a record on tile (row, col). Its entity is handed to the record
// rather than freed. A fresh preview is then made for toolEntry, so the user can keep placing.
void ObjectEditor::PlacePreview(int64_t row, int64_t col, int64_t toolEntry) {
    if (selection_.empty()) return;
    WorldTile& tile = world_.grid.cell(row, col);
    // The current entry decides for every entry, because a preview is either one standalone object
    // or the parts of one tree.
    const int64_t member = selection_.current()->treeMember;
    RecordEdit edit;
    if (member == world::TreeMemberPart) {
        const PlacedTree& t = world_.treeTemplate;
        // The tree record is inserted before its parts. That makes it the tile's current tree,
        // which ObjektErneuern links each part record to.
        PlacedTree& tree = tile.trees.insertAfterCurrent();
        tree.treeType = t.treeType;
        tree.rootEntity = t.rootEntity;
        tree.trunkEntity = t.trunkEntity;
        tree.leavesEntity = t.leavesEntity;
        // Branch slots that are not present in the template are left empty on the new tree.
        for (size_t k = 0; k < tree.branches.size(); ++k)
            tree.branches[k] = t.branches[k].present ? t.branches[k] : world::BranchSlot{};
        tree.lifeMax = t.lifeMax;
        tree.life = t.life;
        tree.stage = t.stage;
        tree.lifeTimeMax = t.lifeTimeMax;
        tree.lifeTime = t.lifeTime;
        edit.InsertedTree(world_.grid, row, col, tree);
    }
    for (auto it = selection_.begin(); it != selection_.end(); ++it) {
        // Making the entry current, together with insertAfterCurrent making the new record
        // current, is what lets ObjektErneuern pair the two.
        selection_.setCurrent(it);
        PlacedObject& record = tile.objects.insertAfterCurrent();
        record.entity = it->entity;
        ObjektErneuern(row, col);
        record.lifeMax = rules_.ObjektLebenMax(record.meshId);
        record.life = record.lifeMax;
        // Detach leaves the entity where it stands. SetPosition then puts it exactly on the
        // record's coordinates, which ObjektErneuern worked out from the cursor.
        engine_.Detach(it->entity);
        engine_.SetPosition(it->entity, {record.x, record.y, record.z});
        if (member == world::TreeMemberPart) {
            // A placed tree part is hidden because the tile's batch draws it; it still gets its
            // own static body.
            engine_.SetVisible(it->entity, false);
            engine_.AddBody(record);
        }
        edit.InsertedObject(world_.grid, row, col, record);
    }
    // The batch is rebuilt once for all the parts, not once per part.
    if (member == world::TreeMemberPart) Rebuild(row, col);
    ClearBoxLines();
    MoveCursor({});
    // The selection is cleared without freeing anything, because its entities now belong to
    // records.
    selection_.clear();
    world::ClearTreeEntities(world_.treeTemplate);
    Push("place", std::move(edit));
    Trace(member == world::TreeMemberPart ? "placed tree" : "placed object", row, col);

    const ToolPreview preview = PreviewOfTool(toolEntry);
    if (preview.kind == PreviewKind::Tree) {
        CreateTreePreview();
    } else if (preview.kind == PreviewKind::Object) {
        CreatePreviewEntry(preview.meshId, preview.objectKind, world::TreeMemberStandalone);
    }
}

// --- renewal ---

void ObjectEditor::ObjektErneuern(int64_t row, int64_t col) {
    const SelectionEntry* entry = selection_.current();
    WorldTile& tile = world_.grid.cell(row, col);
    PlacedObject* record = tile.objects.current();
    if (!entry || !record) return;
    record->meshId = entry->meshId;
    // The entry hangs unturned at its offset from the cursor: the record says where it stands,
    // and the entity follows.
    record->x = cursor_.x + entry->offset.x;
    record->y = cursor_.y + entry->offset.y;
    record->z = cursor_.z + entry->offset.z;
    record->pitch = record->yaw = record->roll = 0;
    record->kind = entry->kind;
    record->treeMember = entry->treeMember;
    if (record->treeMember == world::TreeMemberStandalone) {
        record->tree = nullptr;
    } else if (record->treeMember == world::TreeMemberPart) {
        record->tree = tile.trees.current();
    } else {
        Fatal(EditingProblem::Inconsistency, kSuffixObjektErneuern);
    }
}

// --- selection ---

PlacedObject* ObjectEditor::FindRecord(int64_t row, int64_t col, const EntityHandle* entity) {
    world::CurrentList<PlacedObject>& objects = world_.grid.cell(row, col).objects;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->entity == entity) {
            objects.setCurrent(it);
            return &*it;
        }
    }
    return nullptr;
}

// Lifts the tile's current record into the selection, and if it is a tree part, the whole tree.
// Its entities are attached around their common centre and the carry starts from there.
void ObjectEditor::SelectObject(int64_t row, int64_t col) {
    WorldTile& tile = world_.grid.cell(row, col);
    // PutBackSelection calls FindRecord, which moves the tile's current record, so the one to
    // select is remembered and restored.
    PlacedObject* remembered = tile.objects.current();
    // Any existing entries are set back on their records and reattached, so new entries join them.
    PutBackSelection(true);
    tile.objects.setCurrent(remembered);
    PlacedObject* record = tile.objects.current();
    if (!record) return;
    if (record->treeMember == world::TreeMemberPart && record->tree) {
        PlacedTree& tree = *record->tree;
        tile.trees.setCurrent(&tree);
        // A missing part is skipped. The mesh id comes from the rules by tree type, part and
        // branch index, and each part is shown while it is lifted.
        const auto add = [&](EntityHandle* entity, int64_t part, int64_t index) {
            if (!entity) return;
            SelectionEntry& entry = selection_.append();
            entry.entity = entity;
            entry.meshId = rules_.ReturnMeshID(tree.treeType, part, index);
            entry.row = row;
            entry.col = col;
            entry.tree = &tree;
            entry.treeMember = world::TreeMemberPart;
            engine_.SetVisible(entity, true);
        };
        add(tree.rootEntity, kTreePartRoot, 0);
        add(tree.trunkEntity, kTreePartTrunk, 0);
        add(tree.leavesEntity, kTreePartLeaves, 0);
        for (size_t k = 0; k < tree.branches.size(); ++k)
            if (tree.branches[k].present) add(tree.branches[k].entity, kTreePartBranch, static_cast<int64_t>(k));
        // Marked lifted before the rebuild, so the tile's batch is rebuilt with this tree marked
        // as lifted.
        tree.lifted = true;
        Rebuild(row, col);
    } else if (record->treeMember == world::TreeMemberStandalone && record->entity) {
        SelectionEntry& entry = selection_.append();
        entry.entity = record->entity;
        entry.meshId = record->meshId;
        entry.kind = record->kind;
        entry.row = row;
        entry.col = col;
        entry.treeMember = world::TreeMemberStandalone;
    } else {
        // An unknown tree member, or a standalone record with no entity, does not start a
        // selection.
        return;
    }
    auswahlModus_ = true;
    Trace("selected", row, col);
    // Every entry hangs at its offset from the centre, so carrying only moves the cursor.
    const Vec3 centre = SelectionCentre();
    MoveCursor(centre);
    for (SelectionEntry& entry : selection_) AttachAtOffset(entry, centre);
    StartCarry(centre);
}

const PlacedObject* ObjectEditor::StoredRecord(int64_t row, int64_t col, const EntityHandle* entity) const {
    for (const PlacedObject& object : world_.grid.cell(row, col).objects)
        if (object.entity == entity) return &object;
    return nullptr;
}

// Starts with origin and at both at centre, so CarriedBy begins at zero. The anchor is the first
// entry, which for a tree is its root, because the root is appended first.
void ObjectEditor::StartCarry(Vec3 centre) {
    carry_ = Carry{centre, centre, {}, 0};
    const SelectionEntry& first = selection_.front();
    const PlacedObject* anchor = StoredRecord(first.row, first.col, first.entity);
    if (!anchor) return;
    carry_.anchorOffset = {anchor->x - centre.x, anchor->y - centre.y, anchor->z - centre.z};
    const world::TileIndex t = world::TileOfPosition(rules_, world_.tilesPerSide(), anchor->x, anchor->z);
    // Anchor height above the ground, for example y 12 over ground 10 gives a lift of 2. Where the
    // tile shows no terrain, value_or gives a lift of 0.
    carry_.anchorLift = anchor->y - engine_.GroundHeight(t.row, t.col, anchor->x, anchor->z).value_or(anchor->y);
}

void ObjectEditor::CarryTo(Vec3 point) {
    // The pointer gives the place; the height is that of the ground under the first entry
    // (the root of a tree), so that a tree never sinks by the height of its centre.
    const double x = point.x + carry_.anchorOffset.x;
    const double z = point.z + carry_.anchorOffset.z;
    const world::TileIndex t = world::TileOfPosition(rules_, world_.tilesPerSide(), x, z);
    const double ground = engine_.GroundHeight(t.row, t.col, x, z).value_or(point.y);
    carry_.at = {point.x, ground + carry_.anchorLift - carry_.anchorOffset.y, point.z};
    MoveCursor(carry_.at);
}

// Displacement since the carry began. On a drop it is added to each carried record's stored
// position.
Vec3 ObjectEditor::CarriedBy() const {
    return {carry_.at.x - carry_.origin.x, carry_.at.y - carry_.origin.y, carry_.at.z - carry_.origin.z};
}

// Life values of the first entry: the tree's own values for a tree part, otherwise its record's
// values with the lifetime fields set to 0.
std::optional<CarriedLife> ObjectEditor::CarriedLifeValues() const {
    if (!auswahlModus_ || selection_.empty()) return std::nullopt;
    const SelectionEntry& first = *selection_.begin();
    if (first.treeMember == world::TreeMemberPart && first.tree) {
        const PlacedTree& t = *first.tree;
        return CarriedLife{true, t.life, t.lifeMax, t.lifeTime, t.lifeTimeMax};
    }
    const PlacedObject* record = StoredRecord(first.row, first.col, first.entity);
    if (!record) return std::nullopt;
    return CarriedLife{false, record->life, record->lifeMax, 0, 0};
}

// --- deleting ---

bool ObjectEditor::DeleteCarried() {
    if (!auswahlModus_ || selection_.empty()) return false;
    const SelectionEntry first = selection_.front();
    PutBackSelection(false);
    auswahlModus_ = false;
    ClearBoxLines();
    return DeleteAt(first.row, first.col, first.entity);
}

// Returns false when the entity has no record on that tile. The tree flag is read before
// DeleteRecord erases the record.
bool ObjectEditor::DeleteAt(int64_t row, int64_t col, EntityHandle* entity) {
    PlacedObject* record = FindRecord(row, col, entity);
    if (!record) return false;
    const bool tree = record->treeMember == world::TreeMemberPart && record->tree;
    RecordEdit edit;
    DeleteRecord(row, col, *record, edit);
    Push("delete", std::move(edit));
    Trace(tree ? "deleted tree" : "deleted object", row, col);
    return true;
}

// Every record of the tile that points at the tree is gathered first, because erasing while
// walking tile.objects would break the walk. Each record is logged in the edit before its body,
// entity and record go.
void ObjectEditor::DeleteRecord(int64_t row, int64_t col, PlacedObject& record, RecordEdit& edit) {
    WorldTile& tile = world_.grid.cell(row, col);
    PlacedTree* tree = record.treeMember == world::TreeMemberPart ? record.tree : nullptr;
    std::vector<PlacedObject*> doomed;
    if (tree) {
        for (PlacedObject& object : tile.objects)
            if (object.tree == tree) doomed.push_back(&object);
    } else {
        doomed.push_back(&record);
    }
    for (PlacedObject* object : doomed) {
        edit.RemovingObject(world_.grid, row, col, *object);
        engine_.RemoveBody(*object);
        engine_.FreeEntity(object->entity);
        tile.objects.erase(tile.objects.find(object));
    }
    if (!tree) return;
    // The tree record is removed only after its parts, and the tile's batch is then rebuilt
    // without it.
    edit.RemovingTree(world_.grid, row, col, *tree);
    tile.trees.erase(tile.trees.find(tree));
    Rebuild(row, col);
}

// Mean stored position of the entries whose records are found. When none are found, the divisor is
// held at 1 and the result is the origin.
Vec3 ObjectEditor::SelectionCentre() const {
    Vec3 sum;
    int64_t found = 0;
    for (const SelectionEntry& entry : selection_) {
        const PlacedObject* record = StoredRecord(entry.row, entry.col, entry.entity);
        if (!record) continue;
        sum.x += record->x;
        sum.y += record->y;
        sum.z += record->z;
        ++found;
    }
    const auto n = static_cast<double>(std::max<int64_t>(found, 1));
    return {sum.x / n, sum.y / n, sum.z / n};
}

void ObjectEditor::AttachAtOffset(const SelectionEntry& entry, Vec3 centre) {
    if (const PlacedObject* record = StoredRecord(entry.row, entry.col, entry.entity))
        engine_.SetPosition(entry.entity, {record->x - centre.x, record->y - centre.y, record->z - centre.z});
    engine_.Attach(entry.entity);
}

// cursor_ mirrors the engine's cursor, because ObjektErneuern reads it.
void ObjectEditor::MoveCursor(Vec3 position) {
    cursor_ = position;
    engine_.MoveCursor(position);
}

// Detaches each entry and sets it at its record's world position. FindRecord here moves each
// tile's current record.
void ObjectEditor::PutBackSelection(bool keep) {
    if (selection_.empty()) return;
    for (SelectionEntry& entry : selection_) {
        engine_.Detach(entry.entity);
        // With the cursor at the origin, the reattach below gives offsets equal to world
        // positions, so the entities do not move.
        MoveCursor({});
        if (const PlacedObject* record = FindRecord(entry.row, entry.col, entry.entity))
            engine_.SetPosition(entry.entity, {record->x, record->y, record->z});
    }
    if (keep) {
        for (SelectionEntry& entry : selection_) engine_.Attach(entry.entity);
    } else {
        // Only the entries are dropped; no entity is freed.
        selection_.clear();
    }
}

// Lifted trees are collected once each before PutBackSelection clears the entries that name them.
void ObjectEditor::CancelSelection() {
    struct Lifted {
        PlacedTree* tree;
        int64_t row, col;
    };
    std::vector<Lifted> lifted;
    for (const SelectionEntry& entry : selection_)
        if (entry.treeMember == world::TreeMemberPart && entry.tree &&
            std::none_of(lifted.begin(), lifted.end(), [&](const Lifted& l) { return l.tree == entry.tree; }))
            lifted.push_back({entry.tree, entry.row, entry.col});
    PutBackSelection(false);
    // A cancelled tree goes back into its batch, so that it is drawn as before and survives
    // its tile streaming out and in.
    for (const Lifted& l : lifted) {
        l.tree->lifted = false;
        for (EntityHandle* entity : TreePartEntities(*l.tree)) engine_.SetVisible(entity, false);
        Rebuild(l.row, l.col);
    }
    // Only traced when a selection was actually held.
    if (auswahlModus_ && hooks_.trace) hooks_.trace("cancelled");
    auswahlModus_ = false;
}

// True only while selecting, and only if some carried entry came from (row, col).
bool ObjectEditor::HoldsTile(int64_t row, int64_t col) const {
    if (!auswahlModus_) return false;
    return std::any_of(selection_.begin(), selection_.end(),
                       [&](const SelectionEntry& e) { return e.row == row && e.col == col; });
}

// Drops every carried entry into one "drop" edit. Each drop erases the entries it handles: a
// standalone entry erases itself, and a tree erases its parts through DropFromSelection. Because
// erasing breaks iterators, each pass searches again from the start. It does not clear
// auswahlModus_.
void ObjectEditor::AuswahlSetzen() {
    RecordEdit edit;
    std::vector<const SelectionEntry*> skipped;
    for (;;) {
        auto it = std::find_if(selection_.begin(), selection_.end(), [&](const SelectionEntry& e) {
            return std::find(skipped.begin(), skipped.end(), &e) == skipped.end();
        });
        if (it == selection_.end()) break;
        const SelectionEntry* first = &*it;
        if (it->treeMember == world::TreeMemberStandalone) {
            DropStandalone(it, edit);
        } else if (it->treeMember == world::TreeMemberPart) {
            DropTree(it, edit);
        } else {
            // Returns without pushing, so whatever the edit gathered is not recorded.
            Fatal(EditingProblem::Inconsistency, kSuffixAuswahlSetzen);
            return;
        }
        // An entry whose record is gone stays in the selection and is not tried again.
        if (std::any_of(selection_.begin(), selection_.end(), [&](const SelectionEntry& e) { return &e == first; }))
            skipped.push_back(first);
    }
    ClearBoxLines();
    Push("drop", std::move(edit));
}

// Moves one standalone record by CarriedBy. Within the same tile it is changed in place; across
// tiles a copy is inserted on the target and the old record is erased, keeping its life. The
// entity is then set down at the new spot.
void ObjectEditor::DropStandalone(Selection::iterator it, RecordEdit& edit) {
    const int64_t row0 = it->row, col0 = it->col;
    PlacedObject* old = FindRecord(row0, col0, it->entity);
    if (!old) return;
    const Vec3 by = CarriedBy();
    const Vec3 p{old->x + by.x, old->y + by.y, old->z + by.z};
    const world::TileIndex to = world::TileOfPosition(rules_, world_.tilesPerSide(), p.x, p.z);
    // Renewal from the record: read back through the engine's floats, angles would wear down.
    const auto renew = [&](PlacedObject& record, const PlacedObject& from) {
        record.meshId = it->meshId;
        record.x = p.x;
        record.y = p.y;
        record.z = p.z;
        record.pitch = from.pitch;
        record.yaw = from.yaw;
        record.roll = from.roll;
        record.kind = it->kind;
        record.treeMember = it->treeMember;
        record.tree = nullptr;
    };
    PlacedObject* landed = old;
    if (to.row == row0 && to.col == col0) {
        // The before copy is taken because renew writes into old itself.
        const PlacedObject before = *old;
        renew(*old, before);
        edit.ChangedObject(world_.grid, row0, col0, before, *old);
    } else {
        WorldTile& target = world_.grid.cell(to);
        PlacedObject& moved = target.objects.insertAfterCurrent();
        moved.entity = it->entity;
        renew(moved, *old);
        // lifeMax is read again from the rules, but the life itself carries over.
        moved.lifeMax = rules_.ObjektLebenMax(moved.meshId);
        moved.life = old->life;
        edit.InsertedObject(world_.grid, to.row, to.col, moved);
        edit.RemovingObject(world_.grid, row0, col0, *old);
        world::CurrentList<PlacedObject>& objects = world_.grid.cell(row0, col0).objects;
        objects.erase(objects.find(old));
        landed = &moved;
    }
    engine_.Detach(it->entity);
    engine_.SetPosition(it->entity, p);
    selection_.erase(it);
    // On a tile that is not Loaded, the record stays but its entity is released.
    ReleaseOnUnloadedTile(to.row, to.col, *landed);
    Trace("dropped object", to.row, to.col);
}

// Moves a whole tree by its root's carried displacement. Each part record is shifted or moved, and
// each part's entry leaves the selection as it is handled. Bodies are then rebuilt or released,
// and the batches of both tiles are rebuilt.
void ObjectEditor::DropTree(Selection::iterator it, RecordEdit& edit) {
    const int64_t row0 = it->row, col0 = it->col;
    PlacedTree* tree = it->tree;
    // FindRecord makes this entry's record current on the source tile.
    const PlacedObject* root = tree ? FindRecord(row0, col0, it->entity) : nullptr;
    if (!root) return;
    const Vec3 by = CarriedBy();
    const Vec3 p{root->x + by.x, root->y + by.y, root->z + by.z};
    const world::TileIndex to = world::TileOfPosition(rules_, world_.tilesPerSide(), p.x, p.z);
    WorldTile& source = world_.grid.cell(row0, col0);
    WorldTile& target = world_.grid.cell(to);
    const std::vector<EntityHandle*> parts = TreePartEntities(*tree);
    PlacedTree* landed = tree;
    if (to.row == row0 && to.col == col0) {
        source.trees.setCurrent(tree);
        for (EntityHandle* entity : parts) UpdateTreePartTransform(to.row, to.col, entity, edit);
    } else {
        source.trees.setCurrent(tree);
        PlacedTree& moved = target.trees.insertAfterCurrent();
        moved.rootEntity = tree->rootEntity;
        moved.trunkEntity = tree->trunkEntity;
        moved.leavesEntity = tree->leavesEntity;
        for (size_t k = 0; k < moved.branches.size(); ++k)
            moved.branches[k] = tree->branches[k].present ? tree->branches[k] : world::BranchSlot{};
        moved.life = tree->life;
        moved.lifeMax = tree->lifeMax;
        moved.lifeTime = tree->lifeTime;
        moved.lifeTimeMax = tree->lifeTimeMax;
        moved.stage = tree->stage;
        moved.treeType = tree->treeType;
        edit.InsertedTree(world_.grid, to.row, to.col, moved);
        // Each part moves to the target tile and is linked to the new tree, before the old tree
        // record is erased.
        for (EntityHandle* entity : parts) MoveTreePartRecord(row0, col0, to.row, to.col, entity, moved, edit);
        edit.RemovingTree(world_.grid, row0, col0, *tree);
        source.trees.erase(source.trees.find(tree));
        landed = &moved;
    }
    // Back in a batch before the batches are built: built with the mark still set, a tree
    // dropped on its own tile would be hidden everywhere.
    landed->lifted = false;
    // When to is the source tile, target is the same tile. Bodies are removed and re-added so they
    // stand at the parts' new positions.
    if (target.state == world::Loaded) {
        for (PlacedObject& object : target.objects) {
            if (object.tree != landed) continue;
            engine_.RemoveBody(object);
            engine_.AddBody(object);
        }
    } else {
        for (PlacedObject& object : target.objects)
            if (object.tree == landed) ReleaseOnUnloadedTile(to.row, to.col, object);
    }
    Rebuild(row0, col0);
    if (to.row != row0 || to.col != col0) Rebuild(to.row, to.col);
    Trace("dropped tree", to.row, to.col);
}

// Shifts a part's record in place by CarriedBy. FindRecord has made it current, so
// DropFromSelection finds it.
void ObjectEditor::UpdateTreePartTransform(int64_t row, int64_t col, EntityHandle* entity, RecordEdit& edit) {
    PlacedObject* record = FindRecord(row, col, entity);
    if (!record) return;
    const PlacedObject before = *record;
    const Vec3 by = CarriedBy();
    record->x += by.x;
    record->y += by.y;
    record->z += by.z;
    edit.ChangedObject(world_.grid, row, col, before, *record);
    DropFromSelection(row, col);
}

// Copies a part to tile (row1, col1) with rotation and life kept, and links it to newTree. Only
// the old body is removed; DropTree adds the new one on a Loaded tile. insertAfterCurrent makes
// the copy current for DropFromSelection.
void ObjectEditor::MoveTreePartRecord(int64_t row0, int64_t col0, int64_t row1, int64_t col1, EntityHandle* entity,
                                      PlacedTree& newTree, RecordEdit& edit) {
    PlacedObject* old = FindRecord(row0, col0, entity);
    if (!old) return;
    PlacedObject& moved = world_.grid.cell(row1, col1).objects.insertAfterCurrent();
    moved.tree = &newTree;
    moved.entity = old->entity;
    moved.meshId = old->meshId;
    moved.kind = old->kind;
    moved.treeMember = old->treeMember;
    moved.lifeMax = old->lifeMax;
    moved.life = old->life;
    const Vec3 by = CarriedBy();
    moved.x = old->x + by.x;
    moved.y = old->y + by.y;
    moved.z = old->z + by.z;
    moved.pitch = old->pitch;
    moved.yaw = old->yaw;
    moved.roll = old->roll;
    edit.InsertedObject(world_.grid, row1, col1, moved);
    edit.RemovingObject(world_.grid, row0, col0, *old);
    engine_.RemoveBody(*old);
    world::CurrentList<PlacedObject>& objects = world_.grid.cell(row0, col0).objects;
    objects.erase(objects.find(old));
    DropFromSelection(row1, col1);
}

// Takes the entry whose entity matches the tile's current record. The part is hidden because the
// batch draws it. The loop returns right after erase, because the iterator is then invalid.
void ObjectEditor::DropFromSelection(int64_t row, int64_t col) {
    const PlacedObject* record = world_.grid.cell(row, col).objects.current();
    if (!record) return;
    for (auto it = selection_.begin(); it != selection_.end(); ++it) {
        if (it->entity != record->entity) continue;
        engine_.Detach(it->entity);
        engine_.SetPosition(it->entity, {record->x, record->y, record->z});  // the entity follows its record
        engine_.SetVisible(it->entity, false);
        selection_.erase(it);
        return;
    }
}

// Only on a tile that is not Loaded: the record is kept without an entity, is unlinked from its
// tree, and loses its body and entity.
void ObjectEditor::ReleaseOnUnloadedTile(int64_t row, int64_t col, PlacedObject& object) {
    if (world_.grid.cell(row, col).state == world::Loaded || !object.entity) return;
    if (object.tree) world::UnlinkTreePart(*object.tree, object.entity);
    engine_.RemoveBody(object);
    engine_.FreeEntity(object.entity);
    object.entity = nullptr;
}

void ObjectEditor::Trace(const std::string& what, int64_t row, int64_t col) {
    // The trace line is the text followed by row and column, for example "dropped tree 3 4".
    if (hooks_.trace) hooks_.trace(what + " " + std::to_string(row) + " " + std::to_string(col));
}

// Only a Loaded tile has a batch to rebuild.
void ObjectEditor::Rebuild(int64_t row, int64_t col) {
    if (world_.grid.cell(row, col).state != world::Loaded) return;
    // The tile's trees are then drawn unbatched; said once a tile, and the world stays open.
    if (!engine_.RebuildBatch(row, col) && batchFailures_.insert({row, col}).second && hooks_.message)
        hooks_.message(EditingProblem::BatchFailed);
}

void ObjectEditor::Push(const char* label, RecordEdit edit) {
    // An empty edit adds no history step.
    if (edit.empty()) return;
    document_.undo().Push(std::make_unique<RecordCommand>(label, std::move(edit)));
}

// --- boxes ---

void ObjectEditor::DrawSelectionBoxes() {
    // One box per target that SelectionBoxTargets gives for the selection.
    for (const BoxTarget& target : SelectionBoxTargets(selection_)) DrawBoundingBox(target);
}

// A standalone box uses the entity's own bounds. A tree box uses its leaves' bounds lowered to the
// root's bottom; without a tree it uses the preview template, and without leaves it draws nothing.
void ObjectEditor::DrawBoundingBox(const BoxTarget& target) {
    if (target.treeMember == world::TreeMemberStandalone) {
        if (target.entity) boxes_.Draw(engine_.WorldBounds(target.entity));
        return;
    }
    if (target.treeMember != world::TreeMemberPart) return;
    const PlacedTree* tree = target.tree ? target.tree : &world_.treeTemplate;
    if (target.tree) world_.grid.cell(target.row, target.col).trees.setCurrent(target.tree);
    if (!tree->leavesEntity) return;
    Bounds bounds = engine_.WorldBounds(tree->leavesEntity);
    if (tree->rootEntity) bounds.minY = engine_.WorldBounds(tree->rootEntity).minY;
    boxes_.Draw(bounds);
}

// --- the tool steps ---

PlacedObject* ObjectEditor::Hover(PickResult& pick) {
    if (!pick.entity) return nullptr;
    PlacedObject* record = FindRecord(pick.row, pick.col, pick.entity);
    if (!record) {
        // An object of another tile can stand in front of the hit terrain: take the tile that
        // holds the record of what the user points at.
        const int64_t n = world_.tilesPerSide();
        // Only Loaded tiles other than the picked one are searched. The assignment inside the
        // condition ends both loops at the first match.
        for (int64_t r = 0; r < n && !record; ++r)
            for (int64_t c = 0; c < n && !record; ++c)
                if (world_.grid.cell(r, c).state == world::Loaded && (r != pick.row || c != pick.col) &&
                    (record = FindRecord(r, c, pick.entity))) {
                    pick.row = r;
                    pick.col = c;
                }
    }
    if (!record) {
        if (hooks_.report) hooks_.report(EditingProblem::NotFound, kSuffixHover);
        return nullptr;
    }
    if (record->treeMember == world::TreeMemberStandalone) {
        DrawBoundingBox({pick.entity, nullptr, world::TreeMemberStandalone, pick.row, pick.col});
    } else if (record->treeMember == world::TreeMemberPart && record->tree) {
        DrawBoundingBox({nullptr, record->tree, world::TreeMemberPart, pick.row, pick.col});
    } else {
        if (hooks_.report) hooks_.report(EditingProblem::UnexpectedTreeMember, kSuffixHover);
        return nullptr;
    }
    return record;
}

// The cursor follows the pointer on every step. Acting happens only on the First action; a tool of
// -1 means there is no tool entry and only brings a message.
void ObjectEditor::PlaceStep(const PickResult& pick, bool actionPressed, int64_t currentTool, HeldAction action) {
    MoveCursor(pick.point);
    if (action != HeldAction::First) return;
    if (currentTool == -1) {
        if (hooks_.message) hooks_.message(EditingProblem::NoToolEntry);
    } else if (actionPressed) {
        PlacePreview(pick.row, pick.col, currentTool);
    }
}

// pick is taken by value because Hover may rewrite its row and column.
void ObjectEditor::SelectStep(PickResult pick, bool actionPressed, HeldAction action) {
    PlacedObject* found = nullptr;
    if (auswahlModus_) {
        CarryTo(pick.point);
    } else {
        found = Hover(pick);
        // The delete-under-pointer request is used once and then cleared.
        if (found && deleteUnderPointer_) {
            deleteUnderPointer_ = false;
            ClearBoxLines();
            DeleteAt(pick.row, pick.col, found->entity);
            return;
        }
    }
    if (action == HeldAction::First && actionPressed) {
        if (auswahlModus_) {
            // AuswahlSetzen leaves auswahlModus_ set, so it is cleared here.
            AuswahlSetzen();
            auswahlModus_ = false;
        } else if (found) {
            SelectObject(pick.row, pick.col);
        }
    } else if (action == HeldAction::Second) {
        CancelSelection();
    }
}

// While a selection is held, both return false and leave the history untouched.
bool ObjectEditor::Undo() { return !auswahlModus_ && document_.Undo(); }
bool ObjectEditor::Redo() { return !auswahlModus_ && document_.Redo(); }

}  // namespace orv::editing
