/*
 * Turns a world's tile records into comparable text lines and checks, through gtest expectations,
 * that records, trees, entities and the editor's selection agree. RecordLines walks every tile row
 * by row and writes each tree, then each placed object, naming an object's tree by its position in
 * the tile's list rather than by address. ExpectConsistentRecords walks the same grid and gathers
 * every entity handle held by a record or the preview into one set, whose insert doubles as the
 * duplicate check. It then checks the editor's modes against its selection and returns that set.
 */
#include "support/WorldRecordChecks.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace orv::test {
namespace {

// -0 and 0 are the same place.
float AsStored(double v) { return static_cast<float>(v) + 0.0f; }

}  // namespace

std::vector<std::string> RecordLines(const world::World& world) {
    std::vector<std::string> lines;
    for (int64_t r = 0; r < world.tilesPerSide(); ++r)
        for (int64_t c = 0; c < world.tilesPerSide(); ++c) {
            const world::WorldTile& tile = world.grid.cell(r, c);
            for (const world::PlacedTree& t : tile.trees) {
                std::ostringstream out;
                out << r << c << " tree " << t.treeType << ' ' << t.stage << ' ' << t.life << ' ' << t.lifeMax << ' '
                    << t.lifeTime << ' ' << t.lifeTimeMax;
                lines.push_back(out.str());
            }
            for (const world::PlacedObject& o : tile.objects) {
                std::ostringstream out;
                // Six significant digits, applied after AsStored has narrowed each coordinate and
                // angle to a 32-bit float.
                out.precision(6);
                // The owning tree appears by its index in this tile's tree list, so the line does
                // not depend on where the tree lives in memory.
                out << r << c << " obj " << o.meshId << ' ' << o.kind << ' ' << tile.trees.indexOf(o.tree) << ' '
                    << o.treeMember << ' ' << AsStored(o.x) << ' ' << AsStored(o.y) << ' ' << AsStored(o.z) << ' '
                    << AsStored(o.pitch) << ' ' << AsStored(o.yaw) << ' ' << AsStored(o.roll) << ' ' << o.lifeMax << ' '
                    << o.life;
                lines.push_back(out.str());
            }
        }
    return lines;
}

std::set<world::EntityHandle*> ExpectConsistentRecords(const world::World& world, const editing::ObjectEditor& editor) {
    std::set<world::EntityHandle*> owned;
    // Records a handle as owned; a null handle fails, and so does one already in the set, which
    // catches two records, or a record and the preview, sharing an entity.
    const auto own = [&](world::EntityHandle* e, const char* what) {
        EXPECT_NE(e, nullptr) << what;
        EXPECT_TRUE(owned.insert(e).second) << "entity shared: " << what;
    };
    // Summed over the trees of every tile, loaded or not, and compared with the carrying state
    // below.
    size_t lifted = 0;
    for (int64_t r = 0; r < world.tilesPerSide(); ++r)
        for (int64_t c = 0; c < world.tilesPerSide(); ++c) {
            SCOPED_TRACE("tile " + std::to_string(r) + " " + std::to_string(c));
            const world::WorldTile& tile = world.grid.cell(r, c);
            const bool loaded = tile.state == world::Loaded;
            // Counts, for each tree of this tile, the objects that name it; a tree no part names
            // reads 0 through operator[] below.
            std::map<const world::PlacedTree*, size_t> parts;
            for (const world::PlacedObject& o : tile.objects) {
                if (o.tree) {
                    // A tree pointer missing from this tile's list is reported and the object
                    // skipped, so it neither counts as a part nor has its entity checked.
                    if (tile.trees.indexOf(o.tree) < 0) {
                        ADD_FAILURE() << "a part names a tree of another tile";
                        continue;
                    }
                    EXPECT_EQ(o.treeMember, world::TreeMemberPart);
                    ++parts[o.tree];
                }
                if (loaded) own(o.entity, "record");
                else EXPECT_EQ(o.entity, nullptr) << "entity kept on an unloaded tile";
            }
            for (const world::PlacedTree& t : tile.trees) {
                lifted += t.lifted;
                // lifted is summed first, because the entity-field checks only apply on loaded
                // tiles.
                if (!loaded) continue;
                // Null root, trunk or leaves fields and absent branch slots are left out, so a
                // tree with no parts compares as two empty sets.
                std::set<world::EntityHandle*> fields;
                for (world::EntityHandle* e : {t.rootEntity, t.trunkEntity, t.leavesEntity})
                    if (e) fields.insert(e);
                for (const world::BranchSlot& s : t.branches)
                    if (s.present) fields.insert(s.entity);
                std::set<world::EntityHandle*> expected;
                for (const world::PlacedObject& o : tile.objects)
                    if (o.tree == &t) expected.insert(o.entity);
                EXPECT_EQ(fields, expected) << "the tree's entity fields are exactly its parts' entities";
                // Counting objects against the set's size fails when two parts of one tree share
                // an entity, which the set comparison alone would miss.
                EXPECT_EQ(parts[&t], fields.size());
            }
        }
    const editing::Selection& selection = editor.selection();
    const bool carrying = editor.auswahlModus();
    // Together with the next two checks: placement and carrying exclude each other, exactly one
    // holds while the selection is non-empty, and neither holds while it is empty.
    EXPECT_FALSE(carrying && editor.PlacementActive());
    EXPECT_EQ(editor.PlacementActive(), !selection.empty() && !carrying);
    EXPECT_EQ(carrying, !selection.empty() && !editor.PlacementActive());
    // Some tree shows a lifted count exactly when the editor carries a selection whose first entry
    // is a tree part.
    EXPECT_EQ(lifted > 0, carrying && !selection.empty() && selection.begin()->treeMember == world::TreeMemberPart);
    // Carried entries must point at an entity some record already owns; otherwise the entries are
    // preview entities, which must differ from every record's and from each other.
    for (const editing::SelectionEntry& e : selection) {
        if (carrying) {
            EXPECT_TRUE(owned.count(e.entity)) << "a carried entity belongs to a record";
            EXPECT_EQ(world.grid.cell(e.row, e.col).state, world::Loaded) << "its tile stays loaded";
        } else {
            own(e.entity, "preview");
        }
    }
    return owned;
}

}  // namespace orv::test
