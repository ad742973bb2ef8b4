// The terrain brushes on real OGRE terrains: the fast path over the tiles' own buffers against
// the engine's per-call interface, the terrain's own blend-map addressing, showing edits,
// physics following them, and the pick under the pointer.

#include "DocumentWorldFixture.h"

#include "editing/core/TerrainBrushes.h"
#include "support/OgreCallAccess.h"
#include "support/ReferenceBrushes.h"
#include "editing/ogre/TerrainEdits.h"
#include "editing/ogre/TerrainPick.h"

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreWorkQueue.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

namespace orv::test {
namespace {

using editing::HeightBrushMode;
using world::BlendTexelsPerTile;
using world::TerrainPointsPerSide;

// Copies of each loaded tile's heights and of its layer 1 and 2 blend maps, in LoadedTiles order.
// The defaulted == compares every value, so two states match only when taken in the same tile
// order.
struct TerrainState {
    std::vector<std::vector<float>> heights, blend1, blend2;
    bool operator==(const TerrainState&) const = default;
};

class TerrainEditingTest : public DocumentWorldFixture {
protected:
    // 2 x 2 tiles, all loaded, with rough relief and mixed blend values.
    void OpenReliefWorld() {
        // A 2 x 2 grid; streaming at the shared corner (512, 512) loads all four tiles.
        OpenWorld(2, 1024);
        ASSERT_TRUE(streamer->StreamTiles(512, 512));
        ASSERT_EQ(LoadedTiles().size(), 4u);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(-3.0f, 3.0f);
        std::uniform_int_distribution<int> blendPick(0, 5);
        // 0.5 and 0.51 lie on either side of the half that the paint test treats as a full layer.
        const float blendValues[] = {0.0f, 1.0f, 0.3f, 0.5f, 0.51f, 0.8f};
        for (auto [row, col] : LoadedTiles()) {
            Ogre::Terrain* terrain = TerrainOf(row, col);
            ASSERT_EQ(terrain->getLayerBlendMapSize(), BlendTexelsPerTile);
            float* heights = terrain->getHeightData();
            for (int j = 0; j < TerrainPointsPerSide; ++j)
                for (int i = 0; i < TerrainPointsPerSide; ++i) {
                    // World x comes from the row and the point index i; world z comes from the
                    // column with j reversed, so j = 0 is the tile's far z edge, 512 * col + 512.
                    const double x = 512.0 * static_cast<double>(row) + i;
                    const double z = 512.0 * static_cast<double>(col) + 512 - j;
                    heights[j * TerrainPointsPerSide + i] =
                        static_cast<float>(80 * std::sin(x * 0.021) * std::cos(z * 0.013)) + noise(random);
                }
            for (int layer = 1; layer <= 2; ++layer) {
                float* blend = terrain->getLayerBlendMap(static_cast<Ogre::uint8>(layer))->getBlendPointer();
                for (int k = 0; k < BlendTexelsPerTile * BlendTexelsPerTile; ++k) blend[k] = blendValues[blendPick(random)];
            }
        }
        // Shared edges agree before any edit.
        for (int k = 0; k < TerrainPointsPerSide; ++k) {
            // Column i = 512 of the tile with the lower row is the same world line as column 0 of
            // the next row, so it is copied across.
            TerrainOf(1, 0)->getHeightData()[k * TerrainPointsPerSide] = TerrainOf(0, 0)->getHeightData()[k * TerrainPointsPerSide + 512];
            TerrainOf(1, 1)->getHeightData()[k * TerrainPointsPerSide] = TerrainOf(0, 1)->getHeightData()[k * TerrainPointsPerSide + 512];
        }
        for (int k = 0; k < TerrainPointsPerSide; ++k) {
            // Buffer row 0 of a column-0 tile is the z = 512 line, which is buffer row 512 of the
            // column-1 tile.
            TerrainOf(0, 1)->getHeightData()[512 * TerrainPointsPerSide + k] = TerrainOf(0, 0)->getHeightData()[k];
            TerrainOf(1, 1)->getHeightData()[512 * TerrainPointsPerSide + k] = TerrainOf(1, 0)->getHeightData()[k];
        }
        for (auto [row, col] : LoadedTiles()) {
            // The buffers were written directly, so each terrain is marked dirty and fully updated
            // to show the new heights.
            TerrainOf(row, col)->dirty();
            TerrainOf(row, col)->update(true);
        }
    }

