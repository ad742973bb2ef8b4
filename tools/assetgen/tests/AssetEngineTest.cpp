// The generated Data/ tree as the editor uses it: a real engine (GL3Plus with generated shaders)
// under the private X server loads every mesh, material and texture, and renders the tree.
#include "Image.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"
#include "world/core/DataFolder.h"
#include "world/engine/Engine.h"

#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <RTShaderSystem/OgreRTShaderSystem.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>
#include <Terrain/OgreTerrainMaterialGeneratorA.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace orv::assetgen {
namespace {

namespace fs = std::filesystem;

// Every data folder is added to this resource group, and every mesh, material and image below is
// looked up in it.
const char* const Group = "Assets";

// One row of the mesh table says which of the editor's load steps apply to a mesh file and where
// its part sits. Row 0 is the stone; rows 1 to 9 are the tree parts in the order
// LindenPartsJoinAtTheirOffsets relies on: root, trunk, leaves, then six branches.
struct MeshCase {
    const char* file;
    // When set, the first test builds tangent vectors for the mesh, as the editor does at load.
    bool tangents;
    // When set, the first test builds an edge list for the mesh and checks that it was built.
    bool edgeList;
    Ogre::Vector3 offset;  // of the part from the tree node
};

// The editor's mesh table with the rules library's part offsets.
const MeshCase Meshes[] = {
    {"Spielerstein.mesh", false, false, {0, 0, 0}},
    {"Linde_0_3_Wurzel.mesh", true, false, {0.000159f, -0.01388f, -0.000012f}},
    {"Linde_0_3_Stamm.mesh", true, true, {-0.10681f, 3.63666f, 0.0686f}},
    {"Linde_0_3_Blaetter.mesh", true, true, {0, 0, 0}},
    {"Linde_0_3_Ast_0.mesh", true, true, {0.55352f, 4.02562f, 0.08274f}},
    {"Linde_0_3_Ast_1.mesh", true, true, {-1.0404f, 4.54782f, 0.52051f}},
    {"Linde_0_3_Ast_2.mesh", true, false, {0.03995f, 4.7153f, -1.10024f}},
    {"Linde_0_3_Ast_3.mesh", true, false, {-0.50988f, 5.43787f, 0.74945f}},
    {"Linde_0_3_Ast_4.mesh", true, false, {0.65168f, 6.28459f, 0.43568f}},
    {"Linde_0_3_Ast_5.mesh", true, false, {-0.36331f, 6.69309f, -0.8261f}},
};

// The program and the rules library are wrapped in single quotes for the shell, and stderr goes
// into the same stream as stdout. The tests expect the status 0 for a successful run.
int RunGenerator(const fs::path& dataDir, const std::string& rulesLibrary = ORV_RULES_LIBRARY) {
    return test::RunCommand(std::string("'") + ORV_ASSETGEN_PROGRAM + "' '" + dataDir.string() + "' '" + rulesLibrary +
                            "' 2>&1");
}

// Keeps the engine's complaints: script errors and missing resources are only logged.
class ErrorLog : public Ogre::LogListener {
public:
    // Keeps a message when its level is critical or higher, or when it contains "Error" or
    // "error:" and does not start with "GL".
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool, const Ogre::String&,
                       bool&) override {
        // rfind starting at position 0 can only match at the start of the message, so this tests
        // whether the message starts with "GL".
        const bool listing = message.rfind("GL", 0) == 0;  // extension lists name "..._error" features
        if (level >= Ogre::LML_CRITICAL || (!listing && (message.find("Error") != std::string::npos ||
                                                         message.find("error:") != std::string::npos)))
            errors.push_back(message);
    }
    // TearDown reports these and then clears them, so each test fails for the messages logged
    // while it ran. The first test also gets the messages logged during suite setup.
    std::vector<std::string> errors;
};

