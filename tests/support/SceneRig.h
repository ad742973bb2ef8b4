#pragma once

// A real OGRE (GL3Plus, hidden window on the private X server) and Bullet world for the
// terrain tests and the benchmark: what the editor's shell builds at start, minus the UI.

#include <OgreImage.h>
#include <OgrePrerequisites.h>

#include "world/core/MeshTable.h"

#include <filesystem>
#include <memory>

class btDiscreteDynamicsWorld;

namespace orv::test {

class SceneRig {
public:
    SceneRig();
    ~SceneRig();
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    Ogre::Root& root();
    Ogre::SceneManager* scene();
    Ogre::RenderWindow* window();
    btDiscreteDynamicsWorld* physics();
    Ogre::Light* light();
    // A folder with "heightmap.png", the layer textures and small tree meshes, made by the rig.
    const std::filesystem::path& assets() const;

    // Renders one frame so that shaders and background terrain work are exercised.
    void RenderOneFrame();

    // Renders what the camera sees into an off-screen square of this many pixels.
    Ogre::Image Snapshot(Ogre::Camera* camera, unsigned size = 64);
    // The colour the snapshot shows where nothing is drawn.
    static Ogre::ColourValue Background();
    // The height the rig's "heightmap.png" gives pixel (px, py): 8-bit grey read as grey / 255.
    static float HeightMapHeight(int px, int py);

    // Fills the slots of the editor's meshes with small boxes, each a bit taller than the last.
    void FillMeshTable(orv::world::MeshTable& meshes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One rig per test program, made on first use and torn down before the display goes.
SceneRig& Rig();

}  // namespace orv::test
