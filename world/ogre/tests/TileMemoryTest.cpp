// Streaming must not leave anything behind: not the engine's resources of a tile, and not
// memory over hundreds of loads.
#include "support/WorldFixture.h"

#include "support/ProcessMemory.h"

#include <OgreCamera.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace orv::test {
namespace {

struct EngineCounts {
    size_t programs = 0;
    size_t materials = 0;
    size_t textures = 0;
    size_t nodes = 0;
    int bodies = 0;
    bool operator==(const EngineCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EngineCounts& c) {
    return out << c.programs << " programs, " << c.materials << " materials, " << c.textures << " textures, "
               << c.nodes << " scene nodes, " << c.bodies << " bodies";
}

size_t Resources(Ogre::ResourceManager& manager) {
    size_t n = 0;
    for (auto it = manager.getResourceIterator(); it.hasMoreElements(); it.moveNext()) ++n;
    return n;
}

size_t Nodes(const Ogre::Node* node) {
    size_t n = 1;
    for (const Ogre::Node* child : node->getChildren()) n += Nodes(child);
    return n;
}

EngineCounts Count() {
    EngineCounts c;
    c.programs = Resources(Ogre::HighLevelGpuProgramManager::getSingleton());
    c.materials = Resources(Ogre::MaterialManager::getSingleton());
    c.textures = Resources(Ogre::TextureManager::getSingleton());
    c.nodes = Nodes(Rig().scene()->getRootSceneNode());
    c.bodies = Rig().physics()->getNumCollisionObjects();
    return c;
}

class TileMemoryTest : public WorldFixture {
protected:
    // A tree and a stone on every tile, so entities, bodies and batches come and go too.
    void Furnish() {
        for (int64_t r = 0; r < world.tilesPerSide(); ++r) {
            for (int64_t c = 0; c < world.tilesPerSide(); ++c) {
                world::WorldTile& tile = world.grid.cell(r, c);
                world::PlacedTree& tree = tile.trees.append();
                tree.treeType = world::LindenTreeType;
                for (int64_t kind : {world::Wurzel, world::Stamm, world::Blaetter}) {
                    world::PlacedObject& part = tile.objects.append();
                    part.meshId = world::TreePartMeshId(kind);
                    part.kind = kind;
                    part.tree = &tree;
                    part.treeMember = world::TreeMemberPart;
                    part.x = static_cast<double>(r) * 512 + 100;
                    part.z = static_cast<double>(c) * 512 + 100;
                }
                world::PlacedObject& stone = tile.objects.append();
                stone.kind = world::Spielerstein;
                stone.treeMember = world::TreeMemberStandalone;
                stone.x = static_cast<double>(r) * 512 + 300;
                stone.z = static_cast<double>(c) * 512 + 300;
            }
        }
    }

    // Steps the camera over the centres of a row of tiles and back, rendering each step, so
    // that tiles enter while others are still loaded (their terrains get fresh addresses).
    // Returns how many tiles entered.
    int FlyAlongRow() {
        int entered = 0;
        Ogre::SceneNode* camera = Rig().scene()->getCamera("rig")->getParentSceneNode();
        for (int64_t step = 0; step < 2 * world.tilesPerSide(); ++step) {
            const int64_t col = step < world.tilesPerSide() ? step : 2 * world.tilesPerSide() - 1 - step;
            const float x = 256;
            const auto z = static_cast<float>(col * 512 + 256);
            camera->setPosition(x, 300, z - 300);
            camera->lookAt(Ogre::Vector3(x, 0, z), Ogre::Node::TS_WORLD);
            std::vector<bool> before;
            for (const world::WorldTile& tile : world.grid.cells()) before.push_back(tile.state == world::Loaded);
            EXPECT_TRUE(streamer->StreamTiles(x, z));
            Rig().RenderOneFrame();
            size_t i = 0;
            for (const world::WorldTile& tile : world.grid.cells()) entered += !before[i++] && tile.state == world::Loaded;
        }
        return entered;
    }
};

TEST_F(TileMemoryTest, TilesLeaveNoEngineResourcesBehind) {
    OpenWorld(4);
    Furnish();
    FlyAlongRow();  // programs shared by every tile are made on the first pass
    streamer->UnloadAll();
    const EngineCounts before = Count();
    for (int pass = 0; pass < 3; ++pass) FlyAlongRow();
    streamer->UnloadAll();
    EXPECT_EQ(Count(), before);
}

// Each tile load used to leave a few megabytes behind. Set ORV_SOAK_LOADS for a longer run.
TEST_F(TileMemoryTest, MemoryStaysFlatOverHundredsOfLoads) {
    const char* loadsSetting = std::getenv("ORV_SOAK_LOADS");
    const int target = loadsSetting ? std::max(1, std::atoi(loadsSetting)) : 200;
    OpenWorld(4);
    Furnish();
    FlyAlongRow();
    const std::int64_t start = ResidentBytes();
    int loads = 0;
    while (loads < target) loads += FlyAlongRow();
    const double growth = ToMegabytes(ResidentBytes() - start);
    RecordProperty("tile_loads", loads);
    RecordProperty("growth_mb", std::to_string(growth));
    EXPECT_LT(growth, 40.0) << "over " << loads << " tile loads";
}

}  // namespace
}  // namespace orv::test
