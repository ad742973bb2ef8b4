/*
 * Runs the OGRE graphics code against a real GL3+ root with a hidden window, checking what
 * actually reaches the scene manager, the materials and a new render window. One global
 * environment owns the engine for the whole run, because OGRE allows one root per process. The
 * fixture creates the filtered materials in code and removes them and the shadow technique after
 * each test, so the tests do not affect one another.
 */
#include "app/graphics/ogre/GraphicsOgre.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/core/StartupFacts.h"
#include "app/graphics/core/GraphicsPlan.h"
#include "app/language/LanguageEntries.h"
#include "world/engine/Engine.h"

namespace orv::app {
namespace {

// A real GL3Plus root with a hidden window for the whole program: OGRE's root is one per process.
class OgreEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        engine = std::make_unique<world::Engine>();
        std::string error;
        // If the engine cannot start or create its window, the assertion stops the set-up and
        // reports the engine's error text.
        ASSERT_TRUE(engine->Start({}, &error)) << error;
        ASSERT_TRUE(engine->CreateWindow("graphics-test", 64, 64, {{"hidden", "true"}}, &error)) << error;
        scene = engine->scene();
    }
    void TearDown() override { engine.reset(); }

    std::unique_ptr<world::Engine> engine;
    Ogre::SceneManager* scene = nullptr;
};

// Registered during static initialisation, so the engine exists before any test runs; gtest owns
// and deletes the environment.
OgreEnvironment* const gOgre =
    static_cast<OgreEnvironment*>(::testing::AddGlobalTestEnvironment(new OgreEnvironment));

class GraphicsOgreTest : public ::testing::Test {
protected:
    // The filtered materials as a material script would define them: one pass, one texture unit.
    void CreateMaterials(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // The materials go into the default group, and RegisterFilteredMaterials finds them
            // through its search of every group.
            auto material = Ogre::MaterialManager::getSingleton().create(
                std::string(kFilteredMaterialNames[i]), Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
            // One texture unit per material, so Unit(i) has something to filter.
            material->getTechnique(0)->getPass(0)->createTextureUnitState();
        }
    }
    void TearDown() override {
        // The entries are released before removeAll, so no pointer from this list outlives the
        // manager's materials.
        materials.clear();
        Ogre::MaterialManager::getSingleton().removeAll();
        // The next test starts from no shadows, since the scene is shared.
        gOgre->scene->setShadowTechnique(Ogre::SHADOWTYPE_NONE);
    }

    Ogre::TextureUnitState& Unit(std::size_t i) {
        return *materials.at(i).material->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    }

    Ogre::SceneManager& scene() { return *gOgre->scene; }
    FilteredMaterials materials;
};

TEST_F(GraphicsOgreTest, DefaultSettings) {
    CreateMaterials(4);
    const Settings defaults;
    const auto before = Ogre::MaterialManager::getSingleton().getDefaultTextureFiltering(Ogre::FT_MIN);
    // A null result means every material was found.
    ASSERT_FALSE(ApplyGraphicsSettings(scene(), defaults, ViewDistanceOf(defaults.Sichtdistanz), materials));
    EXPECT_EQ(scene().getShadowTechnique(), Ogre::SHADOWTYPE_NONE);
    EXPECT_EQ(scene().getShadowFarDistance(), 128.0f);
    EXPECT_EQ(scene().getShadowColour(), Ogre::ColourValue(150 / 255.0f, 150 / 255.0f, 150 / 255.0f));
    ASSERT_EQ(materials.size(), 4u);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        EXPECT_EQ(materials[i].name, kFilteredMaterialNames[i]);
        // Filtering 0 sets point minification and no mipmapping on every unit.
        EXPECT_EQ(Unit(i).getTextureFiltering(Ogre::FT_MIN), Ogre::FO_POINT) << "filtering 0: none";
        EXPECT_EQ(Unit(i).getTextureFiltering(Ogre::FT_MIP), Ogre::FO_NONE);
    }
    // Guards the check above: were the manager's default already point filtering, the default
    // settings would seem to apply without changing anything.
    EXPECT_NE(before, Ogre::FO_POINT) << "the default would not have shown the change";
}

