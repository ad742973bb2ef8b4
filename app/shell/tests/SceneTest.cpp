// The OGRE view and scene for real: GL3Plus rendering into a native Qt widget under the private
// X server, with the generated assets of the runtime tree.

#include <gtest/gtest.h>

#include <OGRE/Ogre.h>
#include <OGRE/Terrain/OgreTerrain.h>
#include <btBulletDynamicsCommon.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <filesystem>

#include "app/core/StartupFacts.h"
#include "app/shell/OgreView.h"
#include "world/engine/Engine.h"
#include "app/shell/Scene.h"
#include "world/core/MeshTable.h"

namespace orv::app {
namespace {

namespace fs = std::filesystem;

// The application, widget, engine and scene are built once for the whole suite and are shared by
// every test below, so any state a test leaves on the scene or engine is still there for the tests
// after it.
class SceneTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // These are static because QApplication requires argc and argv to stay valid for as long
        // as the application object lives.
        static int argc = 1;
        static char name[] = "scene_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        // Start-up resolves "../Data/..." from Bin/.
        fs::current_path(fs::path(ORV_RUNTIME_DIR) / "Bin");
        // The widget is given its size, shown and its events processed before the engine creates
        // its window, because the render window is made inside this widget's native window.
        view = new OgreView(nullptr);
        view->setGeometry(0, 0, 320, 240);
        view->show();
        QApplication::processEvents();
        engine = new orv::world::Engine();
        std::string error;
        ASSERT_TRUE(engine->Start({}, &error)) << error;
        ASSERT_TRUE(engine->StartOverlay());
        for (const ResourceFolder& folder : kResourceFolders) {
            ASSERT_TRUE(engine->AddResourceFolder(folder.Path())) << folder.folder;
        }
        // The widget's native window id is passed as the parent handle, so OGRE draws into the
        // widget; the 320 × 240 here matches the widget's geometry.
        ASSERT_TRUE(engine->CreateWindow("scene_test", 320, 240,
                                         {{"parentWindowHandle", std::to_string(view->winId())}}, &error))
            << error;
        ASSERT_TRUE(engine->StartShaders(&error)) << error;
        scene = new Scene(*engine);
        // 512 is the view distance. The options test checks it as the camera's far clip and as the
        // composite map distance of 384.
        scene->SetupScene(meshes, 512);
        scene->CreateCursorNode();
    }
    static void TearDownTestSuite() {
        // Teardown runs in the reverse order of setup.
        delete scene;
        delete engine;  // before the widget it renders into
        delete view;
        delete app;
    }

    static inline QApplication* app = nullptr;
    static inline OgreView* view = nullptr;
    static inline orv::world::Engine* engine = nullptr;
    static inline Scene* scene = nullptr;
    static inline orv::world::MeshTable meshes;
};

TEST_F(SceneTest, LoadsTheTenMeshesWithTangentsAndEdgeListsAsListed) {
    for (const StartupMesh& entry : kStartupMeshes) {
        SCOPED_TRACE(std::string(entry.file));
        // The table holds untyped pointers indexed by each entry's slot, so each one is cast back
        // to the mesh it was loaded as.
        auto* mesh = reinterpret_cast<Ogre::Mesh*>(meshes.at(entry.slot));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->getName(), entry.file);
        EXPECT_EQ(mesh->isEdgeListBuilt(), entry.shadowVolume);
        bool hasTangents = false;
        for (const Ogre::SubMesh* sub : mesh->getSubMeshes()) {
            // A submesh that uses shared vertices has no vertex data of its own, so its
            // declaration is read from the mesh instead.
            const Ogre::VertexData* data = sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData;
            hasTangents = hasTangents || data->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT);
        }
        // Shared vertex data is checked even when no submesh points to it, so a tangent stored
        // there still counts.
        if (mesh->sharedVertexData) {
            hasTangents = hasTangents || mesh->sharedVertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT);
        }
        EXPECT_EQ(hasTangents, entry.tangents);
    }
    // Slots 1 and 17002 are sampled as slots that no listed mesh fills.
    EXPECT_EQ(meshes.at(1), nullptr);  // every other slot stays empty
    EXPECT_EQ(meshes.at(17002), nullptr);
}

