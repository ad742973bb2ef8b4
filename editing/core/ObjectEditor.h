#pragma once

// Placement, selection, renewal and the boxes of object editing, over the world model. The
// engine work goes through EditingEngine; every placement and every drop is pushed on the
// undo stack as one command. Selecting and cancelling are not edits.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "editing/core/BoundingBoxes.h"
#include "editing/core/EditingEngine.h"
#include "editing/core/RecordEdit.h"
#include "editing/core/Selection.h"
#include "editing/core/ToolDispatch.h"
#include "editing/core/ToolEntries.h"
#include "editing/core/WorldDocument.h"
#include "world/core/World.h"

namespace orv::rules {
struct RulesApi;
}

namespace orv::editing {

// The failures of object editing; the shell gives each its text.
enum class EditingProblem {
    Inconsistency,         // records and entities disagree
    BatchFailed,           // a tile's tree batch could not be rebuilt
    UnexpectedTreeMember,  // the record under the pointer is neither a part nor standalone
    NotFound,              // no loaded tile holds a record of the entity under the pointer
    NoToolEntry,           // placing with no tool entry chosen
};
// Suffixes of those failures' messages.
inline constexpr const char* kSuffixAuswahlSetzen = "\n(Auswahl setzen)";
inline constexpr const char* kSuffixObjektErneuern = "\nObjektErneuern()";
inline constexpr const char* kSuffixHover = "\n(Fensterauswertung; Modus = 6 & !auswahlModus)";

struct EditingHooks {
    // An internal inconsistency: the program ends with this problem's text and the suffix.
    // When the hook returns (tests), the operation stops where it is.
    std::function<void(EditingProblem problem, const std::string& suffix)> fatal;
    // A problem the user cannot act on, reported and otherwise ignored (the hover search).
    std::function<void(EditingProblem problem, const std::string& suffix)> report;
    // A message box under the error title.
    std::function<void(EditingProblem problem)> message;
    // What was done ("placed tree 0 1", "selected 0 1", "dropped object 1 1", "cancelled"),
    // for traces and end-to-end tests.
    std::function<void(const std::string& line)> trace;
};

// What the terrain pick of one tool call found.
struct PickResult {
    int64_t row = 0, col = 0;  // the hit tile
    Vec3 point;                // the picked point
    world::EntityHandle* entity = nullptr;  // the entity under the pointer, if asked for
};

class ObjectEditor {
public:
    // Attaches the engine to the document while the editor exists: the history's record steps
    // make entities follow the records through it.
    ObjectEditor(WorldDocument& document, const rules::RulesApi& rules, EditingEngine& engine, EditingHooks hooks = {});
    ~ObjectEditor();
    ObjectEditor(const ObjectEditor&) = delete;
    ObjectEditor& operator=(const ObjectEditor&) = delete;

    Selection& selection() { return selection_; }
    const Selection& selection() const { return selection_; }
    bool PlacementActive() const { return placementActive_; }
    bool auswahlModus() const { return auswahlModus_; }
    const BoxLines& boxLines() const { return boxes_; }

    // The tool list selection changed: LeaveTool, then (after the panel is built, which gives
    // the tree values) EnterTool.
    void ToolChanged(int64_t currentTool) {
        LeaveTool();
        EnterTool(currentTool);
    }
    // Cursor home; the preview discarded or the selection put back; boxes cleared.
    void LeaveTool();
    // The preview of a placement tool.
    void EnterTool(int64_t currentTool);
    // The world is about to be cleared: a carried selection goes back. A preview stays with its
    // tool; the history is the document's, which drops it when it is closed.
    void WorldClosing();

    // Placement.
    void CreatePreviewEntry(int64_t meshId, int64_t kind, int64_t treeMember);
    void CreateTreePreview();
    void DiscardPreview();
    void PlacePreview(int64_t row, int64_t col, int64_t toolEntry);

    // Selection.
    void SelectObject(int64_t row, int64_t col);
    // The centre of the selected records.
    Vec3 SelectionCentre() const;
    void PutBackSelection(bool keep);
    void AuswahlSetzen();
    // Aktion2 or a change of tool: everything back in place, nothing selected.
    void CancelSelection();
    // Whether the selection holds entities of this tile's records: such a tile stays loaded.
    bool HoldsTile(int64_t row, int64_t col) const;
    // The stored life values of what is carried; nothing while nothing is.
    std::optional<CarriedLife> CarriedLifeValues() const;