// All tests share one generated data tree and one engine. Suite setup generates the data, starts
// the engine, opens a window, adds the data folders and starts the shader generator, in that
// order.
class AssetEngine : public testing::Test {
protected:
    // A failed ASSERT in this static function only returns from it, so window_ stays null and
    // SetUp fails each test instead.
    static void SetUpTestSuite() {
        data_ = new test::TempDir;
        ASSERT_EQ(RunGenerator(data_->path()), 0);

        engine_ = new world::Engine;
        world::EngineSetup setup;
        // The listener is attached when the engine starts, so messages logged during startup are
        // collected as well.
        setup.logListener = &errors_;
        std::string error;
        ASSERT_TRUE(engine_->Start(setup, &error)) << error;
        ASSERT_TRUE(engine_->CreateWindow("assets", 640, 480, {}, &error)) << error;
        // AddDataFolders returns std::nullopt when it reports no problem.
        ASSERT_EQ(engine_->AddDataFolders(data_->path(), Group), std::nullopt);
        ASSERT_TRUE(engine_->StartShaders(&error)) << error;
        // window_ is set only after every step above has passed, which makes it the flag SetUp
        // checks.
        window_ = engine_->window();
    }

    void SetUp() override { ASSERT_NE(window_, nullptr) << "the engine did not start"; }

    // Each collected engine message becomes a separate failure of the test that just ran.
    void TearDown() override {
        for (const std::string& e : errors_.errors) ADD_FAILURE() << "engine: " << e;
        errors_.errors.clear();
    }

    // The engine is deleted before the temporary folder whose files it loaded.
    static void TearDownTestSuite() {
        delete engine_;
        delete data_;
    }

    // Loading the same name in the same group gives back the one mesh resource, so repeated calls
    // from different tests share a single mesh.
    static Ogre::MeshPtr LoadMesh(const char* file) {
        // Shadow buffers, as the editor loads them to build tangents and pick triangles.
        return Ogre::MeshManager::getSingleton().load(file, Group, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY,
                                                      Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true, true);
    }

    // These are static so that every test in the suite shares them. They are created in
    // SetUpTestSuite and released in TearDownTestSuite.
    static test::TempDir* data_;
    static world::Engine* engine_;
    static Ogre::RenderWindow* window_;
    static ErrorLog errors_;
};

test::TempDir* AssetEngine::data_ = nullptr;
world::Engine* AssetEngine::engine_ = nullptr;
Ogre::RenderWindow* AssetEngine::window_ = nullptr;
ErrorLog AssetEngine::errors_;

// A material from a script (not one the engine made up for a missing name) whose textures load.
void ExpectScriptedMaterial(const std::string& name) {
    // getByName returns null for an unknown name, and the assert then fails for that name.
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Group);
    ASSERT_TRUE(material) << name;
    // A material made in code has an empty origin, while one parsed from a script records the
    // script it came from.
    EXPECT_FALSE(material->getOrigin().empty()) << name << " comes from no script";
    // Loading compiles the techniques; until then the list of supported techniques is empty.
    material->load();
    ASSERT_FALSE(material->getSupportedTechniques().empty()) << name;
    // Only technique 0 is checked, and each of its passes must have at least one texture unit.
    for (Ogre::Pass* pass : material->getTechnique(0)->getPasses()) {
        ASSERT_FALSE(pass->getTextureUnitStates().empty()) << name;
        for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates()) {
            // The texture pointer is null when the named texture could not be found, and the width
            // is 0 when it loaded without any pixels.
            const Ogre::TexturePtr texture = unit->_getTexturePtr();
            ASSERT_TRUE(texture) << name << ": " << unit->getTextureName();
            EXPECT_GT(texture->getWidth(), 0u) << name << ": " << unit->getTextureName();
        }
    }
}

