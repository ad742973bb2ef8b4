/*
 * Starts an engine with a hidden window and shaders, writes a small folder of generated textures
 * and a heightmap, and sets up a light, a camera and terrain options. The tests then reach the
 * scene, physics and window through SceneRig's accessors. Snapshot renders a camera into a
 * throwaway texture, and FillMeshTable maps each known mesh id to a generated box. Rig() makes one
 * shared rig on its first call, and a global test environment destroys it at the end.
 */
#include "support/SceneRig.h"

#include "support/TempDir.h"

#include <Ogre.h>
#include <OgreRTShaderSystem.h>

#include "world/core/DataFolder.h"
#include "world/core/ObjectKind.h"
#include "world/core/WorldConstants.h"
#include "world/engine/Engine.h"
#include "world/ogre/TerrainOptions.h"

#include <Terrain/OgreTerrain.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace orv::test {
namespace {

// Gentle relief so heights differ across the tile.
unsigned char HeightMapGrey(int px, int py) {
    // The product of sin and cos lies in -1..1, so grey stays within 20..180; pixel (0, 0) gives
    // 100.
    return static_cast<unsigned char>(100 + 80 * std::sin(px / 40.0) * std::cos(py / 55.0));
}

void SaveGreyImage(const std::filesystem::path& file, int size, const std::vector<unsigned char>& pixels) {
    Ogre::Image image;
    // The image only wraps the vector's pixels, so it is saved while the vector is still alive.
    image.loadDynamicImage(const_cast<unsigned char*>(pixels.data()), size, size, 1, Ogre::PF_L8);
    image.save(file.string());
}

// An 8 x 8 image of one opaque colour, enough for a layer texture or a flat normal map.
void SaveColourImage(const std::filesystem::path& file, unsigned char r, unsigned char g, unsigned char b) {
    const int size = 8;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < size * size; ++i) {
        pixels.push_back(r);
        pixels.push_back(g);
        pixels.push_back(b);
        pixels.push_back(255);
    }
    Ogre::Image image;
    image.loadDynamicImage(pixels.data(), size, size, 1, Ogre::PF_BYTE_RGBA);
    image.save(file.string());
}

// A small box mesh standing on its origin, one per tree part.
void MakeBoxMesh(Ogre::SceneManager* scene, const std::string& name, float halfWidth, float height) {
    const char* const material = "rigPart";
    // The unlit material is created with the first box and reused by every later one.
    if (!Ogre::MaterialManager::getSingleton().resourceExists(material, Ogre::RGN_DEFAULT)) {
        Ogre::MaterialPtr white = Ogre::MaterialManager::getSingleton().create(material, Ogre::RGN_DEFAULT);
        white->getTechnique(0)->getPass(0)->setLightingEnabled(false);
    }
    Ogre::ManualObject* object = scene->createManualObject();
    object->begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST, Ogre::RGN_DEFAULT);
    const float w = halfWidth;
    // The bottom four corners lie at y = 0 and the top four at y = height, so the box stands on
    // its origin.
    const Ogre::Vector3 corners[8] = {{-w, 0, -w}, {w, 0, -w}, {w, 0, w}, {-w, 0, w},
                                      {-w, height, -w}, {w, height, -w}, {w, height, w}, {-w, height, w}};
    for (const auto& corner : corners) {
        object->position(corner);
        object->normal(corner.normalisedCopy());
        object->textureCoord(0, 0);
    }
    // Six faces of two triangles each: 12 triangles over the 8 shared corners.
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    for (const auto& face : faces) object->triangle(face[0], face[1], face[2]);
    object->end();
    // The geometry lives on as a mesh under `name`, so the manual object can be destroyed.
    object->convertToMesh(name);
    scene->destroyManualObject(object);
}

// The rig cannot work without its engine: a failure to start ends the test program's set-up.
void Check(bool ok, const std::string& error) {
    // Throwing here stops the constructor, so no half-started rig is ever handed out.
    if (!ok) throw std::runtime_error("the rig's engine did not start: " + error);
}

}  // namespace

// Members are destroyed in reverse order: the terrain options go before the engine, and the asset
// folder is removed last.
struct SceneRig::Impl {
    TempDir folder;
    world::Engine engine;
    Ogre::Light* light = nullptr;
    std::unique_ptr<Ogre::TerrainGlobalOptions> terrainOptions;

    Impl() {
        std::string error;
        Check(engine.Start({}, &error), error);
        Check(engine.CreateWindow("rig", 160, 120, {{"hidden", "true"}, {"vsync", "false"}}, &error), error);
        // The files are written before their folder is added as a resource folder, so they are
        // there when it is added.
        MakeAssets();
        // This call gives no error text, so the folder's path is the message.
        Check(engine.AddResourceFolder(folder.path().string()), folder.path().string());
        Check(engine.StartShaders(&error), error);

        Ogre::SceneManager* scene = engine.scene();
        scene->setAmbientLight(Ogre::ColourValue(0.4f, 0.4f, 0.4f));
        light = scene->createLight();
        light->setType(Ogre::Light::LT_DIRECTIONAL);
        Ogre::SceneNode* lightNode = scene->getRootSceneNode()->createChildSceneNode();
        lightNode->attachObject(light);
        lightNode->setDirection(Ogre::Vector3(0.55f, -0.75f, -0.75f).normalisedCopy(), Ogre::Node::TS_WORLD);

        Ogre::Camera* camera = scene->createCamera("rig");
        camera->setNearClipDistance(1);
        Ogre::SceneNode* cameraNode = scene->getRootSceneNode()->createChildSceneNode();
        cameraNode->attachObject(camera);
        Ogre::Viewport* viewport = engine.window()->addViewport(camera);
        // The viewport uses the shader generator's scheme, so materials draw through generated
        // shaders.
        viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);

