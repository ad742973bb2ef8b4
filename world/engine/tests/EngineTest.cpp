// The shared start-up for real: GL3Plus under the private X server, a Data tree in a temporary
// folder, and what the editor relies on once it runs: no log in the working folder, materials
// of the Data tree, shader techniques made on demand, stencil shadows, the physics world.

#include "world/engine/Engine.h"

#include "support/TempDir.h"
#include "world/core/DataFolder.h"

#include <Ogre.h>
#include <RTShaderSystem/OgreRTShaderSystem.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace orv::world {
namespace {

namespace fs = std::filesystem;

// The resource group the Data tree goes into; the material test looks up Plain there.
constexpr const char* kDataGroup = "Data";

// Keeps every message it hears; it is set in the setup before Start, so it hears start-up from the
// first line.
class HeardLines : public Ogre::LogListener {
public:
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override {
        lines.push_back(message);
    }
    std::vector<std::string> lines;
};

// One engine for the program: OGRE's Root is one per process.
class EngineTest : public testing::Test {
protected:
    // Runs once for the whole suite; a failing ASSERT returns early and leaves the window null,
    // which SetUp then reports for every test.
    static void SetUpTestSuite() {
        work = new test::TempDir;
        data = new test::TempDir;
        // Every resource folder is created so that AddDataFolders succeeds. Plain.material has one
        // fixed-function pass with no shaders, which is what the resolver test needs.
        for (const char* folder : data::folder::Resources) fs::create_directories(data->path() / folder);
        test::WriteFile(data->path() / data::folder::Materials / "Plain.material",
                        "material Plain\n{\n technique\n {\n  pass\n  {\n   lighting off\n  }\n }\n}\n");

        previousFolder = fs::current_path();
        // The working folder becomes an empty temporary folder, so the logging test can check that
        // nothing was written into it.
        fs::current_path(work->path());
        engine = new Engine;
        EngineSetup setup;
        // The log file goes into the data folder, never into the working folder.
        setup.logFile = (data->path() / "engine.log").string();
        setup.logListener = &heard;
        std::string error;
        ASSERT_TRUE(engine->Start(setup, &error)) << error;
        // A small hidden window is enough to get a GL context and a scene manager.
        ASSERT_TRUE(engine->CreateWindow("engine_test", 64, 64, {{"hidden", "true"}}, &error)) << error;
        ASSERT_EQ(engine->AddDataFolders(data->path(), kDataGroup), std::nullopt);
        ASSERT_TRUE(engine->StartShaders(&error)) << error;
    }

    static void TearDownTestSuite() {
        // The engine is deleted before the working folder is restored and the temporary folders
        // are removed.
        delete engine;
        fs::current_path(previousFolder);
        delete data;
        delete work;
    }

    void SetUp() override { ASSERT_NE(engine->window(), nullptr) << "the engine did not start"; }

    static inline test::TempDir* work = nullptr;
    static inline test::TempDir* data = nullptr;
    static inline fs::path previousFolder;
    static inline HeardLines heard;
    static inline Engine* engine = nullptr;
};

TEST_F(EngineTest, LogsToTheGivenFileAndTheListenerOnlyNeverIntoTheWorkingFolder) {
    // An empty working folder shows that neither the log nor any configuration file landed there.
    EXPECT_TRUE(fs::is_empty(work->path()));
    EXPECT_GT(fs::file_size(data->path() / "engine.log"), 0u);
    // The listener hears start-up from its first lines, the plugins included.
    ASSERT_FALSE(heard.lines.empty());
    bool pluginHeard = false;
    // Loading the GL3Plus plugin logs its name, so a line containing it proves the listener was
    // attached before the plugins were loaded.
    for (const std::string& line : heard.lines) pluginHeard = pluginHeard || line.find("GL3Plus") != std::string::npos;
    EXPECT_TRUE(pluginHeard);
}

TEST_F(EngineTest, TheDataTreeIsOneGroupAndAMissingFolderIsNamed) {
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("Plain", kDataGroup));

    // A tree lacking only Programs: AddDataFolders must return exactly that folder's path as the
    // first one that could not be added.
    test::TempDir partial;
    for (const char* folder : data::folder::Resources)
        if (std::string_view(folder) != data::folder::Programs) fs::create_directories(partial.path() / folder);
    EXPECT_EQ(engine->AddDataFolders(partial.path(), "Partial"), (partial.path() / data::folder::Programs).string());
    EXPECT_FALSE(engine->AddResourceFolder((partial.path() / "absent").string()));
}

TEST_F(EngineTest, AFixedFunctionMaterialGetsAShaderTechniqueOnDemand) {
    using Ogre::RTShader::ShaderGenerator;
    Ogre::MaterialPtr plain = Ogre::MaterialManager::getSingleton().getByName("Plain", kDataGroup);
    ASSERT_TRUE(plain);
    plain->load();
    auto& materials = Ogre::MaterialManager::getSingleton();
    // The generator's scheme is made active only around getBestTechnique, which triggers the
    // resolver, and the previous scheme is then restored for the other tests.
    const std::string previousScheme = materials.getActiveScheme();
    materials.setActiveScheme(ShaderGenerator::DEFAULT_SCHEME_NAME);
    Ogre::Technique* technique = plain->getBestTechnique();
    materials.setActiveScheme(previousScheme);
    ASSERT_NE(technique, nullptr);
    // A technique carrying the generator's scheme can only come from the resolver, since Plain
    // defines none.
    EXPECT_EQ(technique->getSchemeName(), ShaderGenerator::DEFAULT_SCHEME_NAME);
}

TEST_F(EngineTest, StencilShadowsFindTheirProgramsAndAFrameRenders) {
    Ogre::SceneManager* scene = engine->scene();
    Ogre::Camera* camera = scene->createCamera("shadows");
    scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, 10))->attachObject(camera);
    Ogre::Viewport* viewport = engine->window()->addViewport(camera);
    // The viewport renders through generated shaders, as the editor does.
    viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
    // Each stencil mode renders one frame; a throw in either one fails the test, labelled with
    // that mode's value.
    for (const Ogre::ShadowTechnique technique : {Ogre::SHADOWTYPE_STENCIL_MODULATIVE, Ogre::SHADOWTYPE_STENCIL_ADDITIVE}) {
        EXPECT_NO_THROW({
            scene->setShadowTechnique(technique);
            engine->root()->renderOneFrame();
        }) << technique;
    }
    // Restores the shared scene and window so that later tests start from the same state.
    scene->setShadowTechnique(Ogre::SHADOWTYPE_NONE);
    engine->window()->removeAllViewports();
    scene->destroyCamera(camera);
}

TEST_F(EngineTest, ThePhysicsWorldFallsUnderEarthsGravity) {
    ASSERT_NE(engine->physics(), nullptr);
    // Matches the gravity set in PhysicsWorld's constructor.
    EXPECT_FLOAT_EQ(engine->physics()->getGravity().y(), -9.81f);
}

}  // namespace
}  // namespace orv::world
