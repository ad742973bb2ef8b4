#include "MeshFileWriter.h"

#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreMeshSerializer.h>
#include <OGRE/OgreRoot.h>

#include <stdexcept>

namespace orv::assetgen {
namespace {
const char* const Group = "AssetGenerator";
}

struct MeshFileWriter::Engine {
    // Declared in creation order; destroyed in reverse, the log outliving the engine.
    std::unique_ptr<Ogre::LogManager> logs;
    std::unique_ptr<Ogre::Root> root;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> buffers;
    int meshCount = 0;

    Engine() {
        logs = std::make_unique<Ogre::LogManager>();
        logs->createLog("assetgen", true, false, true);  // no log file, no console noise
        root = std::make_unique<Ogre::Root>("", "", "");
        // Meshes are built in memory only: no render system, so buffers live in system memory.
        buffers = std::make_unique<Ogre::DefaultHardwareBufferManager>();
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup(Group);
        Ogre::MaterialManager::getSingleton().initialise();
    }

    ~Engine() {
        // Meshes hold buffers of the buffer manager: let the engine free them first.
        root.reset();
        buffers.reset();
    }
};

MeshFileWriter::MeshFileWriter() : engine_(std::make_unique<Engine>()) {}
MeshFileWriter::~MeshFileWriter() = default;

void MeshFileWriter::Write(const MeshData& mesh, const std::filesystem::path& file) {
    auto& materials = Ogre::MaterialManager::getSingleton();
    Ogre::ManualObject builder("assetgen");
    for (const SubMesh& sub : mesh.subMeshes) {
        // The mesh file names the material; the script defining it is written separately.
        Ogre::MaterialPtr material = materials.getByName(sub.material, Group);
        if (!material) material = materials.create(sub.material, Group);
        builder.begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        for (const Vertex& v : sub.vertices) {
            builder.position(static_cast<float>(v.position.x), static_cast<float>(v.position.y),
                             static_cast<float>(v.position.z));
            builder.normal(static_cast<float>(v.normal.x), static_cast<float>(v.normal.y),
                           static_cast<float>(v.normal.z));
            builder.textureCoord(static_cast<float>(v.u), static_cast<float>(v.v));
        }
        for (std::uint32_t i : sub.indices) builder.index(i);
        builder.end();
    }
    try {
        Ogre::MeshPtr built = builder.convertToMesh("assetgen" + std::to_string(engine_->meshCount++), Group);
        Ogre::MeshSerializer().exportMesh(built.get(), file.string());
        Ogre::MeshManager::getSingleton().remove(built);
    } catch (const Ogre::Exception& e) {
        throw std::runtime_error("cannot write " + file.string() + ": " + e.getDescription());
    }
}

}  // namespace orv::assetgen