// Renders one frame of the camera's view into the window and returns it; also saves it as a
// picture under the build folder to look at.
Image Snapshot(Ogre::RenderWindow* window, Ogre::Camera* camera, const std::string& pictureName) {
    // Viewports left from an earlier snapshot are removed, so only this camera draws into the
    // window.
    window->removeAllViewports();
    Ogre::Viewport* viewport = window->addViewport(camera);
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0));
    // Makes the viewport use the techniques the shader generator produces for scene managers
    // registered with it, as NewScene does.
    viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
    Ogre::Root::getSingleton().renderOneFrame();
    // Renders once more without swapping the buffers, so the back buffer read below holds the
    // frame.
    window->update(false);
    const unsigned w = window->getWidth(), h = window->getHeight();
    // Three channels match PF_BYTE_RGB, so each pixel takes three bytes in shot.pixels.
    Image shot(static_cast<int>(w), static_cast<int>(h), 3);
    window->copyContentsToMemory(Ogre::Box(0, 0, w, h), Ogre::PixelBox(w, h, 1, Ogre::PF_BYTE_RGB, shot.pixels.data()),
                                 Ogre::RenderTarget::FB_BACK);
    // The file name is fixed, so each run overwrites the picture of the previous run.
    const fs::path picture = fs::path(ORV_TEST_OUTPUT_DIR) / pictureName;
    WritePng(picture, shot);
    std::printf("rendered: %s\n", picture.c_str());
    return shot;
}

Ogre::SceneManager* NewScene() {
    // Registering the scene manager lets the shader generator make techniques for the materials
    // this scene draws.
    Ogre::SceneManager* scene = Ogre::Root::getSingleton().createSceneManager();
    Ogre::RTShader::ShaderGenerator::getSingleton().addSceneManager(scene);
    scene->setAmbientLight(Ogre::ColourValue(0.4f, 0.4f, 0.4f));
    Ogre::Light* light = scene->createLight();
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    light->setDiffuseColour(0.8f, 0.8f, 0.8f);
    Ogre::SceneNode* lightNode = scene->getRootSceneNode()->createChildSceneNode();
    // This is the same direction the terrain test gives its light map.
    lightNode->setDirection(Ogre::Vector3(0.55f, -0.75f, -0.75f), Ogre::Node::TS_WORLD);
    lightNode->attachObject(light);
    return scene;
}

Ogre::Camera* NewCamera(Ogre::SceneManager* scene, const std::string& name, const Ogre::Vector3& from,
                        const Ogre::Vector3& to) {
    // The clip range runs from 0.1 to 1000, so the sky dome at distance 500 falls inside it. The
    // automatic aspect ratio follows the 640 by 480 window.
    Ogre::Camera* camera = scene->createCamera(name);
    camera->setNearClipDistance(0.1f);
    camera->setFarClipDistance(1000.0f);
    camera->setAutoAspectRatio(true);
    Ogre::SceneNode* eye = scene->getRootSceneNode()->createChildSceneNode(from);
    // The camera node turns in world space to face the target point.
    eye->lookAt(to, Ogre::Node::TS_WORLD);
    eye->attachObject(camera);
    return camera;
}

TEST_F(AssetEngine, EveryMeshLoadsWithItsMaterialsAndAcceptsTangentsAndEdgeLists) {
    // Each row is checked for loaded submeshes with indices and scripted materials, and then for
    // the builds that row asks for.
    for (const MeshCase& c : Meshes) {
        SCOPED_TRACE(c.file);
        Ogre::MeshPtr mesh = LoadMesh(c.file);
        ASSERT_TRUE(mesh);
        ASSERT_GT(mesh->getNumSubMeshes(), 0u);
        for (const Ogre::SubMesh* sub : mesh->getSubMeshes()) {
            EXPECT_GT(sub->indexData->indexCount, 0u);
            ExpectScriptedMaterial(sub->getMaterialName());
        }
        // What the editor builds at load.
        if (c.tangents) {
            unsigned short source = 0, destination = 0;
            // This returns true when the mesh already has tangents. When it returns false, it
            // fills in the texture coordinate sets the build should use.
            ASSERT_FALSE(mesh->suggestTangentVectorBuildParams(Ogre::VES_TANGENT, source, destination));
            EXPECT_NO_THROW(mesh->buildTangentVectors(Ogre::VES_TANGENT, source, destination));
        }
        if (c.edgeList) {
            mesh->buildEdgeList();
            EXPECT_TRUE(mesh->isEdgeListBuilt());
        }
        // A null box would mean the mesh has no extent at all.
        EXPECT_FALSE(mesh->getBounds().isNull());
    }
}

