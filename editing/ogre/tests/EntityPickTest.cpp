/*
 * Checks that the entity picker tests triangles rather than bounding boxes, using a mesh built
 * here from two separate boxes. The mesh is placed turned by 90 degrees next to a stone record,
 * and downward and sideways rays are cast at both. Hidden entities still count, and an entity
 * attached to the cursor is skipped when the cursor is passed to Pick.
 */
#include "EditingSceneFixture.h"

#include "editing/ogre/EntityPick.h"

#include <OgreManualObject.h>
#include <OgreMeshManager.h>

namespace orv::test {
namespace {

// The mesh table slot the test mesh is registered under, and cleared from at the end.
constexpr int64_t kTwoPostsId = 99999;

// Two posts 4 units apart along X, joined by nothing: their bounding box spans the gap.
void MakeTwoPostsMesh(world::MeshTable& meshes) {
    auto& manager = Ogre::MeshManager::getSingleton();
    // The mesh stays in the manager across tests, so it is built only once.
    if (!manager.resourceExists("twoPosts", Ogre::RGN_DEFAULT)) {
        Ogre::ManualObject* object = Rig().scene()->createManualObject();
        object->begin("rigPart", Ogre::RenderOperation::OT_TRIANGLE_LIST, Ogre::RGN_DEFAULT);
        uint32_t base = 0;
        for (float cx : {-2.0f, 2.0f}) {
            // Bits of i pick the corners of a 1 by 4 by 1 box: bit 0 sets x to cx±0.5, bit 1 sets
            // y to 0 or 4, and bit 2 sets z to ±0.5; i=6 gives (cx-0.5, 4, 0.5).
            for (int i = 0; i < 8; ++i) {
                object->position(cx + ((i & 1) ? 0.5f : -0.5f), (i & 2) ? 4.0f : 0.0f, (i & 4) ? 0.5f : -0.5f);
                object->normal(0, 1, 0);
            }
            const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 7, 5}, {4, 6, 7}, {0, 4, 5}, {0, 5, 1},
                                      {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
            // base shifts the indices by 8 for the second post, so its 12 triangles use its own
            // corners.
            for (const auto& f : faces) object->triangle(base + f[0], base + f[1], base + f[2]);
            base += 8;
        }
        object->end();
        object->convertToMesh("twoPosts");
        Rig().scene()->destroyManualObject(object);
    }
    // The handle is the mesh pointer reinterpreted; the manager keeps ownership of the mesh.
    meshes.set(kTwoPostsId, reinterpret_cast<world::MeshHandle*>(manager.getByName("twoPosts", Ogre::RGN_DEFAULT).get()));
}

class EntityPickTest : public EditingSceneFixture {};

Ogre::Ray Down(float x, float z) { return Ogre::Ray({x, 50, z}, Ogre::Vector3::NEGATIVE_UNIT_Y); }

TEST_F(EntityPickTest, OnlyTheTrianglesCountAndHiddenTurnedEntitiesArePickedToo) {
    OpenEditor(1);
    MakeTwoPostsMesh(world.meshTable);
    world::PlacedObject posts{.meshId = kTwoPostsId, .kind = 1, .treeMember = -1, .x = 50, .y = 0, .z = 50};
    // Turned, the posts stand at z 48 and 52 along x 50, as the picks below check.
    posts.yaw = 90;  // the posts now stand along Z
    world::EntityHandle* handle = engine->CreateRecordEntity(posts);
    ASSERT_NE(handle, nullptr);
    Ogre::Entity* entity = world::ToEntity(handle);
    world::PlacedObject stoneRecord{.meshId = 0, .kind = 1, .treeMember = -1, .x = 80, .y = 0, .z = 50};
    world::EntityHandle* stone = engine->CreateRecordEntity(stoneRecord);

    editing::EntityPicker picker(Rig().scene());
    // 2 posts of 12 triangles of 3 vertices each give 72 entries.
    EXPECT_EQ(picker.Triangles(entity->getMesh().get()).size(), 2u * 12 * 3);
    EXPECT_EQ(picker.Pick(Down(50, 52)), entity);
    EXPECT_EQ(picker.Pick(Down(50, 48)), entity);
    EXPECT_EQ(picker.Pick(Down(50, 50)), nullptr) << "between the posts the ray passes";
    // (52, 50) is where an unturned post would stand.
    EXPECT_EQ(picker.Pick(Down(52, 50)), nullptr) << "the posts are turned";
    EXPECT_EQ(picker.Pick(Down(80, 50)), world::ToEntity(stone));
    // A ray along the row of posts hits the nearer one first; from the other side, the other.
    EXPECT_EQ(picker.Pick(Ogre::Ray({80, 1, 50}, Ogre::Vector3::NEGATIVE_UNIT_X)), world::ToEntity(stone));

    entity->setVisible(false);
    EXPECT_EQ(picker.Pick(Down(50, 52)), entity) << "a hidden tree part stays pickable";
    // What hangs on the cursor is left out.
    engine->Attach(handle);
    // With the cursor passed, the entity hanging on it is skipped; after Detach it is picked
    // again.
    EXPECT_EQ(picker.Pick(Down(50, 52), cursor), nullptr);
    engine->Detach(handle);
    EXPECT_EQ(picker.Pick(Down(50, 52), cursor), entity);

    engine->FreeEntity(handle);
    engine->FreeEntity(stone);
    // The slot is cleared so no later test finds a pointer to this mesh there.
    world.meshTable.set(kTwoPostsId, nullptr);
}

}  // namespace
}  // namespace orv::test
