/*
 * Builds the start-up scene on the engine's scene manager and renders frames into its window.
 * SetupScene creates the directional light first, because the terrain options are built from it.
 * It then loads the start-up meshes into the mesh table and adds a camera whose viewport uses the
 * shader generator's scheme. CreateFrameRateOverlay must run before CreateFrameRateFont, which
 * sets the font on the text element the overlay creates. RenderFrame updates or hides that overlay
 * and measures each frame's time.
 */
#include "app/shell/Scene.h"

#include <OGRE/Ogre.h>
#include <OGRE/Overlay/OgreFontManager.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>
#include <OGRE/Overlay/OgreTextAreaOverlayElement.h>
#include <OGRE/RTShaderSystem/OgreRTShaderSystem.h>
#include <OGRE/Terrain/OgreTerrain.h>

#include <cmath>

#include "app/core/StartupFacts.h"
#include "world/engine/Engine.h"
#include "world/core/MeshTable.h"
#include "world/ogre/TerrainOptions.h"

namespace orv::app {
namespace {

constexpr const char* kFontName = "Arial";
constexpr const char* kFontGroup = "OrvandelFonts";
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation";
constexpr const char* kFontFile = "LiberationSans-Regular.ttf";
constexpr float kFontSize = 30;
constexpr int kOverlayOffset = 10;
constexpr int kSpriteSize = 50;
const Ogre::ColourValue kGrey(102 / 255.0f, 102 / 255.0f, 102 / 255.0f);
const Ogre::ColourValue kAmber(1.0f, 204 / 255.0f, 0.0f);
// Before a world brings its sky the view shows a dark slate, so an empty scene is told apart
// from a view that was never rendered.
const Ogre::ColourValue kViewBackground(kViewBackgroundRgb[0] / 255.0f, kViewBackgroundRgb[1] / 255.0f,
                                        kViewBackgroundRgb[2] / 255.0f);

}  // namespace

Scene::Scene(orv::world::Engine& engine) : engine_(engine), frameTimer_(std::make_unique<Ogre::Timer>()) {}

Scene::~Scene() = default;

void Scene::SetupScene(orv::world::MeshTable& meshes, std::int64_t viewDistance) {
    Ogre::SceneManager* scene = engine_.scene();

    // Light 0 lights the terrain from above like the sun: a directional light.
    light_ = scene->createLight("Light0");
    light_->setType(Ogre::Light::LT_DIRECTIONAL);
    light_->setDiffuseColour(kGrey);
    light_->setSpecularColour(kGrey);
    // A directional light ignores its node's position; only the direction set next decides how the
    // scene is lit.
    Ogre::SceneNode* lightNode = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(500, 500, 500));
    lightNode->attachObject(light_);
    // TS_WORLD takes the direction in world axes, so it holds whatever the node's parent does.
    lightNode->setDirection(Ogre::Vector3(0.55f, -0.75f, -0.75f).normalisedCopy(), Ogre::Node::TS_WORLD);
    scene->setAmbientLight(kGrey);