TEST_F(GraphicsOgreTest, TextureAdditiveShadowsOfTheChosenSize) {
    CreateMaterials(4);
    Settings settings;
    settings.Schattenart = 3;
    settings.Schattengroesse = 7;
    settings.Sichtdistanz = 3;
    ASSERT_FALSE(ApplyGraphicsSettings(scene(), settings, ViewDistanceOf(settings.Sichtdistanz), materials));
    EXPECT_EQ(scene().getShadowTechnique(), Ogre::SHADOWTYPE_TEXTURE_ADDITIVE);
    EXPECT_EQ(scene().getShadowFarDistance(), 512.0f);
    const auto& config = scene().getShadowTextureConfigList();
    ASSERT_FALSE(config.empty());
    // Shadow size index 7 reaches OGRE as an 8192 × 8192 shadow texture.
    EXPECT_EQ(config.front().width, 8192u);
    EXPECT_EQ(config.front().height, 8192u);

    settings.Schattenart = 1;
    // ApplyShadows alone switches the technique and sets the far distance to half of 256, that is
    // 128.
    ApplyShadows(scene(), settings, 256);
    EXPECT_EQ(scene().getShadowTechnique(), Ogre::SHADOWTYPE_STENCIL_MODULATIVE);
    settings.Schattenart = 7;  // out of range: the scene keeps what it has
    ApplyShadows(scene(), settings, 2560);
    EXPECT_EQ(scene().getShadowTechnique(), Ogre::SHADOWTYPE_STENCIL_MODULATIVE);
    // Had type 7 been applied, the far distance would be 1280; it stays at 128 from the call
    // before.
    EXPECT_EQ(scene().getShadowFarDistance(), 128.0f);
}

TEST_F(GraphicsOgreTest, FilteringKindsAndAnisotropy) {
    CreateMaterials(4);
    Settings settings;
    settings.Filterungsart = 3;
    settings.AnisotrFilterung = 7;
    ASSERT_FALSE(ApplyGraphicsSettings(scene(), settings, 256, materials));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        EXPECT_EQ(Unit(i).getTextureFiltering(Ogre::FT_MIN), Ogre::FO_ANISOTROPIC);
        // Index 7 reaches each unit as anisotropy 16.
        EXPECT_EQ(Unit(i).getTextureAnisotropy(), 16u);
    }

    settings.Filterungsart = 2;
    ApplyTextureFiltering(materials, settings);
    EXPECT_EQ(Unit(2).getTextureFiltering(Ogre::FT_MIN), Ogre::FO_LINEAR);
    // Trilinear filtering is linear both within levels and between mipmap levels.
    EXPECT_EQ(Unit(2).getTextureFiltering(Ogre::FT_MIP), Ogre::FO_LINEAR);
    settings.Filterungsart = 1;
    ApplyTextureFiltering(materials, settings);
    // Bilinear filtering keeps linear minification but picks a single mipmap level.
    EXPECT_EQ(Unit(2).getTextureFiltering(Ogre::FT_MIP), Ogre::FO_POINT);
    settings.Filterungsart = 4;  // out of range: the materials stay as they are
    ApplyTextureFiltering(materials, settings);
    // Filtering kind 4 changes nothing, so the bilinear state stays.
    EXPECT_EQ(Unit(2).getTextureFiltering(Ogre::FT_MIN), Ogre::FO_LINEAR);
    EXPECT_EQ(Unit(2).getTextureFiltering(Ogre::FT_MIP), Ogre::FO_POINT);
}

TEST_F(GraphicsOgreTest, AMissingMaterialIsNamed) {
    CreateMaterials(3);
    // Only the first three names exist, so the fourth, Spielerstein, is reported with its name as
    // the suffix.
    const auto failure = ApplyGraphicsSettings(scene(), Settings{}, 256, materials);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, (FailureText{lang::kMaterialNotFound, " (Spielerstein)"}));
}

TEST_F(GraphicsOgreTest, AntiAliasingIsAWindowCreationParameter) {
    Ogre::RenderSystem& gl = *gOgre->engine->root()->getRenderSystem();
    Settings settings;
    settings.AA = 7;
    // AA 7 is outside 0 … 3, so no FSAA parameter is passed and the engine keeps its default.
    EXPECT_TRUE(AntiAliasingParams(settings, gl).empty()) << "out of range: the engine's default";

    settings.AA = 0;
    // AA 0 still passes "0", so multisampling is turned off explicitly.
    EXPECT_EQ(AntiAliasingParams(settings, gl).at("FSAA"), "0");

    settings.AA = 2;
    Ogre::NameValuePairList params = AntiAliasingParams(settings, gl);
    const int samples = std::stoi(params.at("FSAA"));
    // AA 2 wants 4 samples, and the render system may offer less.
    EXPECT_LE(samples, 4);
    params["hidden"] = "true";
    Ogre::RenderWindow* window = gOgre->engine->root()->createRenderWindow("graphics-test-aa", 32, 32, false, &params);
    ASSERT_NE(window, nullptr);
    // The new window reports the level that was asked for, so the chosen level is one the render
    // system actually accepts.
    EXPECT_EQ(static_cast<int>(window->getFSAA()), samples);
    gOgre->engine->root()->destroyRenderTarget(window);
}

}  // namespace
}  // namespace orv::app
