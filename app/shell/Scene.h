#pragma once

// The scene prepared once at start (light, ambient, the placeable meshes, terrain options, a
// camera) and the rendering of one frame with the frame-rate overlay.

#include <cstdint>
#include <memory>
#include <string>

namespace Ogre {
class Camera;
class Overlay;
class SceneManager;
class SceneNode;
class TerrainGlobalOptions;
class TextAreaOverlayElement;
class Timer;
class Light;
}  // namespace Ogre

namespace orv::world {
class Engine;
class MeshTable;
}  // namespace orv::world

namespace orv::app {

// The colour of the empty view, RGB.
inline constexpr int kViewBackgroundRgb[3] = {40, 48, 64};

class Scene {
public:
    explicit Scene(orv::world::Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void SetupScene(orv::world::MeshTable& meshes, std::int64_t viewDistance);

    // The overlay's font (TrueType Liberation Sans standing in for "Arial" 30) and its panel.
    bool CreateFrameRateFont();
    bool CreateFrameRateOverlay();

    // Renders and presents one frame; frameMillis goes in as the time since the last frame and
    // comes back as the milliseconds measured since the previous render.
    void RenderFrame(std::int64_t& frameMillis, bool showFrameRate);

    Ogre::Camera* camera() const { return camera_; }
    Ogre::SceneNode* cameraNode() const { return cameraNode_; }
    Ogre::SceneNode* cursorNode() const { return cursorNode_; }
    Ogre::Light* light() const { return light_; }

    // The digits the overlay shows now (empty while it is hidden).
    std::string overlayText() const;

    Ogre::SceneNode* CreateCursorNode();

private:
    orv::world::Engine& engine_;
    Ogre::Light* light_ = nullptr;
    Ogre::Camera* camera_ = nullptr;
    Ogre::SceneNode* cameraNode_ = nullptr;
    Ogre::SceneNode* cursorNode_ = nullptr;
    Ogre::Overlay* overlay_ = nullptr;
    Ogre::TextAreaOverlayElement* frameRateText_ = nullptr;
    std::unique_ptr<Ogre::Timer> frameTimer_;
    std::unique_ptr<Ogre::TerrainGlobalOptions> terrainOptions_;  // kept until every terrain is gone
};

}  // namespace orv::app