TEST_F(AssetEngine, TheNamedMaterialsExistAndLeavesAreCutOut) {
    for (const char* name : {"Holzende_0", "Linde_0/Blaetter", "Linde_0/Rinde", "Spielerstein", "Himmel/Wolken"})
        ExpectScriptedMaterial(name);
    Ogre::MaterialPtr leaves = Ogre::MaterialManager::getSingleton().getByName("Linde_0/Blaetter", Group);
    // Pass 0 of technique 0 holds the leaves' alpha and culling settings.
    const Ogre::Pass* pass = leaves->getTechnique(0)->getPass(0);
    // Texels with alpha of 128 or more are drawn and lower ones are discarded. With culling off,
    // both faces of the leaf triangles are drawn.
    EXPECT_EQ(pass->getAlphaRejectFunction(), Ogre::CMPF_GREATER_EQUAL);
    EXPECT_EQ(pass->getAlphaRejectValue(), 128);
    EXPECT_EQ(pass->getCullingMode(), Ogre::CULL_NONE);
}

TEST_F(AssetEngine, ImagesHaveTheirSizes) {
    // The height map's 513 points a side match the terrain size given at 328.
    const std::map<std::string, std::array<unsigned, 2>> sizes = {
        {"heightmap.png", {513, 513}},
        {"Gras_0.png", {512, 512}},
        {"Gras_0_Normal.png", {512, 512}},
        {"Steinstrasse_0_1.png", {512, 512}},
        {"Steinstrasse_0_1_Normal.png", {512, 512}},
        {"Platzhalter_0.png", {4, 4}},
        {"Platzhalter_0_Normal.png", {4, 4}},
        {"clouds.png", {512, 512}},
        {"Linde_0_Blaetter.png", {256, 256}},
    };
    // Image::load throws when the file is missing, and gtest reports that as a failure of this
    // test.
    for (const auto& [file, size] : sizes) {
        Ogre::Image image;
        image.load(file, Group);
        EXPECT_EQ(image.getWidth(), size[0]) << file;
        EXPECT_EQ(image.getHeight(), size[1]) << file;
    }
    Ogre::Image leaves;
    leaves.load("Linde_0_Blaetter.png", Group);
    // The leaves need an alpha channel for the alpha rejection checked in the previous test.
    EXPECT_TRUE(Ogre::PixelUtil::hasAlpha(leaves.getFormat()));
}