    TerrainState State() {
        TerrainState state;
        for (auto [row, col] : LoadedTiles()) {
            Ogre::Terrain* t = TerrainOf(row, col);
            state.heights.emplace_back(t->getHeightData(), t->getHeightData() + TerrainPointsPerSide * TerrainPointsPerSide);
            const float* b1 = t->getLayerBlendMap(1)->getBlendPointer();
            const float* b2 = t->getLayerBlendMap(2)->getBlendPointer();
            state.blend1.emplace_back(b1, b1 + BlendTexelsPerTile * BlendTexelsPerTile);
            state.blend2.emplace_back(b2, b2 + BlendTexelsPerTile * BlendTexelsPerTile);
        }
        return state;
    }

    // Values are copied back into the buffers without dirty or update, and the tiles are matched
    // to the state by their position in LoadedTiles.
    void Restore(const TerrainState& state) {
        std::size_t k = 0;
        for (auto [row, col] : LoadedTiles()) {
            Ogre::Terrain* t = TerrainOf(row, col);
            std::copy(state.heights[k].begin(), state.heights[k].end(), t->getHeightData());
            std::copy(state.blend1[k].begin(), state.blend1[k].end(), t->getLayerBlendMap(1)->getBlendPointer());
            std::copy(state.blend2[k].begin(), state.blend2[k].end(), t->getLayerBlendMap(2)->getBlendPointer());
            ++k;
        }
    }

    // A bit comparison, so 0 and -0 differ and a NaN equals only a NaN with the same bits.
    bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    // Until no loaded tile has derived maps in the background, with the per-frame update that
    // starts what waits.
    void Settle() {
        // The loop runs at least once. It sleeps, hands finished background work back through the
        // work queue, and lets the streamer start waiting updates, until no loaded tile is busy.
        const auto busy = [&] {
            for (auto [row, col] : LoadedTiles())
                if (TerrainOf(row, col)->isDerivedDataUpdateInProgress()) return true;
            return false;
        };
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Ogre::Root::getSingleton().getWorkQueue()->processResponses();
            streamer->UpdateLoadedTerrains();
        } while (busy());
    }

    // The tile's terrain replaced by one built from its heights and blend values.
    void BuildAnewFromItsValues(int64_t row, int64_t col) {
        Ogre::TerrainGroup* group = GroupOf(row, col);
        Ogre::Terrain* old = TerrainOf(row, col);
        std::vector<float> heights(old->getHeightData(), old->getHeightData() + TerrainPointsPerSide * TerrainPointsPerSide);
        std::vector<std::vector<float>> blend;
        for (Ogre::uint8 layer = 1; layer <= 2; ++layer) {
            const float* values = old->getLayerBlendMap(layer)->getBlendPointer();
            blend.emplace_back(values, values + BlendTexelsPerTile * BlendTexelsPerTile);
        }
        const std::string material = old->getMaterialName();
        // The tile's group holds its terrain in slot (0, 0); that terrain is removed and a new one
        // is defined there from the saved heights.
        group->removeTerrain(0, 0);
        world::ForgetTerrainPrograms(material);
        group->defineTerrain(0, 0, heights.data());
        // The terrain is loaded synchronously, so the new terrain exists when TerrainOf asks for
        // it.
        group->loadTerrain(0, 0, true);
        Ogre::Terrain* fresh = TerrainOf(row, col);
        for (Ogre::uint8 layer = 1; layer <= 2; ++layer) {
            Ogre::TerrainLayerBlendMap* map = fresh->getLayerBlendMap(layer);
            std::copy(blend[layer - 1u].begin(), blend[layer - 1u].end(), map->getBlendPointer());
            // The blend values are written into the fresh maps, then marked dirty and updated so
            // the picture shows them.
            map->dirty();
            map->update();
        }
    }