    // Deleting, one undo step each; a tree goes with all its parts. The carried selection goes
    // at once (false when nothing is carried). Otherwise the object under the pointer goes in
    // the select step of this frame, if that step finds one.
    bool DeleteCarried();
    void DeleteUnderPointer() { deleteUnderPointer_ = true; }
    // The frame's tool calls are done: a delete that found nothing under the pointer lapses.
    void EndFrame() { deleteUnderPointer_ = false; }

    // Renewal: the current entry of the selection, where it hangs from the cursor, into the
    // current record of the tile.
    void ObjektErneuern(int64_t row, int64_t col);

    // Boxes.
    void ClearBoxLines() { boxes_.Clear(); }
    void DrawSelectionBoxes();
    void DrawBoundingBox(const BoxTarget& target);

    // The hover step of the selection tool: the record of the picked entity, made current in
    // its tile, its box drawn. Null when nothing selectable is under the pointer.
    world::PlacedObject* Hover(PickResult& pick);

    // The tool step of modes 5 and 6 after the terrain pick found pick.row/col and point.
    void PlaceStep(const PickResult& pick, bool actionPressed, int64_t currentTool, HeldAction action);
    // pick.entity: the entity pick's result (null for none); asked for only while nothing is
    // selected. The select step works on the tile the hover found.
    void SelectStep(PickResult pick, bool actionPressed, HeldAction action);

    // Undo and redo of placements and drops; refused while a selection is carried.
    bool Undo();
    bool Redo();

private:
    void Fatal(EditingProblem problem, const char* suffix);
    void EndPlacement();
    void AttachAtOffset(const SelectionEntry& entry, Vec3 centre);
    void MoveCursor(Vec3 position);
    world::PlacedObject* FindRecord(int64_t row, int64_t col, const world::EntityHandle* entity);
    const world::PlacedObject* StoredRecord(int64_t row, int64_t col, const world::EntityHandle* entity) const;
    // Carrying: the cursor under the pointer, the first entry at its height above the ground.
    void StartCarry(Vec3 centre);
    void CarryTo(Vec3 point);
    Vec3 CarriedBy() const;
    bool DeleteAt(int64_t row, int64_t col, world::EntityHandle* entity);
    void DeleteRecord(int64_t row, int64_t col, world::PlacedObject& record, RecordEdit& edit);
    void DropStandalone(Selection::iterator entry, RecordEdit& edit);
    void DropTree(Selection::iterator entry, RecordEdit& edit);
    void UpdateTreePartTransform(int64_t row, int64_t col, world::EntityHandle* entity, RecordEdit& edit);
    void MoveTreePartRecord(int64_t row0, int64_t col0, int64_t row1, int64_t col1, world::EntityHandle* entity,
                            world::PlacedTree& newTree, RecordEdit& edit);
    void DropFromSelection(int64_t row, int64_t col);
    // Records that landed on a tile that is not Loaded keep no entity until it loads.
    void ReleaseOnUnloadedTile(int64_t row, int64_t col, world::PlacedObject& object);
    void Rebuild(int64_t row, int64_t col);
    void Push(const char* label, RecordEdit edit);
    void Trace(const std::string& what, int64_t row, int64_t col);

    WorldDocument& document_;
    world::World& world_;
    const rules::RulesApi& rules_;
    EditingEngine& engine_;
    EditingHooks hooks_;
    Selection selection_;
    bool placementActive_ = false;  // a preview follows the pointer
    // Tiles whose batch could not be rebuilt, said once each a world.
    std::set<std::pair<int64_t, int64_t>> batchFailures_;
    bool auswahlModus_ = false;
    bool deleteUnderPointer_ = false;
    Vec3 cursor_;  // where the cursor node was last put
    // The records are what a drop moves: by how far the cursor went from where the selection
    // was picked up. The first entry keeps its height above the ground under it.
    struct Carry {
        Vec3 origin;        // the cursor when picked up, at the selection's centre
        Vec3 at;            // the cursor now
        Vec3 anchorOffset;  // the first entry's record from the centre
        double anchorLift = 0;  // its height above the ground when picked up
    } carry_;
    BoxLines boxes_;
};

}  // namespace orv::editing
