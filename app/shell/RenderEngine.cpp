/*
 * Wraps OGRE's start-up and shutdown for a render window inside a native widget. Initialise comes
 * first, then InitialiseOverlay, CreateRenderWindow and InitialiseResources. The overlay must
 * exist before the window's scene manager is made, or it is not hooked into the scene. The shader
 * generator needs that scene manager. Folders from AddResourceFolder are parsed by
 * InitialiseResources. ShaderResolver, registered with the material manager, builds shader
 * techniques for materials that have none for the scheme a viewport asks for.
 */
#include "app/shell/RenderEngine.h"

#include "world/ogre/OgreFolders.h"

#include <OGRE/Ogre.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>
#include <OGRE/RTShaderSystem/OgreRTShaderSystem.h>

#include <cstdlib>
#include <filesystem>

namespace orv::app {
namespace {

constexpr const char* kEngineGroup = "OrvandelEngine";

}  // namespace

// Materials written for the fixed-function pipeline get a shader-based technique on demand.
class RenderEngine::ShaderResolver : public Ogre::MaterialManager::Listener {
public:
    // OGRE calls this when a material has no technique for the requested scheme; returning null
    // declines the request.
    Ogre::Technique* handleSchemeNotFound(unsigned short, const Ogre::String& schemeName,
                                          Ogre::Material* original, unsigned short,
                                          const Ogre::Renderable*) override {
        if (schemeName != Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME) return nullptr;
        auto& generator = Ogre::RTShader::ShaderGenerator::getSingleton();
        // The new technique is derived from the material's default-scheme technique and tagged
        // with the shader scheme. validateMaterial then generates its programs, and the loop finds
        // the technique by that tag.
        if (!generator.createShaderBasedTechnique(*original, Ogre::MaterialManager::DEFAULT_SCHEME_NAME,
                                                  schemeName)) {
            return nullptr;
        }
        generator.validateMaterial(schemeName, original->getName(), original->getGroup());
        for (Ogre::Technique* technique : original->getTechniques()) {
            if (technique->getSchemeName() == schemeName) return technique;
        }
        return nullptr;
    }
};

RenderEngine::RenderEngine() = default;

RenderEngine::~RenderEngine() {
    // Teardown undoes start-up in reverse. Listeners come off before the objects they point at go.
    // The generator is destroyed only if it started. Root is deleted last here; log_ and resolver_
    // are released after this body, so the log manager outlives Root.
    if (resolver_) Ogre::MaterialManager::getSingleton().removeListener(resolver_.get());
    if (scene_ && overlay_) scene_->removeRenderQueueListener(overlay_);
    delete overlay_;
    if (shaderGenerator_) Ogre::RTShader::ShaderGenerator::destroy();
    delete root_;
}

bool RenderEngine::Initialise(std::string* error) {
    try {
        // A log manager of our own before Root keeps OGRE from writing a log into Bin/.
        log_ = std::make_unique<Ogre::LogManager>();
        // ORV_OGRE_LOG=<file> keeps OGRE's own log for diagnosing a machine's set-up.
        const char* logFile = std::getenv("ORV_OGRE_LOG");
        const bool keepLog = logFile && *logFile;
        // Without ORV_OGRE_LOG, file output of the default log is suppressed; with it, OGRE's
        // messages go to that file.
        log_->createLog(keepLog ? logFile : "", true, false, !keepLog);
        root_ = new Ogre::Root("", "", "");
        // The render system and the image codec are loaded by hand from the plugin folder.
        root_->loadPlugin(std::string(world::kOgrePluginFolder) + "RenderSystem_GL3Plus");
        root_->loadPlugin(std::string(world::kOgrePluginFolder) + "Codec_STBI");
        Ogre::RenderSystem* system = root_->getRenderSystemByName("OpenGL 3+ Rendering Subsystem");
        if (!system) {
            if (error) *error = "no GL3Plus render system";
            return false;
        }
        root_->setRenderSystem(system);
        // False: no window is made automatically; CreateRenderWindow makes one inside the native
        // view.
        root_->initialise(false);
        return true;
    } catch (const Ogre::Exception& e) {
        if (error) *error = e.getFullDescription();
        return false;
    }
}

bool RenderEngine::InitialiseOverlay() {
    try {
        overlay_ = new Ogre::OverlaySystem();
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

bool RenderEngine::AddResourceFolder(const std::string& folder) {
    std::error_code ec;
    // A missing folder is refused before OGRE sees it; a failing file-system check reports through
    // ec and also gives false, with no exception.
    if (!std::filesystem::is_directory(folder, ec)) return false;
    try {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
            folder, "FileSystem", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

bool RenderEngine::CreateRenderWindow(unsigned long parentHandle, int width, int height,
                                      const std::map<std::string, std::string>& extraOptions, std::string* error) {
    try {
        Ogre::NameValuePairList options(extraOptions.begin(), extraOptions.end());
        // These two keys are set after the copy, so they override entries of the same name in
        // extraOptions.
        options["parentWindowHandle"] = std::to_string(parentHandle);
        options["vsync"] = "true";
        window_ = root_->createRenderWindow("Orvandel3D", static_cast<unsigned>(width),
                                            static_cast<unsigned>(height), false, &options);
        scene_ = root_->createSceneManager();
        if (overlay_) scene_->addRenderQueueListener(overlay_);
        return true;
    } catch (const Ogre::Exception& e) {
        if (error) *error = e.getFullDescription();
        return false;
    }
}

bool RenderEngine::InitialiseResources(std::string* error) {
    try {
        auto& groups = Ogre::ResourceGroupManager::getSingleton();
        // Stencil shadows look their extrusion programs up in OGRE's internal group only.
        groups.addResourceLocation(std::string(world::kOgreMediaFolder) + "ShadowVolume", "FileSystem", Ogre::RGN_INTERNAL);
        // The shader library and the terrain media go into the engine's own group, which
        // initialiseAllResourceGroups below also parses.
        for (const char* sub : {"RTShaderLib/GLSL", "RTShaderLib/materials", "Terrain"}) {
            groups.addResourceLocation(std::string(world::kOgreMediaFolder) + sub, "FileSystem", kEngineGroup);
        }
        if (!Ogre::RTShader::ShaderGenerator::initialize()) {
            if (error) *error = "the shader generator cannot start";
            return false;
        }
        // Set only after a successful start, so the destructor destroys the generator only when it
        // exists.
        shaderGenerator_ = true;
        auto& generator = Ogre::RTShader::ShaderGenerator::getSingleton();
        generator.addSceneManager(scene_);
        resolver_ = std::make_unique<ShaderResolver>();
        Ogre::MaterialManager::getSingleton().addListener(resolver_.get());
        // Parses the scripts of every registered location, including the folders added through
        // AddResourceFolder.
        groups.initialiseAllResourceGroups();
        return true;
    } catch (const Ogre::Exception& e) {
        if (error) *error = e.getFullDescription();
        return false;
    }
}

}  // namespace orv::app