TEST_F(AssetEngine, LindenPartsJoinAtTheirOffsets) {
    std::vector<Ogre::AxisAlignedBox> box;  // in the tree's frame: root, trunk, leaves, branches
    // Row 0, the stone, is skipped, so box[i - 1] belongs to Meshes[i]: root at 0, trunk at 1,
    // leaves at 2, and branches from 3.
    for (std::size_t i = 1; i < std::size(Meshes); ++i) {
        Ogre::AxisAlignedBox b = LoadMesh(Meshes[i].file)->getBounds();
        // Moves the bounds into the tree's frame. For example, the trunk's box is raised by
        // 3.63666 in y.
        b.setExtents(b.getMinimum() + Meshes[i].offset, b.getMaximum() + Meshes[i].offset);
        box.push_back(b);
    }
    const Ogre::AxisAlignedBox &root = box[0], &trunk = box[1], &leaves = box[2];
    EXPECT_TRUE(root.intersects(trunk));
    EXPECT_LT(root.getMinimum().y, 0.0f) << "the root reaches into the ground";
    EXPECT_LT(trunk.getMinimum().y, root.getMaximum().y);
    EXPECT_GT(leaves.getMinimum().y, 2.0f) << "the crown sits on top";
    EXPECT_TRUE(leaves.intersects(trunk));
    // The six branches are rows 4 to 9 of the table, which are box[3] to box[8].
    for (std::size_t k = 0; k < 6; ++k) {
        const Ogre::AxisAlignedBox& branch = box[3 + k];
        EXPECT_TRUE(branch.intersects(trunk)) << "branch " << k;
        EXPECT_TRUE(leaves.contains(branch.getMaximum())) << "branch " << k << " ends inside the crown";
        // Each branch starts at the trunk's axis, at its offset's height or a little below.
        const Ogre::Vector3 offset = Meshes[4 + k].offset;
        // For example, branch 0 has offset y 4.02562, so its lowest y must lie between 3.02562 and
        // 4.02562.
        EXPECT_LT(branch.getMinimum().y, offset.y) << "branch " << k;
        EXPECT_GT(branch.getMinimum().y, offset.y - 1.0f) << "branch " << k;
    }
}

TEST_F(AssetEngine, RendersTheTreeAndTheStone) {
    Ogre::SceneManager* scene = NewScene();
    // The dome must lie inside the far clip distance.
    scene->setSkyDome(true, "Himmel/Wolken", 30, 10, 500, true, Ogre::Quaternion::IDENTITY, 16, 16, -1, Group);

    // A patch of grass to stand on.
    Ogre::MaterialPtr grass = Ogre::MaterialManager::getSingleton().create("TestGround", Group);
    // The default technique's first pass is given a single grass texture.
    grass->getTechnique(0)->getPass(0)->createTextureUnitState("Gras_0.png");
    Ogre::ManualObject* ground = scene->createManualObject();
    ground->begin(grass, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // The ground is a 60 by 60 square at y 0. Texture coordinates run from -5 to 5, so the grass
    // image repeats ten times along each side.
    for (const auto& [x, z] : {std::pair{-30.f, -30.f}, {-30.f, 30.f}, {30.f, 30.f}, {30.f, -30.f}}) {
        ground->position(x, 0, z);
        ground->normal(0, 1, 0);
        ground->textureCoord(x / 6, z / 6);
    }
    // The four corners are given in order around the square, and quad turns them into two
    // triangles.
    ground->quad(0, 1, 2, 3);
    ground->end();
    scene->getRootSceneNode()->attachObject(ground);

    // The tree as the editor's preview builds it: each part at its offset on one node.
    Ogre::SceneNode* tree = scene->getRootSceneNode()->createChildSceneNode();
    for (std::size_t i = 1; i < std::size(Meshes); ++i) {
        // Each part's node is a child of the tree node at the origin, placed at that part's
        // offset.
        Ogre::SceneNode* part = tree->createChildSceneNode(Meshes[i].offset);
        part->attachObject(scene->createEntity("part" + std::to_string(i), Meshes[i].file, Group));
    }
    // The stone stands away from the trunk at (2.5, 0, 2), which is where the stone camera looks.
    scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(2.5f, 0, 2.0f))
        ->attachObject(scene->createEntity("stone", Meshes[0].file, Group));

    // The stone picture is only saved to disk; the pixel counts below use the tree picture.
    Snapshot(window_, NewCamera(scene, "stone", {4.2f, 1.4f, 5.0f}, {2.5f, 0.8f, 2.0f}), "assetgen-stone.png");
    // The camera stands 15 units in front of the trunk at height 5 and looks at a point 4.6 up.
    const Image shot = Snapshot(window_, NewCamera(scene, "tree", {0, 5.0f, 15.0f}, {0, 4.6f, 0}), "assetgen-tree.png");

    // Leaves, bark and sky must all be visible (the grass is green too, but lies below the horizon).
    const int w = shot.width, h = shot.height;
    int leafy = 0, barky = 0, skyish = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = shot.At(x, y);
            // Leafy pixels are green-dominant and count only in the upper half, where the bool y <
            // h/2 adds 1. A green pixel in the lower half is still claimed by this branch, so the
            // sky and bark tests never see it.
            if (p[1] > p[0] + 10 && p[1] > p[2] + 10) leafy += y < h / 2;
            else if (p[2] > p[0] + 30 && p[2] > 120) ++skyish;
            else if (p[0] > p[1] + 3 && p[1] > p[2] && x > w * 2 / 5 && x < w * 3 / 5 && y > h / 2) ++barky;
        }
    }
    const double pixels = static_cast<double>(w) * h;
    // For example, 8% of 640 by 480 is 24576 pixels.
    EXPECT_GT(leafy / pixels, 0.08) << "the crown";
    EXPECT_GT(skyish / pixels, 0.15) << "the sky dome";
    EXPECT_GT(barky, 200) << "the trunk";
}