    Ogre::Image Picture() {
        // A fixed camera over tile (0, 0) looking toward (300, 0, 210), where the strokes of the
        // picture test are made; it is destroyed after its 160-pixel snapshot.
        Ogre::Camera* camera = Rig().scene()->createCamera("stroke picture");
        camera->setNearClipDistance(1);
        Ogre::SceneNode* node = Rig().scene()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(160, 140, 60));
        node->attachObject(camera);
        node->lookAt(Ogre::Vector3(300, 0, 210), Ogre::Node::TS_WORLD);
        Ogre::Image image = Rig().Snapshot(camera, 160);
        Rig().scene()->destroySceneNode(node);
        Rig().scene()->destroyCamera(camera);
        return image;
    }
};

// The core's HeightAt must equal the engine's height query bit for bit, on and off grid lines and
// at edges.
TEST_F(TerrainEditingTest, HeightAtAPositionIsTheEnginesToTheBit) {
    OpenReliefWorld();
    editing::TerrainEdits edits(document, Rules(), Rig().physics());
    edits.Sync();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> along(0.0f, 512.0f);
    std::uniform_int_distribution<int> point(0, 512);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    int compared = 0, mismatches = 0;
    // Each comparison is counted; failures are reported only for the first nine mismatches, and
    // all of them are counted.
    auto compare = [&](std::int64_t row, std::int64_t col, float x, float z) {
        Ogre::Terrain* terrain = TerrainOf(row, col);
        const float engine = terrain->getHeightAtWorldPosition(x, 0, z);
        const float core = edits.target().Loaded(row, col)->heights.HeightAt(x, z);
        ++compared;
        if (!SameBits(engine, core) && ++mismatches < 10)
            ADD_FAILURE() << "tile " << row << "," << col << " at " << x << "," << z << ": " << engine << " vs " << core;
    };
    for (auto [row, col] : LoadedTiles()) {
        const float x0 = 512.0f * static_cast<float>(row), z0 = 512.0f * static_cast<float>(col);
        // 20000 random points per tile, plus 32000 on grid lines and 1548 on edges, give about
        // 53500 per tile, well above the 100000 required over four tiles.
        for (int k = 0; k < 20000; ++k) compare(row, col, x0 + along(random), z0 + along(random));
        // On grid lines, at points and quad diagonals: both triangles of odd and even rows.
        for (int k = 0; k < 8000; ++k) {
            const float i = static_cast<float>(point(random)), j = static_cast<float>(point(random));
            const float f = fraction(random);
            compare(row, col, x0 + i, z0 + j);
            // The second to fourth calls move along a grid line, along the quad's main diagonal,
            // and along its other diagonal.
            compare(row, col, x0 + i + f, z0 + j);
            compare(row, col, x0 + i + f, z0 + j + f);
            compare(row, col, x0 + i + f, z0 + j + 1 - f);
        }
        // Edges and corners, and just outside them.
        for (float e : {0.0f, 512.0f, -0.25f, 512.25f, 1e-4f, 511.9999f})
            for (int k = 0; k <= 512; k += 4) {
                compare(row, col, x0 + e, z0 + static_cast<float>(k));
                compare(row, col, x0 + static_cast<float>(k), z0 + e);
            }
    }
    EXPECT_GE(compared, 100000);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(TerrainEditingTest, BuffersAndTheEnginesPerCallInterfaceGiveTheSameTerrain) {
    OpenReliefWorld();
    const TerrainState start = State();
    struct Stroke {
        const char* name;
        std::function<void(editing::TerrainTarget&)> fast;
        std::function<void(OgreCallAccess&)> reference;
    };
// The same call text is compiled twice, once with a as the TerrainTarget of the fast path and once
// as OgreCallAccess, so both paths get identical arguments.
#define ORV_STROKE(name, call) \
    Stroke { name, [&](editing::TerrainTarget& a) { call; }, [&](OgreCallAccess& a) { call; } }
    std::vector<float> queue;
    // The lower stroke levels toward the engine's own height at its centre.
    const double lowerFrom = TerrainOf(1, 0)->getHeightAtWorldPosition(519.1f, 0, 498.4f);
    // Most strokes centre near (512, 512) or a border, so they cross into two or four tiles.
    const std::vector<Stroke> strokes = {
        ORV_STROKE("point on the corner", editing::SetPointHeight(a, 512.2, 40.0, 511.8, 7.5f)),
        ORV_STROKE("point on a border", editing::SetPointHeight(a, 300.0, 10.0, 512.3, -4.0f)),
        ORV_STROKE("raise", editing::HeightBrush(a, HeightBrushMode::RaiseToLevel, 45, 6, 505.3, 20.0, 520.9)),
        ORV_STROKE("lower", editing::HeightBrush(a, HeightBrushMode::LowerToLevel, 45, 2, 519.1, lowerFrom, 498.4)),
        ORV_STROKE("level", editing::HeightBrush(a, HeightBrushMode::SetLevel, 30, 12, 512.0, 0.0, 512.0)),
        ORV_STROKE("negative level", editing::HeightBrush(a, HeightBrushMode::SetNegativeLevel, 25, 12, 490.0, 0.0, 530.0)),
        ORV_STROKE("smooth", editing::SmoothBrush(a, 40, 508.7, 515.2, queue)),
        ORV_STROKE("paint 1", editing::TextureBrush(a, 1, 30, 511.0, 513.0)),
        ORV_STROKE("paint 2", editing::TextureBrush(a, 2, 18, 520.0, 505.0)),
        ORV_STROKE("paint 0", editing::TextureBrush(a, 0, 12, 512.0, 512.0)),
        ORV_STROKE("paint none", editing::TextureBrush(a, -1, 9, 500.0, 524.0)),
    };
#undef ORV_STROKE
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.name);
        // Each stroke starts from the same state: first through a freshly synced TerrainEdits,
        // then restored and run through the engine's per-call interface, and the two resulting
        // states must be equal.
        Restore(start);
        editing::TerrainEdits edits(document, Rules(), Rig().physics());
        edits.Sync();
        stroke.fast(edits.target());
        const TerrainState fast = State();
        // The stroke must change something, or the comparison below would pass trivially.
        EXPECT_NE(fast, start);
        Restore(start);
        OgreCallAccess reference(world, Rules());
        stroke.reference(reference);
        EXPECT_TRUE(State() == fast);
    }
    // All strokes one after the other: the same, and no crack on the shared edges.
    Restore(start);
    editing::TerrainEdits edits(document, Rules(), Rig().physics());
    edits.Sync();
    // All strokes run in sequence on one TerrainEdits, with the smooth stroke's queue shared
    // across the run.
    for (const Stroke& stroke : strokes) stroke.fast(edits.target());
    const TerrainState fast = State();
    Restore(start);
    OgreCallAccess reference(world, Rules());
    for (const Stroke& stroke : strokes) stroke.reference(reference);
    ASSERT_TRUE(State() == fast);
    for (long k = 0; k < TerrainPointsPerSide; ++k) {
        // After the chain, the shared edges still agree exactly: column 512 of one row against
        // column 0 of the next, and row 0 of column 0 against row 512 of column 1.
        ASSERT_EQ(TerrainOf(0, 0)->getHeightAtPoint(512, k), TerrainOf(1, 0)->getHeightAtPoint(0, k)) << k;
        ASSERT_EQ(TerrainOf(0, 1)->getHeightAtPoint(512, k), TerrainOf(1, 1)->getHeightAtPoint(0, k)) << k;
        ASSERT_EQ(TerrainOf(0, 0)->getHeightAtPoint(k, 0), TerrainOf(0, 1)->getHeightAtPoint(k, 512)) << k;
        ASSERT_EQ(TerrainOf(1, 0)->getHeightAtPoint(k, 0), TerrainOf(1, 1)->getHeightAtPoint(k, 512)) << k;
    }
}