    for (const StartupMesh& entry : kStartupMeshes) {
        try {
            Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(
                std::string(entry.file), Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
            if (entry.tangents) {
                unsigned short source = 0, index = 0;
                // This is true when the mesh already has tangents, and then they are kept;
                // otherwise they are built into the suggested source and index.
                if (!mesh->suggestTangentVectorBuildParams(Ogre::VES_TANGENT, source, index)) {
                    mesh->buildTangentVectors(Ogre::VES_TANGENT, source, index);
                }
            }
            // Edge lists are what stencil shadow volumes are extruded from.
            if (entry.shadowVolume) mesh->buildEdgeList();
            // The table holds the raw mesh. The mesh manager keeps its own reference, so the mesh
            // outlives the local MeshPtr.
            meshes.set(entry.slot, reinterpret_cast<orv::world::MeshHandle*>(mesh.get()));
        } catch (const Ogre::Exception&) {
            // A mesh that cannot be loaded leaves its slot empty.
        }
    }

    terrainOptions_ = orv::world::CreateTerrainOptions(light_, viewDistance);

    // A camera from the start, so the view shows the empty scene until a world brings its own.
    camera_ = scene->createCamera("Camera0");
    camera_->setNearClipDistance(0.1f);
    // The far clip is the view distance: anything more than viewDistance units from the camera is
    // cut.
    camera_->setFarClipDistance(static_cast<float>(viewDistance));
    camera_->setAutoAspectRatio(true);
    cameraNode_ = scene->getRootSceneNode()->createChildSceneNode();
    cameraNode_->attachObject(camera_);
    Ogre::Viewport* viewport = engine_.window()->addViewport(camera_);
    viewport->setBackgroundColour(kViewBackground);
    // With the shader generator's scheme, every material that has no technique for it goes through
    // ShaderResolver.
    viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
}

Ogre::SceneNode* Scene::CreateCursorNode() {
    cursorNode_ = engine_.scene()->getRootSceneNode()->createChildSceneNode("CursorNode", Ogre::Vector3::ZERO);
    return cursorNode_;
}

bool Scene::CreateFrameRateFont() {
    try {
        auto& groups = Ogre::ResourceGroupManager::getSingleton();
        // The font group and its location are added only once, so a second call does not register
        // the folder again.
        if (!groups.resourceGroupExists(kFontGroup)) {
            groups.addResourceLocation(kFontFolder, "FileSystem", kFontGroup);
            groups.initialiseResourceGroup(kFontGroup);
        }
        Ogre::FontPtr font = Ogre::FontManager::getSingleton().create(kFontName, kFontGroup);
        font->setType(Ogre::FT_TRUETYPE);
        font->setSource(kFontFile);
        font->setTrueTypeSize(kFontSize);
        font->setTrueTypeResolution(96);
        font->load();
        frameRateText_->setFontName(kFontName, kFontGroup);
        return true;
    } catch (const Ogre::Exception& e) {
        Ogre::LogManager::getSingleton().logError(e.getFullDescription());
        return false;
    }
}

bool Scene::CreateFrameRateOverlay() {
    try {
        auto& overlays = Ogre::OverlayManager::getSingleton();
        overlay_ = overlays.create("FrameRate");
        auto* panel = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", "FrameRatePanel"));
        panel->setMetricsMode(Ogre::GMM_PIXELS);
        panel->setPosition(kOverlayOffset, kOverlayOffset);
        panel->setDimensions(kSpriteSize, kSpriteSize);  // no material: only the digits are drawn
        frameRateText_ = static_cast<Ogre::TextAreaOverlayElement*>(
            overlays.createOverlayElement("TextArea", "FrameRateText"));
        frameRateText_->setMetricsMode(Ogre::GMM_PIXELS);
        // Pixel positions are relative to the panel, so the digits start at the panel's corner, 10
        // pixels from the view's top left.
        frameRateText_->setPosition(0, 0);
        frameRateText_->setDimensions(kSpriteSize, kSpriteSize);
        frameRateText_->setCharHeight(kFontSize);
        frameRateText_->setColour(kAmber);
        panel->addChild(frameRateText_);
        overlay_->add2D(panel);
        // The overlay stays hidden until RenderFrame is asked to show the frame rate.
        overlay_->hide();
        return true;
    } catch (const Ogre::Exception& e) {
        Ogre::LogManager::getSingleton().logError(e.getFullDescription());
        return false;
    }
}

void Scene::RenderFrame(std::int64_t& frameMillis, bool showFrameRate) {
    // Without an overlay, because its creation failed or never ran, frames still render, just with
    // no frame rate.
    if (overlay_) {
        if (showFrameRate) {
            const float fps = engine_.window()->getStatistics().lastFPS;
            // The rate is rounded to whole frames: 59.6 fps shows as 60.
            frameRateText_->setCaption(std::to_string(std::lround(fps)));
            overlay_->show();
        } else {
            overlay_->hide();
        }
    }
    // OGRE takes seconds: 16 ms in becomes 0.016.
    engine_.root()->renderOneFrame(static_cast<float>(frameMillis) / 1000.0f);
    // The timer is read after rendering and then reset. The next value covers the time from here
    // to the end of the next render, including the caller's work between frames. The first frame
    // measures from construction.
    frameMillis = static_cast<std::int64_t>(frameTimer_->getMilliseconds());
    frameTimer_->reset();
}

std::string Scene::overlayText() const {
    // The text is empty when there is no overlay or it is hidden, as after RenderFrame with
    // showFrameRate false.
    if (!overlay_ || !overlay_->isVisible()) return {};
    return frameRateText_->getCaption().asUTF8();
}

}  // namespace orv::app
