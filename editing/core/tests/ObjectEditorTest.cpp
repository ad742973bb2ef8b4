/*
 * Exercises ObjectEditor on a three by three grid of loaded tiles through the calls a frame makes.
 * ToolChanged builds or drops the placement preview, PlaceStep places, SelectStep lifts, carries,
 * drops or cancels, and Undo and Redo walk the document's stack. The fixture owns the document, a
 * TestEngine and the editor, whose hooks append every fatal problem, report, message and trace
 * line to vectors the tests read. Each test drives these calls in order, then compares tile
 * records, selection, engine entities, batch rebuild counts and undo counts, mostly ending with
 * ExpectConsistent.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "editing/core/ObjectEditor.h"
#include "editing/core/ObjectTools.h"
#include "rules/client/RulesApi.h"
#include "support/TestRules.h"
#include "support/WorldRecordChecks.h"
#include "world/core/TilePosition.h"

namespace orv::editing {
namespace {

using world::PlacedObject;
using world::PlacedTree;

using orv::test::TestRules;

// One call of the fatal or report hook, holding the problem and the text appended to it. The
// defaulted equality lets whole vectors of calls be compared with EXPECT_EQ.
struct Call {
    EditingProblem problem;
    std::string suffix;
    bool operator==(const Call&) const = default;
};

class ObjectEditorTest : public testing::Test {
protected:
    void SetUp() override {
        // Three tiles a side. The coordinates below put tile borders at multiples of 512: 515 lies
        // on tile (1, 0) and 1300 on (2, 2).
        ASSERT_TRUE(world.grid.Resize(3));
        // Every tile starts loaded. Tests that need a tile out of view set its state to Unloaded
        // themselves.
        for (auto& tile : world.grid.cells()) tile.state = world::Loaded;
    }

    // The world's records as text lines, so a whole state can be saved and compared after undo,
    // redo or cancel.
    std::vector<std::string> Records() { return orv::test::RecordLines(world); }

    // The records and the selection agree; loaded tree parts, and only they, have bodies while
    // their tree stands; every entity of the engine belongs to a record or to the preview.
    void ExpectConsistent() {
        // The shared check returns the set of entity handles that records or the preview own; its
        // size is compared with the engine's entity count below.
        const std::set<world::EntityHandle*> owned = orv::test::ExpectConsistentRecords(world, editor);
        for (const world::WorldTile& tile : world.grid.cells())
            if (tile.state == world::Loaded)
                for (const PlacedObject& o : tile.objects) {
                    if (o.entity) {
                        // Only a part of a tree that is not lifted may have a body. A record with
                        // no tree must have none, and a lifted tree's parts must have none while
                        // carried.
                        EXPECT_EQ(engine.Get(o.entity).hasBody, o.tree != nullptr && !o.tree->lifted);
                    }
                }
        // Equal counts mean no entity exists in the engine without a record or preview entry
        // owning it.
        EXPECT_EQ(owned.size(), engine.entities.size()) << "entity without owner";
    }

    // Finds the record on tile (row, col) whose entity is e. When none matches, it records a
    // failure and returns the tile's first record, so the caller still gets a reference.
    PlacedObject& RecordOf(world::EntityHandle* e, int64_t row, int64_t col) {
        for (PlacedObject& o : world.grid.cell(row, col).objects)
            if (o.entity == e) return o;
        ADD_FAILURE() << "no record";
        return world.grid.cell(row, col).objects.front();
    }

    // Places with the cursor at (x, 0, z) on the tile of that point.
    void PlaceAt(int64_t tool, double x, double z) {
        // The tile is derived from the point itself on a grid of three tiles a side, so placement
        // goes to the tile under the cursor.
        const world::TileIndex t = world::TileOfPosition(TestRules(), 3, x, z);
        // A press with the first action held is what places. The entity slot is null since the hit
        // is ground, not an object.
        editor.PlaceStep({t.row, t.col, {x, 0, z}, nullptr}, true, tool, HeldAction::First);
    }

    // Whole trees and then a player stone along z = 100 of tile (0, 0); the selection tool after.
    void PlaceTreesAndStone(std::initializer_list<double> treesAtX, double stoneAtX) {
        // ToolChanged builds the preview for its tool, so it must come before each PlaceAt with
        // that tool. Switching to the selection tool at the end clears the placement preview.
        editor.ToolChanged(tool::kWholeTree);
        for (const double x : treesAtX) PlaceAt(tool::kWholeTree, x, 100);
        editor.ToolChanged(tool::kPlayerStone);
        PlaceAt(tool::kPlayerStone, stoneAtX, 100);
        editor.ToolChanged(tool::kSelection);
    }

    void Select(world::EntityHandle* entity, int64_t row, int64_t col) {
        // With nothing carried, a press with the first action on an entity lifts it.
        editor.SelectStep({row, col, {}, entity}, true, HeldAction::First);
    }
    void Drop(double x, double z) {
        const world::TileIndex t = world::TileOfPosition(TestRules(), 3, x, z);
        // No entity under the pointer and a point on its own tile: while something is carried,
        // this press drops it there.
        editor.SelectStep({t.row, t.col, {x, 0, z}, nullptr}, true, HeldAction::First);
    }

    // Declared first because the world and undo references below are bound to it, and members are
    // built in declaration order. The editor comes last for the same reason, since it takes the
    // document and the engine.
    WorldDocument document;
    world::World& world = document.world();
    UndoStack& undo = document.undo();
    test::TestEngine engine;
    // Filled by the editor's hooks in call order.
    std::vector<Call> fatal, reports;
    std::vector<EditingProblem> messages;
    std::vector<std::string> trace;
    ObjectEditor editor{document, TestRules(), engine,
                        EditingHooks{[this](EditingProblem e, const std::string& s) { fatal.push_back({e, s}); },
                                     [this](EditingProblem e, const std::string& s) { reports.push_back({e, s}); },
                                     [this](EditingProblem e) { messages.push_back(e); },
                                     [this](const std::string& line) { trace.push_back(line); }}};
};

TEST_F(ObjectEditorTest, RenewalWritesTheCursorAndOffsetAndTheTreeOnlyForParts) {
    editor.CreatePreviewEntry(0, world::Spielerstein, world::TreeMemberStandalone);
    world::EntityHandle* stone = editor.selection().current()->entity;
    // With nothing held, the preview follows the cursor to (100, 0, 50) and nothing is placed.
    editor.PlaceStep({0, 0, {100, 0, 50}, nullptr}, false, tool::kPlayerStone, HeldAction::None);
    // Whatever the engine holds is not read back: the record is written from what the editor
    // put where.
    engine.Get(stone).position = {7, 7, 7};
    auto& tile = world.grid.cell(0, 0);
    tile.trees.append();  // a current tree that a standalone record must not take
    PlacedObject& record = tile.objects.append();
    // A non-zero yaw shows that renewal writes the rotations back to zero.
    record.yaw = 5;
    // Writes the record just appended from the current preview entry: the cursor position plus the
    // mesh offset from GetUrPosition, so for mesh 0 x becomes 100 + offset(0).
    editor.ObjektErneuern(0, 0);
    const auto offset = [](int axis) { return static_cast<float>(TestRules().GetUrPosition(0, axis)); };
    EXPECT_EQ(record.x, 100 + offset(0));
    EXPECT_EQ(record.y, offset(1));
    EXPECT_EQ(record.z, 50 + offset(2));
    EXPECT_EQ((std::array{record.pitch, record.yaw, record.roll}), (std::array{0.0, 0.0, 0.0})) << "placed unturned";
    EXPECT_EQ(record.tree, nullptr);
    // Renewing twice gives the same records.
    const std::vector<std::string> once = Records();
    editor.ObjektErneuern(0, 0);
    EXPECT_EQ(Records(), once);

    // Marking the entry as a tree part makes renewal report Inconsistency through the fatal hook,
    // with the function's name as suffix.
    editor.selection().current()->treeMember = 0;
    editor.ObjektErneuern(0, 0);
    EXPECT_EQ(fatal, (std::vector<Call>{{EditingProblem::Inconsistency, "\nObjektErneuern()"}}));
    EXPECT_EQ(record.treeMember, 0) << "steps before the check are written";
    // Back to -1, the standalone value the entry had.
    editor.selection().current()->treeMember = -1;
}

TEST_F(ObjectEditorTest, PlacingATreeMakesNineHiddenPartsInTheBatchAndTheNextPreview) {
    // Distinct template values show which fields the placed tree copies; life and lifeTimeMax are
    // checked below.
    world.treeTemplate.life = 7;
    world.treeTemplate.lifeMax = 9;
    world.treeTemplate.lifeTimeMax = 11;
    // Choosing the whole-tree tool builds a nine-entry preview and turns placement on.
    editor.ToolChanged(tool::kWholeTree);
    ASSERT_EQ(editor.selection().size(), 9);
    EXPECT_TRUE(editor.PlacementActive());
    // The preview's handles are kept to show that placing hands these same entities to the new
    // records.
    std::vector<world::EntityHandle*> preview;
    for (const auto& e : editor.selection()) preview.push_back(e.entity);

    PlaceAt(tool::kWholeTree, 700, 300);  // tile (1, 0)
    auto& tile = world.grid.cell(1, 0);
    ASSERT_EQ(tile.trees.size(), 1);
    const PlacedTree& tree = *tile.trees.at(0);
    EXPECT_EQ(tree.treeType, world::LindenTreeType);
    EXPECT_EQ(tree.stage, world::PlacedTreeStage);
    EXPECT_EQ(tree.life, 7);
    EXPECT_EQ(tree.lifeTimeMax, 11);
    // Of the twelve branch slots, only the first six are present.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(tree.branches[size_t(k)].present, k < 6) << k;
    ASSERT_EQ(tile.objects.size(), 9);
    int i = 0;
    for (const PlacedObject& o : tile.objects) {
        EXPECT_EQ(o.entity, preview[size_t(i++)]) << "the preview's entity becomes the record's";
        EXPECT_EQ(o.tree, &tree);
        EXPECT_EQ(o.treeMember, 1);
        EXPECT_FALSE(engine.Get(o.entity).visible);
        EXPECT_FALSE(engine.Get(o.entity).attached);
        // Each part starts at full life, its maximum taken from the rules for its mesh.
        EXPECT_EQ(o.life, o.lifeMax);
        EXPECT_EQ(o.lifeMax, TestRules().ObjektLebenMax(o.meshId));
        EXPECT_NEAR(o.x, 700 + TestRules().GetUrPosition(o.meshId, 0), 1e-3);
    }
    // The first preview entity becomes the root and the ninth becomes branch 5, so the records
    // keep the preview's order.
    EXPECT_EQ(tree.rootEntity, preview[0]);
    EXPECT_EQ(tree.branches[5].entity, preview[8]);
    // The extra parentheses keep the comma in {1, 0} from splitting the macro's arguments. The
    // tile's batch is rebuilt once for the new tree.
    EXPECT_EQ((engine.rebuilds[{1, 0}]), 1);
    // The next preview hangs at the cursor's reset place.
    EXPECT_EQ(editor.selection().size(), 9);
    EXPECT_EQ(engine.cursor, Vec3{});
    // A fresh preview is built, so the template's root is no longer the placed tree's entity.
    EXPECT_NE(world.treeTemplate.rootEntity, preview[0]);
    // The placement is one undo step.
    EXPECT_EQ(undo.Count(), 1u);
    ExpectConsistent();

    // Leaving for the selection tool ends placement and empties the preview; the consistency check
    // shows no preview entity is left behind.
    editor.ToolChanged(tool::kSelection);
    EXPECT_FALSE(editor.PlacementActive());
    EXPECT_TRUE(editor.selection().empty());
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, ABatchThatCannotBeRebuiltIsSaidOnceATileAndEndsNothing) {
    // The engine fails every batch rebuild from here on.
    engine.failBatch = true;
    editor.ToolChanged(tool::kWholeTree);
    PlaceAt(tool::kWholeTree, 700, 300);  // tile (1, 0)
    PlaceAt(tool::kWholeTree, 720, 300);
    PlaceAt(tool::kWholeTree, 100, 100);  // tile (0, 0)
    EXPECT_TRUE(fatal.empty());
    // Three placements on two tiles give two BatchFailed messages; the second placement on tile
    // (1, 0) adds none.
    EXPECT_EQ(messages, (std::vector<EditingProblem>{EditingProblem::BatchFailed, EditingProblem::BatchFailed}));
    // The failure stops nothing: both trees are recorded and no problem is fatal.
    EXPECT_EQ(world.grid.cell(1, 0).trees.size(), 2);
    EXPECT_EQ(undo.Count(), 3u) << "each placement is still an edit";
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, AStandaloneObjectTakesTheHitTileAndItsOwnLifeEvenAcrossABorder) {
    editor.ToolChanged(tool::kPlayerStone);
    // The hit tile decides, even when the entity stands over the border.
    editor.PlaceStep({0, 0, {511.999, 0, 10}, nullptr}, true, tool::kPlayerStone, HeldAction::First);
    // The record goes to tile (0, 0), the tile named in the step.
    ASSERT_EQ(world.grid.cell(0, 0).objects.size(), 1);
    const PlacedObject& stone = world.grid.cell(0, 0).objects.front();
    EXPECT_EQ(stone.treeMember, -1);
    EXPECT_EQ(stone.kind, world::Spielerstein);
    // A standalone object takes the rules' maximum for mesh 0 as both its life and its maximum.
    EXPECT_EQ(stone.life, TestRules().ObjektLebenMax(0));
    EXPECT_EQ(stone.lifeMax, stone.life);
    // Unlike tree parts, a standalone object stays visible and causes no batch rebuild.
    EXPECT_TRUE(engine.Get(stone.entity).visible);
    EXPECT_TRUE(engine.rebuilds.empty()) << "no tree, no batch";

    // No tool entry: the message while Aktion1 is held, nothing placed, the preview stays.
    editor.PlaceStep({0, 0, {20, 0, 20}, nullptr}, true, -1, HeldAction::First);
    editor.PlaceStep({0, 0, {20, 0, 20}, nullptr}, false, -1, HeldAction::First);
    // One NoToolEntry per call with the first action held, whether or not the press flag is set.
    EXPECT_EQ(messages, (std::vector<EditingProblem>{EditingProblem::NoToolEntry, EditingProblem::NoToolEntry}));
    // Aktion2 or both held: the cursor follows, nothing is placed.
    editor.PlaceStep({0, 0, {30, 0, 30}, nullptr}, true, tool::kPlayerStone, HeldAction::None);
    EXPECT_EQ(engine.cursor, (Vec3{30, 0, 30}));
    // No second record appears and the preview stays a single entry.
    EXPECT_EQ(world.grid.cell(0, 0).objects.size(), 1);
    EXPECT_EQ(editor.selection().size(), 1);
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, DroppingAStandaloneObjectRenewsInPlaceOrMovesItAfterTheOtherTilesCurrentRecord) {
    editor.ToolChanged(tool::kPlayerStone);
    // Three stones along z = 100 give records 0, 1 and 2, in that order, on tile (0, 0).
    PlaceAt(tool::kPlayerStone, 100, 100);
    PlaceAt(tool::kPlayerStone, 200, 100);
    PlaceAt(tool::kPlayerStone, 300, 100);
    editor.ToolChanged(tool::kSelection);
    auto& tile = world.grid.cell(0, 0);
    PlacedObject* middle = tile.objects.at(1);
    world::EntityHandle* e = middle->entity;
    middle->life = 3;  // worn down in the game
    middle->pitch = 12;

    // Selecting holds tile (0, 0) while the stone is carried.
    Select(e, 0, 0);
    EXPECT_TRUE(editor.auswahlModus());
    EXPECT_TRUE(editor.HoldsTile(0, 0));
    // On the same tile the record is renewed where it stands in the list, not moved.
    Drop(250, 150);
    EXPECT_FALSE(editor.auswahlModus());
    EXPECT_TRUE(editor.selection().empty());
    ASSERT_EQ(tile.objects.at(1), middle) << "same record, same place in the list";
    // x follows the drop point plus the mesh offset.
    EXPECT_NEAR(middle->x, 250 + TestRules().GetUrPosition(0, 0), 1e-3);
    EXPECT_EQ(middle->pitch, 12) << "rotations are never changed";

    // Across the border, after the current record of the other tile.
    auto& other = world.grid.cell(1, 1);
    // Two records with entities on tile (1, 1). The first is made current, so the moved record
    // must go right after it, at index 1.
    other.objects.append(PlacedObject{.meshId = 0, .kind = 1, .treeMember = -1, .x = 600, .z = 600});
    other.objects.back().entity = engine.CreateRecordEntity(other.objects.back());
    other.objects.append(PlacedObject{.meshId = 0, .kind = 1, .treeMember = -1, .x = 610, .z = 600});
    other.objects.back().entity = engine.CreateRecordEntity(other.objects.back());
    other.objects.setCurrent(other.objects.at(0));
    Select(e, 0, 0);
    // (700, 700) lies on tile (1, 1).
    Drop(700, 700);
    EXPECT_EQ(tile.objects.size(), 2);
    ASSERT_EQ(other.objects.size(), 3);
    const PlacedObject& moved = *other.objects.at(1);
    EXPECT_EQ(moved.entity, e);
    // The worn life of 3 travels with the record, while the maximum is the rules' value for mesh
    // 0.
    EXPECT_EQ(moved.life, 3);
    EXPECT_EQ(moved.lifeMax, TestRules().ObjektLebenMax(0));
    EXPECT_EQ(moved.pitch, 12);
    // After the drop the entity is no longer attached to the cursor.
    EXPECT_FALSE(engine.Get(e).attached);
    ExpectConsistent();
    // Three placements and two drops, each its own step.
    EXPECT_EQ(undo.Count(), 5u);
}

TEST_F(ObjectEditorTest, ATreeIsLiftedWholeAndDroppedAcrossABorderByItsRoot) {
    // A distinct template life, checked as 5 after the drop, shows that moving keeps the tree's
    // values.
    world.treeTemplate.life = 5;
    PlaceTreesAndStone({500}, 400);
    auto& tile = world.grid.cell(0, 0);
    PlacedTree* tree = tile.trees.at(0);
    world::EntityHandle* leaves = tree->leavesEntity;
    // Cleared so that only the lift and drop rebuilds are counted.
    engine.rebuilds.clear();

    Select(leaves, 0, 0);  // any part lifts the whole tree
    ASSERT_EQ(editor.selection().size(), 9);
    EXPECT_TRUE(tree->lifted);
    // Lifting rebuilds tile (0, 0)'s batch once.
    EXPECT_EQ((engine.rebuilds[{0, 0}]), 1);
    // While carried, all nine parts are visible, attached to the cursor and linked to the tree.
    for (const auto& entry : editor.selection()) {
        EXPECT_TRUE(engine.Get(entry.entity).visible);
        EXPECT_TRUE(engine.Get(entry.entity).attached);
        EXPECT_EQ(entry.tree, tree);
    }
    // The first entry is the root, whose mesh id 17001 also gives the root's offset below.
    EXPECT_EQ(editor.selection().front().meshId, 17001);
    // The cursor now sits at the carried group's centre, and drops are measured from it.
    const Vec3 centre = engine.cursor;
    EXPECT_NEAR(engine.WorldPosition(tree->rootEntity).x, 500 + TestRules().GetUrPosition(17001, 0), 1e-3)
        << "lifting moves nothing";

    // Carry so that the root lands on tile (1, 0).
    const double rootX = engine.WorldPosition(tree->rootEntity).x;
    // Moving the cursor by dx moves the root by dx, to x = 515 on tile (1, 0).
    const double dx = 515 - rootX;
    Drop(centre.x + dx, centre.z);
    EXPECT_FALSE(editor.auswahlModus());
    EXPECT_TRUE(editor.selection().empty());
    // The tree and its nine records leave tile (0, 0), and only the stone's record is left.
    EXPECT_TRUE(tile.trees.empty());
    EXPECT_EQ(tile.objects.size(), 1) << "only the stone stays";
    auto& target = world.grid.cell(1, 0);
    ASSERT_EQ(target.trees.size(), 1);
    const PlacedTree& moved = *target.trees.at(0);
    EXPECT_FALSE(moved.lifted);
    EXPECT_EQ(moved.life, 5);
    EXPECT_EQ(target.objects.size(), 9);
    for (const PlacedObject& part : target.objects) {
        EXPECT_EQ(part.tree, &moved);
        // Back in a batch, the parts are hidden again and have bodies.
        EXPECT_FALSE(engine.Get(part.entity).visible);
        EXPECT_TRUE(engine.Get(part.entity).hasBody);
    }
    EXPECT_EQ(moved.leavesEntity, leaves);
    // Tile (0, 0) was rebuilt at the lift and again when the tree left; tile (1, 0) was rebuilt
    // once on arrival.
    EXPECT_EQ((engine.rebuilds[{0, 0}]), 2);
    EXPECT_EQ((engine.rebuilds[{1, 0}]), 1);
    // The trace hook logs each step with its tile.
    EXPECT_EQ(trace, (std::vector<std::string>{"placed tree 0 0", "placed object 0 0", "selected 0 0",
                                               "dropped tree 1 0"}));
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, ATreeDroppedOnItsOwnTileIsBackInTheBatch) {
    editor.ToolChanged(tool::kWholeTree);
    PlaceAt(tool::kWholeTree, 100, 100);
    editor.ToolChanged(tool::kSelection);
    PlacedTree* tree = world.grid.cell(0, 0).trees.at(0);
    const PlacedObject& root = RecordOf(tree->rootEntity, 0, 0);
    const Vec3 before{root.x, root.y, root.z};
    // Lifting by the trunk lifts the whole tree, as any part does.
    Select(tree->trunkEntity, 0, 0);
    const Vec3 centre = engine.cursor;
    Drop(150, 120);
    EXPECT_FALSE(tree->lifted) << "a tree left lifted would be in no batch at all";
    // The root moves by the drop point's offset from the carried centre: a drop at x = 150 with
    // centre x c moves it by 150 - c.
    EXPECT_NEAR(root.x, before.x + 150 - centre.x, 1e-9);
    EXPECT_NEAR(root.z, before.z + 120 - centre.z, 1e-9);
    // Hidden again, as parts in a batch are.
    EXPECT_FALSE(engine.Get(tree->rootEntity).visible);
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, CancelPutsEverythingBackAndTheTreeBackIntoItsBatch) {
    editor.ToolChanged(tool::kWholeTree);
    PlaceAt(tool::kWholeTree, 100, 100);
    editor.ToolChanged(tool::kSelection);
    const std::vector<std::string> before = Records();
    PlacedTree* tree = world.grid.cell(0, 0).trees.at(0);
    Select(tree->rootEntity, 0, 0);
    const Vec3 centre = engine.cursor;
    editor.SelectStep({0, 0, {300, 0, 300}, nullptr}, false, HeldAction::None);  // carry
    EXPECT_EQ(engine.cursor.x, 300);
    EXPECT_EQ(engine.cursor.z, 300);
    EXPECT_NEAR(engine.cursor.y, centre.y, 1e-9) << "on flat ground the centre keeps its height";
    // Cleared so that the cancel's rebuild alone is counted.
    engine.rebuilds.clear();
    // Holding the second action cancels the carry.
    editor.SelectStep({0, 0, {300, 0, 300}, nullptr}, false, HeldAction::Second);
    EXPECT_FALSE(editor.auswahlModus());
    EXPECT_TRUE(editor.selection().empty());
    EXPECT_FALSE(tree->lifted);
    EXPECT_EQ((engine.rebuilds[{0, 0}]), 1);
    for (const PlacedObject& o : world.grid.cell(0, 0).objects) {
        // Every entity is hidden again and back at its record's position.
        EXPECT_FALSE(engine.Get(o.entity).visible);
        EXPECT_EQ(engine.WorldPosition(o.entity), (Vec3{o.x, o.y, o.z}));
    }
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(undo.Count(), 1u) << "selecting and cancelling are not edits";
    EXPECT_EQ(trace.back(), "cancelled");

    // A change of tool cancels too.
    Select(tree->rootEntity, 0, 0);
    // A change to any other tool, 1 here, also cancels.
    editor.ToolChanged(1);
    EXPECT_FALSE(editor.auswahlModus());
    EXPECT_FALSE(tree->lifted);
    EXPECT_EQ(Records(), before);
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, UndoAndRedoRestoreTheRecordsExactlyAlsoAfterTheTileStreamedOut) {
    // A tree at x = 100 and a stone at x = 120 on tile (0, 0), with the selection tool after.
    PlaceTreesAndStone({100}, 120);
    const std::vector<std::string> placed = Records();
    Select(world.grid.cell(0, 0).trees.at(0)->rootEntity, 0, 0);
    // The tree's drop at (620, 700) lands on tile (1, 1), and the stone's at (1300, 1300) lands on
    // tile (2, 2).
    Drop(620, 700);
    Select(world.grid.cell(0, 0).objects.front().entity, 0, 0);
    Drop(1300, 1300);
    const std::vector<std::string> dropped = Records();
    // Two placements and two drops.
    ASSERT_EQ(undo.Count(), 4u);

    // Two undos take back both drops.
    EXPECT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(Records(), placed);
    ExpectConsistent();

    // Tile (1, 1) streams out: its records stay, without entities; redo works on the records.
    auto& tile = world.grid.cell(1, 1);
    // Streams the tile out by hand: bodies and entities are freed, handles cleared, tree entities
    // cleared and the tile marked Unloaded.
    for (PlacedObject& o : tile.objects) {
        engine.RemoveBody(o);
        engine.FreeEntity(o.entity);
        o.entity = nullptr;
    }
    for (PlacedTree& t : tile.trees) world::ClearTreeEntities(t);
    tile.state = world::Unloaded;
    // Redo moves the tree back onto the unloaded tile as records without entities.
    EXPECT_TRUE(editor.Redo());
    EXPECT_TRUE(editor.Redo());
    EXPECT_EQ(Records(), dropped);
    ExpectConsistent();
    // Undo until nothing is left, then redo until nothing is left; both ends are compared.
    while (editor.Undo()) {
    }
    EXPECT_TRUE(Records().empty());
    ExpectConsistent();
    while (editor.Redo()) {
    }
    EXPECT_EQ(Records(), dropped);
    ExpectConsistent();

    // No undo while something is carried.
    Select(world.grid.cell(2, 2).objects.front().entity, 2, 2);
    // Selecting the stone now on tile (2, 2) starts a carry, and while it lasts undo refuses.
    ASSERT_TRUE(editor.auswahlModus());
    EXPECT_FALSE(editor.Undo());
}

// Without an engine side, a step on tiles out of view changes their records alone; one on a
// loaded tile waits until an engine is attached again, since its entities show the records.
TEST_F(ObjectEditorTest, WithoutAnEngineOnlyStepsOnTilesOutOfViewAreUndone) {
    editor.ToolChanged(tool::kPlayerStone);
    PlaceAt(tool::kPlayerStone, 100, 100);
    PlaceAt(tool::kPlayerStone, 1300, 1300);
    editor.ToolChanged(tool::kSelection);
    const std::vector<std::string> placed = Records();
    world::WorldTile& far = world.grid.cell(2, 2);
    ASSERT_EQ(far.objects.size(), 1);
    // The far tile streams out, and its stone keeps its record without an entity.
    engine.FreeEntity(far.objects.front().entity);
    far.objects.front().entity = nullptr;
    far.state = world::Unloaded;
    // Kept to show that undo without an engine neither frees nor makes an entity.
    const std::size_t entities = engine.entities.size();

    document.DetachEngine(engine);
    // Undoes the later placement, on the unloaded tile, which changes records alone.
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(far.objects.empty());
    EXPECT_EQ(engine.entities.size(), entities);
    EXPECT_FALSE(document.CanUndo()) << "the stone on the loaded tile has an entity";
    EXPECT_FALSE(document.Undo());
    EXPECT_EQ(world.grid.cell(0, 0).objects.size(), 1);

    // With the engine attached again, the loaded tile's step can be undone.
    document.AttachEngine(engine);
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(Records().empty());
    ExpectConsistent();
    // Detached again, the redo of the first placement is blocked, since it concerns the loaded
    // tile.
    document.DetachEngine(engine);
    EXPECT_FALSE(document.CanRedo());
    document.AttachEngine(engine);
    ASSERT_TRUE(document.Redo());
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(Records(), placed);
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, DroppingOnATileThatIsNotLoadedMovesTheRecordsAndFreesTheEntities) {
    PlaceTreesAndStone({100}, 120);
    // The target tile is out of view before both drops.
    world.grid.cell(2, 2).state = world::Unloaded;
    engine.rebuilds.clear();
    Select(world.grid.cell(0, 0).trees.at(0)->rootEntity, 0, 0);
    // (1200, 1200) and (1250, 1200) both lie on tile (2, 2).
    Drop(1200, 1200);
    Select(world.grid.cell(0, 0).objects.front().entity, 0, 0);
    Drop(1250, 1200);
    auto& target = world.grid.cell(2, 2);
    EXPECT_EQ(target.trees.size(), 1);
    // Nine tree records plus the stone. The tree gets no root entity and the tile no batch.
    EXPECT_EQ(target.objects.size(), 10);
    EXPECT_EQ(target.trees.at(0)->rootEntity, nullptr);
    EXPECT_EQ(engine.rebuilds.count({2, 2}), 0u) << "no batch for a tile that is not loaded";
    EXPECT_TRUE(world.grid.cell(0, 0).objects.empty());
    ExpectConsistent();
}

// Part offsets of a tree's records from its root record, in list order.
std::vector<Vec3> OffsetsFromRoot(const world::WorldTile& tile, const PlacedTree& tree) {
    // The root record is the tree's record whose entity equals the tree's root entity. If none is
    // found the result is empty.
    const PlacedObject* root = nullptr;
    for (const PlacedObject& o : tile.objects)
        if (o.tree == &tree && o.entity == tree.rootEntity) root = &o;
    std::vector<Vec3> offsets;
    if (!root) return offsets;
    // The root's own zero offset is included, so a tree of nine parts gives nine offsets.
    for (const PlacedObject& o : tile.objects)
        if (o.tree == &tree) offsets.push_back({o.x - root->x, o.y - root->y, o.z - root->z});
    return offsets;
}

// Compares two offset lists element by element, to within 1e-9.
void ExpectSameOffsets(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-9) << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-9) << i;
        EXPECT_NEAR(a[i].z, b[i].z, 1e-9) << i;
    }
}

TEST_F(ObjectEditorTest, ACarriedTreeOrStoneKeepsItsHeightAboveTheGroundItStoodOn) {
    // Flat up to x = 512, then a slope.
    const auto ground = [](double x, double) { return x > 512 ? 0.5 * (x - 512) : 0.0; };
    engine.ground = ground;
    PlaceTreesAndStone({100}, 150);
    // The root record stands this far above the ground: the y of its mesh offset.
    const double rootLift = TestRules().GetUrPosition(17001, 1);
    // Selects an entity, moves the cursor to (x, ground, z) with nothing held, then presses to
    // drop there. The assertions show the entity was carried and then put down.
    const auto carry = [&](world::EntityHandle* entity, int64_t row, int64_t col, double x, double z) {
        Select(entity, row, col);
        ASSERT_TRUE(editor.auswahlModus());
        const world::TileIndex t = world::TileOfPosition(TestRules(), 3, x, z);
        editor.SelectStep({t.row, t.col, {x, ground(x, z), z}, nullptr}, false, HeldAction::None);
        editor.SelectStep({t.row, t.col, {x, ground(x, z), z}, nullptr}, true, HeldAction::First);
        ASSERT_FALSE(editor.auswahlModus());
    };

    // The tree onto the slope (tile (1, 0)) and back onto flat ground.
    const std::vector<Vec3> shape = OffsetsFromRoot(world.grid.cell(0, 0), *world.grid.cell(0, 0).trees.at(0));
    // The tree's shape as offsets from its root, to check that no part moves relative to the root.
    ASSERT_EQ(shape.size(), 9u);
    // Lifted by its leaves and dropped on the slope at x = 800, on tile (1, 0).
    carry(world.grid.cell(0, 0).trees.at(0)->leavesEntity, 0, 0, 800, 300);
    auto& slope = world.grid.cell(1, 0);
    ASSERT_EQ(slope.trees.size(), 1);
    const PlacedObject& root = RecordOf(slope.trees.at(0)->rootEntity, 1, 0);
    EXPECT_NEAR(root.y, ground(root.x, root.z) + rootLift, 1e-6) << "the root stands on the slope";
    ExpectSameOffsets(OffsetsFromRoot(slope, *slope.trees.at(0)), shape);
    for (const PlacedObject& o : slope.objects)
        EXPECT_EQ(engine.WorldPosition(o.entity), (Vec3{o.x, o.y, o.z})) << "the entity follows its record";
    carry(slope.trees.at(0)->trunkEntity, 1, 0, 300, 300);
    auto& flat = world.grid.cell(0, 0);
    ASSERT_EQ(flat.trees.size(), 1);
    // Back on flat ground, the root's height is the lift alone.
    EXPECT_NEAR(RecordOf(flat.trees.at(0)->rootEntity, 0, 0).y, rootLift, 1e-6);
    ExpectSameOffsets(OffsetsFromRoot(flat, *flat.trees.at(0)), shape);

    // The stone up the slope, further up, and down again; its angles are the record's.
    world::EntityHandle* stone = nullptr;
    for (PlacedObject& o : world.grid.cell(0, 0).objects)
        if (o.treeMember == -1) stone = o.entity;
    ASSERT_NE(stone, nullptr);
    // A yaw on the record, to show that drops keep the record's angles.
    RecordOf(stone, 0, 0).yaw = 45;
    carry(stone, 0, 0, 700, 200);
    // The stone's record now lives on tile (1, 0). The pointer still serves after the next drop
    // because a drop on the same tile renews the record in place.
    const PlacedObject* record = &RecordOf(stone, 1, 0);
    EXPECT_NEAR(record->y, ground(record->x, record->z), 1e-6);
    EXPECT_EQ(record->yaw, 45);
    carry(stone, 1, 0, 900, 200);
    // Further up, its y follows the higher ground.
    EXPECT_NEAR(record->y, ground(record->x, record->z), 1e-6);
    carry(stone, 1, 0, 200, 200);
    // Back on tile (0, 0) it is a record of that tile, so it is looked up again.
    record = &RecordOf(stone, 0, 0);
    EXPECT_NEAR(record->y, 0, 1e-6);
    EXPECT_EQ(record->yaw, 45);
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, DeletingTakesAWholeTreeOrOneObjectAsOneStepThatUndoBringsBack) {
    // A life time of 0 on the template, seen again in the carried values below.
    world.treeTemplate.lifeTime = 0;
    PlaceTreesAndStone({100, 200}, 150);
    auto& tile = world.grid.cell(0, 0);
    PlacedTree* first = tile.trees.at(0);
    // A distinct life on the first tree, shown as the carried tree's life.
    first->life = 17;
    const std::vector<std::string> before = Records();
    // Two trees and one stone give three steps.
    ASSERT_EQ(undo.Count(), 3u);
    // With nothing carried there are no values and nothing to delete.
    EXPECT_FALSE(editor.CarriedLifeValues());
    EXPECT_FALSE(editor.DeleteCarried()) << "nothing carried";

    // The carried first tree: its values are shown, then it goes with its nine parts.
    Select(first->branches[2].entity, 0, 0);
    // For a tree: the true flag, its life and maximum, then its life time and maximum.
    const std::optional<CarriedLife> shown = editor.CarriedLifeValues();
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, (CarriedLife{true, 17, first->lifeMax, 0, first->lifeTimeMax}));
    engine.rebuilds.clear();
    // Deleting takes the tree with its nine records, ends the carry, rebuilds the tile once and is
    // one undo step.
    EXPECT_TRUE(editor.DeleteCarried());
    EXPECT_FALSE(editor.auswahlModus());
    EXPECT_TRUE(editor.selection().empty());
    EXPECT_EQ(tile.trees.size(), 1);
    EXPECT_EQ(tile.objects.size(), 10);
    EXPECT_EQ((engine.rebuilds[{0, 0}]), 1);
    EXPECT_EQ(undo.Count(), 4u);
    EXPECT_EQ(trace.back(), "deleted tree 0 0");
    ExpectConsistent();
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Records(), before);
    ExpectConsistent();
    // Redo deletes again, and a second undo brings the records back once more.
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(tile.objects.size(), 10);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Records(), before);

    // The stone under the pointer, asked for by key: it goes in this frame's select step.
    world::EntityHandle* stone = nullptr;
    for (PlacedObject& o : tile.objects)
        if (o.treeMember == -1) stone = o.entity;
    ASSERT_NE(stone, nullptr);
    // A delete request with nothing under the pointer this frame; EndFrame then lets it lapse.
    editor.DeleteUnderPointer();
    editor.SelectStep({0, 0, {}, nullptr}, false, HeldAction::None);  // nothing under the pointer
    editor.EndFrame();
    Select(stone, 0, 0);  // a later press selects as before: the request has lapsed
    ASSERT_TRUE(editor.auswahlModus());
    // A standalone stone shows false, ones for life and maximum, and zero for both life times.
    EXPECT_EQ(editor.CarriedLifeValues(), (CarriedLife{false, 1, 1, 0, 0}));
    editor.CancelSelection();
    editor.DeleteUnderPointer();
    // With the stone under the pointer, the pending request deletes it in the same step, leaving
    // two trees of nine records each.
    editor.SelectStep({0, 0, {}, stone}, false, HeldAction::None);
    EXPECT_EQ(tile.objects.size(), 18);
    EXPECT_EQ(trace.back(), "deleted object 0 0");
    EXPECT_TRUE(editor.boxLines().sets().empty()) << "no hover box of what is gone";
    ExpectConsistent();
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Records(), before);
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, TheHoverFindsTheRecordOnItsOwnTileAndNeverSelectsAnother) {
    auto& a = world.grid.cell(0, 0);
    auto& b = world.grid.cell(0, 1);
    // A stone on tile (0, 0) at z = 10, one on tile (0, 1) at z = 520, and a record of tree member
    // 7 with no tree.
    a.objects.append(PlacedObject{.meshId = 0, .kind = 1, .treeMember = -1, .x = 10, .z = 10});
    a.objects.back().entity = engine.CreateRecordEntity(a.objects.back());
    b.objects.append(PlacedObject{.meshId = 0, .kind = 1, .treeMember = -1, .x = 10, .z = 520});
    world::EntityHandle* onB = b.objects.back().entity = engine.CreateRecordEntity(b.objects.back());
    b.objects.append(PlacedObject{.meshId = 0, .kind = 1, .treeMember = 7, .x = 10, .z = 530});
    world::EntityHandle* damaged = b.objects.back().entity = engine.CreateRecordEntity(b.objects.back());

    // The object of tile (0, 1) stands in front of the terrain of tile (0, 0).
    Select(onB, 0, 0);
    ASSERT_TRUE(editor.auswahlModus());
    // The entry takes the record's own tile, column 1, not the tile that was hit.
    EXPECT_EQ(editor.selection().front().col, 1);
    EXPECT_EQ(editor.selection().front().entity, onB);
    editor.CancelSelection();
    // Clears the hover box, so the box check below sees only what the later hovers leave.
    editor.ClearBoxLines();

    // Member 7 is reported as UnexpectedTreeMember and nothing is selected.
    Select(damaged, 0, 1);
    EXPECT_FALSE(editor.auswahlModus());
    // An entity with no record at all is reported as NotFound.
    auto unknown = engine.CreateAttachedEntity(0, {});
    Select(unknown, 0, 1);
    EXPECT_FALSE(editor.auswahlModus());
    EXPECT_TRUE(editor.boxLines().sets().empty());
    engine.FreeEntity(unknown);
    const std::string suffix = "\n(Fensterauswertung; Modus = 6 & !auswahlModus)";
    // Both reports carry the same suffix, and neither is fatal.
    EXPECT_EQ(reports, (std::vector<Call>{{EditingProblem::UnexpectedTreeMember, suffix}, {EditingProblem::NotFound, suffix}}));
    EXPECT_TRUE(fatal.empty());
}

TEST_F(ObjectEditorTest, TheObjectToolsEnterActAndLeaveAndPickOnlyWhileNothingIsCarried) {
    // A hit on tile (0, 0) at (100, 0, 100) whose last field, 42, reaches the pick callback as its
    // limit.
    const TerrainHit at{0, 0, 100, 0, 100, 42};
    PlaceTool place(editor);
    place.Set(PlaceParams{tool::kPlayerStone});
    place.Activate();
    EXPECT_TRUE(editor.PlacementActive());
    // With the press flag false, nothing is placed even though the first action is held.
    place.Apply({at, {}, HeldAction::First, false, ToolOperation::Place});
    EXPECT_TRUE(world.grid.cell(0, 0).objects.empty()) << "placed without a press";
    place.Apply({at, {}, HeldAction::First, true, ToolOperation::Place});
    ASSERT_EQ(world.grid.cell(0, 0).objects.size(), 1);
    world::EntityHandle* stone = world.grid.cell(0, 0).objects.front().entity;
    const std::vector<std::string> placed = Records();
    // Deactivating ends placement.
    place.Deactivate();
    EXPECT_FALSE(editor.PlacementActive());

    std::vector<double> asked;
    // The pick callback records the distance it is given and always returns the stone.
    SelectTool select(editor, [&](const PointerRay& ray, double nearerThan) {
        EXPECT_EQ(ray.direction, (Vec3{0, -1, 0}));
        asked.push_back(nearerThan);
        return stone;
    });
    select.Activate();
    const PointerRay down{{100, 50, 100}, {0, -1, 0}};
    // A hover with nothing carried picks the stone and draws its box.
    select.Apply({at, down, HeldAction::None, false, ToolOperation::None});
    EXPECT_FALSE(editor.boxLines().sets().empty()) << "the stone under the pointer is highlighted";
    select.Apply({at, down, HeldAction::First, true, ToolOperation::Select});
    EXPECT_TRUE(editor.auswahlModus());
    // One pick per Apply so far, each limited by the hit's 42.
    EXPECT_EQ(asked, (std::vector<double>{42, 42})) << "picked in front of the ground";
    // A hover elsewhere while carrying does not call the pick.
    select.Apply({{0, 0, 120, 0, 100, 42}, down, HeldAction::None, false, ToolOperation::None});
    EXPECT_EQ(asked.size(), 2u) << "nothing is picked while the stone is carried";
    // Deactivating the select tool cancels the carry.
    select.Deactivate();
    EXPECT_FALSE(editor.auswahlModus());
    EXPECT_EQ(Records(), placed) << "put back where it was";
    ExpectConsistent();
}

TEST_F(ObjectEditorTest, AnEntryOfUnknownMembershipEndsTheDropWithItsMessage) {
    editor.ToolChanged(tool::kPlayerStone);
    PlaceAt(tool::kPlayerStone, 100, 100);
    editor.ToolChanged(tool::kSelection);
    Select(world.grid.cell(0, 0).objects.front().entity, 0, 0);
    // A tree member of 2 on a standalone entry makes the drop stop with a fatal Inconsistency
    // naming the step.
    editor.selection().front().treeMember = 2;
    Drop(50, 50);
    EXPECT_EQ(fatal, (std::vector<Call>{{EditingProblem::Inconsistency, "\n(Auswahl setzen)"}}));
}

TEST_F(ObjectEditorTest, BoxesOnePerStandaloneEntryAndOnePerTreeWithTheTwelveEdges) {
    // With these bounds, x runs over 1 and 2, y over 3 and 4, and z over 5 and 6, as the edges
    // show.
    Bounds b{1, 2, 3, 4, 5, 6};
    const auto edges = BoxEdges(b);
    using P = std::array<float, 3>;
    // Edges 0 and 3 lie at z = 5, edge 7 lies at z = 6, and edges 9 and 11 join the two faces.
    EXPECT_EQ(edges[0].from, (P{1, 3, 5}));
    EXPECT_EQ(edges[0].to, (P{2, 3, 5}));
    EXPECT_EQ(edges[3].from, (P{2, 4, 5}));
    EXPECT_EQ(edges[3].to, (P{2, 3, 5}));
    EXPECT_EQ(edges[7].from, (P{2, 4, 6}));
    EXPECT_EQ(edges[7].to, (P{2, 3, 6}));
    EXPECT_EQ(edges[9].from, (P{1, 4, 5}));
    EXPECT_EQ(edges[9].to, (P{1, 4, 6}));
    EXPECT_EQ(edges[11].from, (P{2, 3, 5}));
    EXPECT_EQ(edges[11].to, (P{2, 3, 6}));

    PlacedTree t1, t2;
    // Five entries: t1 twice, a standalone, t2, and one of member 0.
    Selection selection;
    selection.append({.tree = &t1, .treeMember = 1});
    selection.append({.treeMember = -1});
    selection.append({.tree = &t2, .treeMember = 1});
    selection.append({.tree = &t1, .treeMember = 1});
    selection.append({.treeMember = 0});
    // One target per standalone entry and one per tree at its first entry, in order. t1's second
    // entry and the member 0 entry add none.
    const auto targets = SelectionBoxTargets(selection);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].tree, &t1);
    EXPECT_EQ(targets[1].treeMember, -1);
    EXPECT_EQ(targets[2].tree, &t2);

    // The tree preview is one box from the foot of the root to the top of the leaves.
    editor.ToolChanged(tool::kWholeTree);
    // The tree preview's nine entries give a single box set of twelve lines.
    editor.DrawSelectionBoxes();
    ASSERT_EQ(editor.boxLines().sets().size(), 1u);
    EXPECT_EQ(engine.liveLines, 12);
    const Bounds leaves = engine.WorldBounds(world.treeTemplate.leavesEntity);
    const Bounds root = engine.WorldBounds(world.treeTemplate.rootEntity);
    // The box takes its x and z from the leaves and its lower y from the root.
    EXPECT_EQ(engine.lines[0].first, (P{leaves.minX, root.minY, leaves.minZ}));
    EXPECT_EQ(engine.lines[6].second, (P{leaves.maxX, leaves.maxY, leaves.maxZ}));
    editor.ClearBoxLines();
    EXPECT_EQ(engine.liveLines, 0);
    // Clearing again leaves the count at zero.
    editor.ClearBoxLines();
    EXPECT_EQ(engine.liveLines, 0);
}

}  // namespace
}  // namespace orv::editing
