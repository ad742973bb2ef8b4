#pragma once

// The 3D engine: OGRE with the GL3Plus render system and the runtime shader system, rendering
// into a window of ours (the native 3D view widget). Owns Root and the overlay system.

#include <map>
#include <memory>
#include <string>

namespace Ogre {
class Root;
class RenderWindow;
class SceneManager;
class OverlaySystem;
class LogManager;
}  // namespace Ogre

namespace orv::app {

class RenderEngine {
public:
    RenderEngine();
    ~RenderEngine();  // shuts OGRE down in the order it needs
    RenderEngine(const RenderEngine&) = delete;
    RenderEngine& operator=(const RenderEngine&) = delete;

    // Root, plugins and render system, no window yet. False with a reason when it fails.
    bool Initialise(std::string* error);
    bool InitialiseOverlay();

    // A file-system resource location; false when the folder is not there or OGRE refuses it.
    bool AddResourceFolder(const std::string& folder);

    // The render window inside the native window `parentHandle`, with its scene manager.
    // extraOptions: further creation parameters (anti-aliasing).
    bool CreateRenderWindow(unsigned long parentHandle, int width, int height,
                            const std::map<std::string, std::string>& extraOptions, std::string* error);

    // Parses every script of the registered locations and sets up the shader generator.
    bool InitialiseResources(std::string* error);

    Ogre::Root* root() const { return root_; }
    Ogre::RenderWindow* window() const { return window_; }
    Ogre::SceneManager* scene() const { return scene_; }

private:
    class ShaderResolver;
    std::unique_ptr<Ogre::LogManager> log_;
    Ogre::Root* root_ = nullptr;
    Ogre::OverlaySystem* overlay_ = nullptr;
    Ogre::RenderWindow* window_ = nullptr;
    Ogre::SceneManager* scene_ = nullptr;
    std::unique_ptr<ShaderResolver> resolver_;
    bool shaderGenerator_ = false;
};

}  // namespace orv::app