TEST_F(TerrainEditingTest, PaintLandsWhereTheTerrainMapsTheWorldPointIntoItsBlendMap) {
    OpenReliefWorld();
    editing::TerrainEdits edits(document, Rules(), Rig().physics());
    edits.Sync();
    const Ogre::Vector3 points[] = {{100.3f, 0, 40.7f}, {700.0f, 0, 90.0f}, {60.0f, 0, 900.5f}, {1000.0f, 0, 800.0f}};
    for (const Ogre::Vector3& p : points) {
        editing::TextureBrush(edits.target(), 2, 3.0f, p.x, p.z);
        // The painted tile is found from the point on the side-2 grid, and the engine's own
        // world-to-UV and UV-to-image mapping gives the texel.
        const world::TileIndex t = world::TileOfPosition(Rules(), 2, p.x, p.z);
        Ogre::TerrainLayerBlendMap* map = TerrainOf(t.row, t.col)->getLayerBlendMap(2);
        Ogre::Real u, v;
        map->convertWorldToUVSpace(p, &u, &v);
        std::size_t x, y;
        map->convertUVToImageSpace(u, v, &x, &y);
        // Painted: layer 2 counts as full (a value that already did is kept), layer 1 does not.
        EXPECT_GT(map->getBlendValue(x, y), 0.5f) << p;
        EXPECT_LE(TerrainOf(t.row, t.col)->getLayerBlendMap(1)->getBlendValue(x, y), 0.5f) << p;
        // Ten units further along either axis the paint has not reached.
        for (const Ogre::Vector3& off : {Ogre::Vector3(10, 0, 0), Ogre::Vector3(0, 0, 10)}) {
            map->convertWorldToUVSpace(p + off, &u, &v);
            map->convertUVToImageSpace(u, v, &x, &y);
            // The neighbouring texel is set to 0.25 and the point is painted again; it must keep
            // 0.25, which shows that a radius of 3 does not reach 10 units away.
            map->setBlendValue(x, y, 0.25f);
            editing::TextureBrush(edits.target(), 2, 3.0f, p.x, p.z);
            EXPECT_EQ(map->getBlendValue(x, y), 0.25f) << p << " + " << off;
        }
    }
}