        terrainOptions = orv::world::CreateTerrainOptions(light, 512);
    }

    void MakeAssets() {
        // One pixel per terrain point, with row y starting at offset y * size.
        const int size = orv::world::TerrainPointsPerSide;
        std::vector<unsigned char> heights(size * size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) heights[y * size + x] = HeightMapGrey(x, y);
        namespace texture = orv::world::data::texture;
        SaveGreyImage(folder / texture::HeightMap, size, heights);
        SaveColourImage(folder / texture::Grass, 60, 140, 40);
        // 128, 128, 255 is the usual flat normal, pointing straight out of the surface.
        SaveColourImage(folder / texture::GrassNormal, 128, 128, 255);
        SaveColourImage(folder / texture::Cobbles, 120, 120, 120);
        SaveColourImage(folder / texture::CobblesNormal, 128, 128, 255);
        SaveColourImage(folder / texture::Placeholder, 115, 92, 64);
        SaveColourImage(folder / texture::PlaceholderNormal, 128, 128, 255);
        SaveColourImage(folder / texture::Clouds, 200, 200, 230);
    }
};

SceneRig::SceneRig() : impl_(std::make_unique<Impl>()) {}
SceneRig::~SceneRig() = default;

Ogre::Root& SceneRig::root() { return *impl_->engine.root(); }
Ogre::SceneManager* SceneRig::scene() { return impl_->engine.scene(); }
Ogre::RenderWindow* SceneRig::window() { return impl_->engine.window(); }
btDiscreteDynamicsWorld* SceneRig::physics() { return impl_->engine.physics(); }
Ogre::Light* SceneRig::light() { return impl_->light; }
const std::filesystem::path& SceneRig::assets() const { return impl_->folder.path(); }

void SceneRig::RenderOneFrame() { impl_->engine.root()->renderOneFrame(); }

// Snapshot clears to this colour, so tests can tell which pixels are empty.
Ogre::ColourValue SceneRig::Background() { return Ogre::ColourValue(0, 0, 0.5f, 1); }

// Uses the same formula as the saved heightmap, so tests can predict heights; (0, 0) gives 100 /
// 255.
float SceneRig::HeightMapHeight(int px, int py) { return static_cast<float>(HeightMapGrey(px, py)) / 255.0f; }

Ogre::Image SceneRig::Snapshot(Ogre::Camera* camera, unsigned size) {
    // Each snapshot's texture gets a new name from this counter.
    static unsigned counter = 0;
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "rigSnapshot" + std::to_string(++counter), Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D, size, size, 0,
        Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    Ogre::Viewport* viewport = target->addViewport(camera);
    viewport->setBackgroundColour(Background());
    viewport->setOverlaysEnabled(false);
    viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
    // The aspect ratio is set to 1 for the square target and restored after the render, so the
    // camera's own viewport is left as it was.
    const Ogre::Real aspect = camera->getAspectRatio();
    camera->setAspectRatio(1);
    target->update();
    camera->setAspectRatio(aspect);
    Ogre::Image image(Ogre::PF_BYTE_RGBA, size, size);
    target->copyContentsToMemory(image.getPixelBox(), image.getPixelBox());
    // The image has its own pixel buffer, so the texture can go before the image is returned.
    Ogre::TextureManager::getSingleton().remove(texture);
    return image;
}

void SceneRig::FillMeshTable(orv::world::MeshTable& meshes) {
    // Each known mesh is 0.5 taller than the one before: 1, 1.5, 2 and so on.
    float height = 1;
    for (const orv::world::KnownMesh& known : orv::world::KnownMeshes) {
        const int64_t id = known.meshId;
        const std::string name = "rigPart" + std::to_string(id);
        auto& manager = Ogre::MeshManager::getSingleton();
        // Meshes made on an earlier call are reused, not rebuilt.
        if (!manager.resourceExists(name, Ogre::RGN_DEFAULT)) MakeBoxMesh(impl_->engine.scene(), name, 0.5f, height);
        Ogre::MeshPtr mesh = manager.getByName(name, Ogre::RGN_DEFAULT);
        // The table holds the Ogre mesh as an opaque MeshHandle pointer; it points at the mesh
        // that the MeshManager keeps.
        meshes.set(id, reinterpret_cast<orv::world::MeshHandle*>(mesh.get()));
        height += 0.5f;
    }
}

namespace {
// Null until the first call to Rig().
std::unique_ptr<SceneRig> gRig;

class RigTeardown : public testing::Environment {
public:
    // gtest tears environments down in reverse order of registration, so the rig goes before the
    // environments registered ahead of this one.
    void TearDown() override { gRig.reset(); }
};
const auto* const gTeardown = testing::AddGlobalTestEnvironment(new RigTeardown);
}  // namespace

SceneRig& Rig() {
    // Made on first use, so a test program that never calls Rig() starts no engine.
    if (!gRig) gRig = std::make_unique<SceneRig>();
    return *gRig;
}

}  // namespace orv::test
