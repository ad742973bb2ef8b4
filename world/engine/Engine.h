#pragma once

// OGRE and Bullet started the one way the editor, the test rig and the asset tests share: our
// own log, Root with the GL3Plus render system and the image codec, a window with its scene
// manager, the runtime shader generator with a resolver for fixed-function materials, OGRE's
// media and the Data tree as resource locations, and the physics world. Shuts everything down
// in the order OGRE needs.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Ogre {
class LogListener;
class LogManager;
class OverlaySystem;
class RenderWindow;
class Root;
class SceneManager;
}  // namespace Ogre

class btDiscreteDynamicsWorld;

namespace orv::world {

class PhysicsWorld;

struct EngineSetup {
    std::string logFile;  // where OGRE's own log goes; empty: nowhere
    Ogre::LogListener* logListener = nullptr;  // also hears every log line, from the first
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Log, Root, plugins, the render system and the physics world; no window yet. False with
    // a reason when it fails.
    bool Start(const EngineSetup& setup, std::string* error);
    // The overlay layer; it draws in every scene made after it.
    bool StartOverlay();

    // A file-system resource location in `group` (OGRE's default group when empty); false when
    // the folder is not there or OGRE refuses it.
    bool AddResourceFolder(const std::string& folder, const std::string& group = {});
    // The Data tree's resource folders below `dataFolder`, in their order. The first one that
    // could not be added, if any.
    std::optional<std::string> AddDataFolders(const std::filesystem::path& dataFolder, const std::string& group = {});

    // The render window with its scene manager. `options` are OGRE's creation parameters, such
    // as parentWindowHandle, hidden, vsync or FSAA.
    bool CreateWindow(const std::string& name, int width, int height,
                      const std::map<std::string, std::string>& options, std::string* error);

    // OGRE's shader and terrain media, the shader generator for the scene, and every script of
    // the registered locations parsed. After CreateWindow and the caller's own locations.
    bool StartShaders(std::string* error);

    Ogre::Root* root() const { return root_; }
    Ogre::RenderWindow* window() const { return window_; }
    Ogre::SceneManager* scene() const { return scene_; }
    btDiscreteDynamicsWorld* physics() const;

private:
    class ShaderResolver;
    std::unique_ptr<Ogre::LogManager> log_;
    Ogre::LogListener* logListener_ = nullptr;
    Ogre::Root* root_ = nullptr;
    Ogre::OverlaySystem* overlay_ = nullptr;
    Ogre::RenderWindow* window_ = nullptr;
    Ogre::SceneManager* scene_ = nullptr;
    std::unique_ptr<ShaderResolver> resolver_;
    bool shaderGenerator_ = false;
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace orv::world