TEST_F(TerrainEditingTest, EditsOfPartOfATileShowAndThePhysicsAndTheSaveFollow) {
    OpenReliefWorld();
    // The terrains are saved first, so no loaded tile counts as edited when the strokes start.
    streamer->SaveLoadedTerrains();
    editing::TerrainEdits edits(document, Rules(), Rig().physics());
    edits.Sync();

    // Paint only: the tile counts as edited, so that saving writes it, without its geometry
    // being touched.
    auto edited = [&](int64_t row, int64_t col) {
        return world.grid.cell(row, col).edited;
    };
    for (auto [row, col] : LoadedTiles()) ASSERT_FALSE(edited(row, col));
    edits.target().BeginStroke("paint");
    editing::TextureBrush(edits.target(), 1, 5.0f, 100.0, 100.0);
    edits.ShowEdits();
    EXPECT_TRUE(edited(0, 0));
    // The paint at (100, 100) touches only tile (0, 0).
    EXPECT_FALSE(edited(1, 1));
    ASSERT_NE(edits.target().EndStroke(), nullptr);

    // A small level in one tile: shown, rendered, then the heightfield.
    edits.target().BeginStroke("level");
    // A radius-6 level to height 150 at (300, 200), well inside tile (0, 0).
    editing::HeightBrush(edits.target(), HeightBrushMode::SetLevel, 6, 150, 300.0, 0.0, 200.0);
    edits.ShowEdits();
    Rig().RenderOneFrame();
    ASSERT_NE(edits.target().EndStroke(), nullptr);
    // RefreshBodies brings the physics heightfield up to date with the finished stroke, so the ray
    // hits at the new height.
    edits.RefreshBodies();
    EXPECT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(300, 0, 200), 150.0f);
    btCollisionWorld::ClosestRayResultCallback ray(btVector3(300, 400, 200), btVector3(300, -400, 200));
    Rig().physics()->rayTest(btVector3(300, 400, 200), btVector3(300, -400, 200), ray);
    ASSERT_TRUE(ray.hasHit());
    EXPECT_NEAR(ray.m_hitPointWorld.y(), 150.0, 0.01);
    // The number of bodies stays at one per tile, so refreshing replaces them and adds none.
    EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 4);
}

