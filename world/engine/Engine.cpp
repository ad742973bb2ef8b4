/*
 * Brings up OGRE and Bullet in stages that the caller drives. Start makes a private log manager,
 * Root, the plugins, the render system and the physics world; StartOverlay, CreateWindow, the
 * resource-folder calls and StartShaders build on it. StartShaders attaches the shader generator
 * to the scene that CreateWindow made, and it parses every location registered before it. The
 * destructor tears things down in a fixed order: the material listener, the overlay, the shader
 * generator, Root, physics and then the log listener.
 */
#include "world/engine/Engine.h"

#include "world/core/DataFolder.h"
#include "world/engine/OgreFolders.h"
#include "world/engine/PhysicsWorld.h"

#include <Ogre.h>
#include <Overlay/OgreOverlaySystem.h>
#include <RTShaderSystem/OgreRTShaderSystem.h>

namespace orv::world {
namespace {

// The shader and terrain media; the shadow volumes go to OGRE's internal group, where stencil
// shadows look their extrusion programs up.
constexpr const char* kEngineGroup = "OrvandelEngine";
// Each entry is appended to kOgreMediaFolder, which ends in a slash, so each names a subfolder of
// OGRE's installed media.
constexpr const char* kEngineMedia[] = {"RTShaderLib/GLSL", "RTShaderLib/materials", "Terrain"};
constexpr const char* kShadowVolumeMedia = "ShadowVolume";
// Appended to kOgrePluginFolder and loaded in this order by Start; the render system must be among
// them for kRenderSystem to be found.
constexpr const char* kPlugins[] = {"RenderSystem_GL3Plus", "Codec_STBI"};
constexpr const char* kRenderSystem = "OpenGL 3+ Rendering Subsystem";

// An empty group puts the location in OGRE's default resource group.
std::string GroupOrDefault(const std::string& group) { return group.empty() ? Ogre::RGN_DEFAULT : group; }

}  // namespace

// Materials written for the fixed-function pipeline get a shader-based technique on demand.
class Engine::ShaderResolver : public Ogre::MaterialManager::Listener {
public:
    // MaterialManager calls this when a material has no technique for the active scheme; only the
    // shader generator's scheme is handled, and nullptr leaves OGRE to its usual choice.
    Ogre::Technique* handleSchemeNotFound(unsigned short, const Ogre::String& schemeName,
                                          Ogre::Material* original, unsigned short,
                                          const Ogre::Renderable*) override {
        using Ogre::RTShader::ShaderGenerator;
        if (schemeName != ShaderGenerator::DEFAULT_SCHEME_NAME) return nullptr;
        auto& generator = ShaderGenerator::getSingleton();
        // Builds the new technique from the material's default-scheme techniques; when that fails,
        // OGRE gets nullptr.
        if (!generator.createShaderBasedTechnique(*original, Ogre::MaterialManager::DEFAULT_SCHEME_NAME, schemeName))
            return nullptr;
        // Generates the programs for the new technique so that the technique returned below is
        // ready to render.
        generator.validateMaterial(schemeName, original->getName(), original->getGroup());
        // Finds the technique by its scheme name instead of assuming its position in the list.
        for (Ogre::Technique* technique : original->getTechniques())
            if (technique->getSchemeName() == schemeName) return technique;
        return nullptr;
    }
};

Engine::Engine() = default;

Engine::~Engine() {
    // The listener is removed first, so the material manager never calls into resolver_, which is
    // freed only after this body.
    if (resolver_) Ogre::MaterialManager::getSingleton().removeListener(resolver_.get());
    if (scene_ && overlay_) scene_->removeRenderQueueListener(overlay_);
    delete overlay_;
    if (shaderGenerator_) {
        // shaderGenerator_ is set only after initialize succeeded, so destroy runs only for a
        // generator this engine started.
        if (scene_) Ogre::RTShader::ShaderGenerator::getSingleton().removeSceneManager(scene_);
        Ogre::RTShader::ShaderGenerator::destroy();
    }
    // Root goes before the physics world; the log listener is removed last, so it still hears the
    // shutdown lines, and log_ itself dies after this body as the first declared member.
    delete root_;
    physics_.reset();
    if (log_ && logListener_) log_->getDefaultLog()->removeListener(logListener_);
}

bool Engine::Start(const EngineSetup& setup, std::string* error) {
    try {
        // A log manager of our own before Root keeps OGRE from writing a log into the working
        // folder.
        log_ = std::make_unique<Ogre::LogManager>();
        const bool keepLog = !setup.logFile.empty();
        // An empty logFile gives an unnamed log with file output suppressed; the log is made the
        // default, so Root and the plugins write to it and to the listener from the first line.
        Ogre::Log* log = log_->createLog(keepLog ? setup.logFile : "", true, false, !keepLog);
        if (setup.logListener) {
            logListener_ = setup.logListener;
            log->addListener(logListener_);
        }
        // Empty plugin, config and log names, so Root reads no configuration files and uses the
        // log manager above.
        root_ = new Ogre::Root("", "", "");
        for (const char* plugin : kPlugins) root_->loadPlugin(std::string(kOgrePluginFolder) + plugin);
        Ogre::RenderSystem* system = root_->getRenderSystemByName(kRenderSystem);
        if (!system) {
            if (error) *error = "no GL3Plus render system";
            return false;
        }
        root_->setRenderSystem(system);
        // No automatic window; CreateWindow makes it.
        root_->initialise(false);
        // Made only after the render system is set, so physics() stays null when Start fails.
        physics_ = std::make_unique<PhysicsWorld>();
        return true;
    } catch (const Ogre::Exception& e) {
        // On failure, root_ may already exist; the destructor still deletes it.
        if (error) *error = e.getFullDescription();
        return false;
    }
}

bool Engine::StartOverlay() {
    try {
        // Must come before CreateWindow, which hooks the overlay into the scene only when overlay_
        // is set.
        overlay_ = new Ogre::OverlaySystem();
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

bool Engine::AddResourceFolder(const std::string& folder, const std::string& group) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path return false instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) return false;
    try {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", GroupOrDefault(group));
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

std::optional<std::string> Engine::AddDataFolders(const std::filesystem::path& dataFolder, const std::string& group) {
    // Stops at the first folder that fails; the folders added before it stay registered.
    for (const char* below : data::folder::Resources) {
        const std::string folder = (dataFolder / below).string();
        if (!AddResourceFolder(folder, group)) return folder;
    }
    return std::nullopt;
}

bool Engine::CreateWindow(const std::string& name, int width, int height,
                          const std::map<std::string, std::string>& options, std::string* error) {
    try {
        window_ = root_->createRenderWindow(name, static_cast<unsigned>(width), static_cast<unsigned>(height), false,
                                            &options);
        // The scene manager is made together with the window, so scene() is null until
        // CreateWindow succeeds.
        scene_ = root_->createSceneManager();
        if (overlay_) scene_->addRenderQueueListener(overlay_);
        return true;
    } catch (const Ogre::Exception& e) {
        if (error) *error = e.getFullDescription();
        return false;
    }
}

bool Engine::StartShaders(std::string* error) {
    try {
        auto& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(std::string(kOgreMediaFolder) + kShadowVolumeMedia, "FileSystem", Ogre::RGN_INTERNAL);
        for (const char* media : kEngineMedia)
            groups.addResourceLocation(std::string(kOgreMediaFolder) + media, "FileSystem", kEngineGroup);
        if (!Ogre::RTShader::ShaderGenerator::initialize()) {
            if (error) *error = "the shader generator cannot start";
            return false;
        }
        shaderGenerator_ = true;
        // Uses the scene from CreateWindow.
        Ogre::RTShader::ShaderGenerator::getSingleton().addSceneManager(scene_);
        resolver_ = std::make_unique<ShaderResolver>();
        Ogre::MaterialManager::getSingleton().addListener(resolver_.get());
        // Parses the scripts of every group, the caller's Data locations among them, which is why
        // those must be added before this call.
        groups.initialiseAllResourceGroups();
        return true;
    } catch (const Ogre::Exception& e) {
        if (error) *error = e.getFullDescription();
        return false;
    }
}

btDiscreteDynamicsWorld* Engine::physics() const { return physics_ ? &physics_->world() : nullptr; }

}  // namespace orv::world