TEST_F(AssetEngine, TerrainBuildsFromTheHeightMapWithItsThreeLayers) {
    Ogre::SceneManager* scene = NewScene();
    auto options = std::make_unique<Ogre::TerrainGlobalOptions>();
    // From 192 units away, the terrain is drawn with its composite map instead of its separate
    // layers.
    options->setCompositeMapDistance(192);
    options->setLightMapDirection(Ogre::Vector3(0.55f, -0.75f, -0.75f).normalisedCopy());
    auto* profile = static_cast<Ogre::TerrainMaterialGeneratorA::SM2Profile*>(
        options->getDefaultMaterialGenerator()->getActiveProfile());
    profile->setLightmapEnabled(false);  // seconds of work that shows nothing here

    // 513 points a side over 512 world units puts the points one unit apart. With the origin at
    // (256, 0, 256), terrain (0, 0) spans world X and Z from 0 to 512.
    auto group = std::make_unique<Ogre::TerrainGroup>(scene, Ogre::Terrain::ALIGN_X_Z, 513, 512.0f);
    group->setOrigin(Ogre::Vector3(256, 0, 256));
    group->setResourceGroup(Group);
    Ogre::Terrain::ImportData& defaults = group->getDefaultImportSettings();
    // A scale of 1 keeps the heights of the 8-bit image between 0 and 1, which the checks at 356
    // and 357 rely on.
    defaults.inputScale = 1.0f;
    defaults.minBatchSize = 33;
    defaults.maxBatchSize = 65;
    defaults.layerList.resize(3);
    const char* layers[3][2] = {{"Gras_0.png", "Gras_0_Normal.png"},
                                {"Steinstrasse_0_1.png", "Steinstrasse_0_1_Normal.png"},
                                {"Platzhalter_0.png", "Platzhalter_0_Normal.png"}};
    for (int i = 0; i < 3; ++i) {
        // A world size of 1 repeats each layer texture once every world unit.
        defaults.layerList[i].worldSize = 1.0f;
        defaults.layerList[i].textureNames = {layers[i][0], layers[i][1]};
    }
    Ogre::Image heights;
    heights.load("heightmap.png", Group);
    group->defineTerrain(0, 0, &heights);
    // Passing true loads the terrain synchronously, so getTerrain below sees a finished terrain.
    group->loadAllTerrains(true);
    Ogre::Terrain* terrain = group->getTerrain(0, 0);
    ASSERT_NE(terrain, nullptr);
    // Gentle: all of it within the 8-bit image's 0..1 at height scale 1, but not flat.
    float lowest = 1e9f, highest = -1e9f;
    // Every one of the 513 by 513 points is visited to find the lowest and highest heights.
    for (long y = 0; y < 513; ++y)
        for (long x = 0; x < 513; ++x) {
            lowest = std::min(lowest, terrain->getHeightAtPoint(x, y));
            highest = std::max(highest, terrain->getHeightAtPoint(x, y));
        }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GT(highest - lowest, 0.15f);

    // A cobbled road across the grass (layer 1); layer 2 stays empty.
    Ogre::TerrainLayerBlendMap* road = terrain->getLayerBlendMap(1);
    // The blend map's pixels are mapped to terrain space before painting.
    const Ogre::uint16 size = terrain->getLayerBlendMapSize();
    for (Ogre::uint16 y = 0; y < size; ++y)
        for (Ogre::uint16 x = 0; x < size; ++x) {
            Ogre::Real wx, wz;
            road->convertImageToTerrainSpace(x, y, &wx, &wz);
            // Terrain space runs from 0 to 1 across the 512 units. For example, 0.195 becomes
            // world X 99.84, which falls within 2.5 of 100 and is painted 1.
            const float worldX = wx * 512.0f;  // terrain space to world X
            road->setBlendValue(x, y, std::abs(worldX - 100.0f) < 2.5f ? 1.0f : 0.0f);
        }
    // The blend map is marked dirty and then updated so the painted road is written into the
    // terrain.
    road->dirty();
    road->update();
    group->freeTemporaryResources();

    // The camera looks down at the road at world X 100 from 9 units up.
    const Image shot = Snapshot(window_, NewCamera(scene, "terrain", {88, 9, 112}, {100, 0, 100}), "assetgen-terrain.png");
    int grassy = 0, stony = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = shot.At(x, y);
            if (p[1] > p[0] + 10 && p[1] > p[2] + 10) ++grassy;
            else if (std::abs(p[0] - p[2]) < 40 && p[0] > 50) ++stony;
        }
    const double pixels = static_cast<double>(shot.width) * shot.height;
    EXPECT_GT(grassy / pixels, 0.3) << "grass";
    EXPECT_GT(stony / pixels, 0.03) << "the road";
    // The terrain group is destroyed before the global options it was built with.
    group.reset();
    options.reset();
}