// Held strokes are shown a part of a tile at a time; once a stroke has ended, the tile draws
// pixel for pixel as a tile built from the same heights and blend values.
TEST_F(TerrainEditingTest, AfterAStrokeTheTileDrawsAsOneBuiltFromTheSameValues) {
    OpenReliefWorld();
    for (Ogre::uint8 layer = 1; layer <= 2; ++layer) {  // the relief's blend values, shown
        TerrainOf(0, 0)->getLayerBlendMap(layer)->dirty();
        TerrainOf(0, 0)->getLayerBlendMap(layer)->update();
    }
    // Background work is finished before the first picture, so it shows the settled relief.
    Settle();
    editing::TerrainEdits edits(document, Rules(), Rig().physics());
    edits.Sync();
    const Ogre::Image before = Picture();
    // hold runs one stroke over several frames, with each frame brushing, showing, updating and
    // rendering, then ends it, shows the result and refreshes the bodies.
    auto hold = [&](const char* label, int frames, const std::function<void()>& brush) {
        edits.target().BeginStroke(label);
        for (int k = 0; k < frames; ++k) {
            brush();
            edits.ShowEdits();
            streamer->UpdateLoadedTerrains();
            Rig().RenderOneFrame();
        }
        ASSERT_NE(edits.target().EndStroke(), nullptr);
        edits.ShowEdits();
        edits.RefreshBodies();
    };
    hold("raise", 6, [&] {
        // Each frame raises toward the current height at the centre, so the level climbs as the
        // stroke goes on.
        const float h = edits.target().Loaded(0, 0)->heights.HeightAt(301.3f, 207.7f);
        editing::HeightBrush(edits.target(), HeightBrushMode::RaiseToLevel, 25, 4, 301.3, h, 207.7);
    });
    std::vector<float> queue;
    hold("smooth", 3, [&] { editing::SmoothBrush(edits.target(), 12, 290.6, 221.2, queue); });
    hold("paint", 2, [&] { editing::TextureBrush(edits.target(), 1, 9, 318.2, 190.4); });
    Settle();
    const Ogre::Image edited = Picture();
    // More than 100 differing pixels shows that the strokes changed the picture.
    ASSERT_GT(Differing(edited, before), 100u) << "the strokes show";

    BuildAnewFromItsValues(0, 0);
    Settle();
    const Ogre::Image anew = Picture();
    // Not a single pixel may differ from a tile built fresh from the same heights and blend
    // values.
    EXPECT_EQ(Differing(anew, edited), 0u);
}

TEST_F(TerrainEditingTest, PicksTheTerrainUnderTheViewPointWithAnyPixelRatio) {
    OpenReliefWorld();
    Ogre::Camera* camera = Rig().scene()->createCamera("terrain pick camera");
    // The camera looks almost straight down at (700, 0, 299), which lies in row 1 (700 / 512) and
    // column 0 (299 / 512).
    Ogre::SceneNode* node = Rig().scene()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(700, 300, 300));
    node->attachObject(camera);
    node->lookAt(Ogre::Vector3(700, 0, 299), Ogre::Node::TS_WORLD);
    Ogre::Viewport* viewport = Rig().window()->addViewport(camera, 50);
    const int w = viewport->getActualWidth(), h = viewport->getActualHeight();

    const auto centre = editing::PickTerrain(world.grid, editing::ViewRay(*camera, {w / 2, h / 2}, 1.0));
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(centre->row, 1);
    EXPECT_EQ(centre->col, 0);
    EXPECT_NEAR(centre->x, 700, 2);
    EXPECT_NEAR(centre->y, TerrainOf(1, 0)->getHeightAtWorldPosition(static_cast<float>(centre->x), 0,
                                                                     static_cast<float>(centre->z)), 0.05);
    // The same place in half as many logical pixels at a ratio of 2.
    const auto scaled = editing::PickTerrain(world.grid, editing::ViewRay(*camera, {w / 4, h / 4}, 2.0));
    const auto direct = editing::PickTerrain(world.grid, editing::ViewRay(*camera, {w / 4 * 2, h / 4 * 2}, 1.0));
    ASSERT_TRUE(scaled && direct);
    EXPECT_DOUBLE_EQ(scaled->x, direct->x);
    EXPECT_DOUBLE_EQ(scaled->z, direct->z);

    // A tile that is not Loaded is never hit.
    world.grid.cell(1, 0).state = world::InRange;
    const auto other = editing::PickTerrain(world.grid, editing::ViewRay(*camera, {w / 2, h / 2}, 1.0));
    // The ray may miss every tile or hit another one, but never the tile that was taken out of
    // Loaded.
    EXPECT_TRUE(!other || !(other->row == 1 && other->col == 0));
    // The state is set back so the rest of the scene stays consistent.
    world.grid.cell(1, 0).state = world::Loaded;

    Rig().window()->removeViewport(50);
    Rig().scene()->destroySceneNode(node);
    Rig().scene()->destroyCamera(camera);
}

}  // namespace
}  // namespace orv::test