TEST_F(SceneTest, LightAmbientPhysicsAndTerrainOptions) {
    Ogre::Light* light = scene->light();
    ASSERT_NE(light, nullptr);
    // The expected 0.4 is 102 / 255.
    EXPECT_NEAR(light->getDiffuseColour().b, 0.4f, 0.001f);  // RGB(102, 102, 102)
    EXPECT_NEAR(light->getSpecularColour().r, 0.4f, 0.001f);
    EXPECT_NEAR(engine->scene()->getAmbientLight().g, 0.4f, 0.001f);
    const Ogre::Vector3 direction = light->getDerivedDirection();
    // The expected direction is normalised before the comparison, so the light's stored direction
    // must be of unit length.
    EXPECT_TRUE(direction.positionEquals(Ogre::Vector3(0.55f, -0.75f, -0.75f).normalisedCopy(), 0.001f));

    ASSERT_NE(engine->physics(), nullptr);
    EXPECT_FLOAT_EQ(engine->physics()->getGravity().y(), -9.81f);

    Ogre::TerrainGlobalOptions* options = Ogre::TerrainGlobalOptions::getSingletonPtr();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->getCompositeMapDistance(), 384);  // 3/4 of the view distance 512
    EXPECT_FLOAT_EQ(scene->camera()->getFarClipDistance(), 512);
    ASSERT_NE(scene->cursorNode(), nullptr);
    EXPECT_EQ(scene->cursorNode()->getPosition(), Ogre::Vector3::ZERO);
}

TEST_F(SceneTest, FrameRateOverlayShowsDigitsInAmberOnlyWhenSwitchedOn) {
    ASSERT_TRUE(scene->CreateFrameRateOverlay());
    ASSERT_TRUE(scene->CreateFrameRateFont());
    std::int64_t frameMillis = 0;
    for (int i = 0; i < 5; ++i) scene->RenderFrame(frameMillis, false);
    EXPECT_EQ(scene->overlayText(), "");
    // This grab, taken with the overlay switched off, is the reference for the check that nothing
    // outside the digits changes.
    const QImage plain = view->screen()->grabWindow(view->winId()).toImage();

    // The digits: a rounded decimal figure and nothing else.
    for (int i = 0; i < 5; ++i) scene->RenderFrame(frameMillis, true);
    const std::string digits = scene->overlayText();
    ASSERT_FALSE(digits.empty());
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
    EXPECT_GE(frameMillis, 0);

    const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
    if (const char* folder = std::getenv("ORV_SCREENSHOT_DIR")) {
        shown.save(QString::fromStdString((fs::path(folder) / "frame-rate.png").string()), "PNG");
    }
    int amber = 0, changedOutside = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The digits are expected only in the 50 × 50 box whose corner is at (10, 10).
            const bool inside = x >= 10 && x < 60 && y >= 10 && y < 60;
            // Amber is a loose range around RGB(255, 204, 0). That colour passes: red 255 > 200,
            // green 150 < 204 < 230, blue 0 < 80.
            if (c.red() > 200 && c.green() > 150 && c.green() < 230 && c.blue() < 80) amber += inside ? 1 : 0;
            // Outside the box, pixels must match the plain frame exactly, so any background or
            // border drawn around the digits would be counted.
            if (!inside && c != plain.pixelColor(x, y)) ++changedOutside;
        }
    }
    EXPECT_GT(amber, 20);  // glyph pixels in RGB(255, 204, 0) at (10, 10)
    EXPECT_EQ(changedOutside, 0);  // no background box around the digits
}

}  // namespace
}  // namespace orv::app