// The generator runs into two fresh folders, and every file must exist in both with the same
// bytes.
TEST(AssetGenerator, WritesTheSameBytesEveryRun) {
    test::TempDir first, second;
    ASSERT_EQ(RunGenerator(first.path()), 0);
    ASSERT_EQ(RunGenerator(second.path()), 0);
    std::map<fs::path, std::string> files;
    // Files from the first run are keyed by their path relative to that folder.
    for (const auto& entry : fs::recursive_directory_iterator(first.path()))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), first.path())] = test::ReadFile(entry.path());
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(second.path())) {
        if (!entry.is_regular_file()) continue;
        ++count;
        const fs::path name = fs::relative(entry.path(), second.path());
        // A file found only in the second run fails here. The count check at 404 catches files
        // found only in the first run.
        ASSERT_TRUE(files.count(name)) << name;
        EXPECT_TRUE(files[name] == test::ReadFile(entry.path())) << name << " differs";
    }
    EXPECT_EQ(count, files.size());
    // Each resource folder must exist, even one that has no files.
    for (const char* folder : world::data::folder::Resources) EXPECT_TRUE(fs::is_directory(second.path() / folder)) << folder;
}

TEST(AssetGenerator, FailsWhenItCannotWrite) {
    test::TempDir dir;
    // A plain file stands where the generator expects an output folder, so writing there has to
    // fail.
    test::WriteFile(dir / "file", "");
    EXPECT_NE(RunGenerator(dir / "file"), 0);
    // The rules library path does not exist, so the generator has to fail.
    EXPECT_NE(RunGenerator(dir / "data", (dir / "no such library.so").string()), 0);
    // Without a rules library operand, the generator has to fail; its stderr is thrown away.
    EXPECT_NE(test::RunCommand(std::string("'") + ORV_ASSETGEN_PROGRAM + "' '" + dir.path().string() + "' 2>/dev/null"), 0)
        << "no rules library given";
}

}  // namespace
}  // namespace orv::assetgen
