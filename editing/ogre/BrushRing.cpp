/*
 * Draws the brush ring as one dynamic manual object on its own child of the root scene node, using
 * an unlit material shared by name. Show turns each run of an outline into a triangle strip, with
 * inner and outer vertices alternating. The first Show creates the object's only section, and
 * later calls rewrite that section. HalfWidthAt turns the band's pixel width into world units at a
 * given point, for the caller to pass back as the lift and the outline's width.
 */
#include "editing/ogre/BrushRing.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>

namespace orv::editing {
namespace {

const char* const kRingMaterial = "orvBrushRing";
// Logical pixels from the band's middle to its edge.
constexpr double kHalfWidthPixels = 1.5;

// Looked up by name, so every ring shares one material, created the first time a ring is built.
void EnsureRingMaterial() {
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(kRingMaterial, Ogre::RGN_INTERNAL)) return;
    Ogre::MaterialPtr material = materials.create(kRingMaterial, Ogre::RGN_INTERNAL);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    // The colour comes from each vertex, set in Show.
    pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
    pass->setCullingMode(Ogre::CULL_NONE);
    // Fog is turned off so the ring keeps its colour at any distance.
    pass->setFog(true, Ogre::FOG_NONE);
    // Between its corners the ground may bulge above the band's straight edges: pulled toward
    // the camera, the band stays in front of the ground it lies on, and behind hills.
    pass->setDepthBias(4.0f, 4.0f);
}

}  // namespace

BrushRing::BrushRing(Ogre::SceneManager* scene) : scene_(scene), object_(nullptr), node_(nullptr) {
    EnsureRingMaterial();
    object_ = scene_->createManualObject();
    object_->setDynamic(true);
    object_->setCastShadows(false);
    // A query mask of zero keeps ray and scene queries from returning the ring.
    object_->setQueryFlags(0);
    // Drawn after the ground, before the overlays.
    object_->setRenderQueueGroup(Ogre::RENDER_QUEUE_MAIN + 1);
    node_ = scene_->getRootSceneNode()->createChildSceneNode();
    node_->attachObject(object_);
    // Stays hidden until the first Show with a non-empty outline.
    node_->setVisible(false);
}

BrushRing::~BrushRing() {
    // The object is detached before its node and the object itself are destroyed.
    node_->detachAllObjects();
    scene_->destroySceneNode(node_);
    scene_->destroyManualObject(object_);
}

void BrushRing::Show(const BrushOutline& outline, float lift) {
    if (outline.empty()) {
        // The object's geometry is left as it was; only the node is hidden.
        Hide();
        return;
    }
    const Ogre::ColourValue colour(kBrushRingColour[0] / 255.0f, kBrushRingColour[1] / 255.0f,
                                   kBrushRingColour[2] / 255.0f);
    // The first call creates section 0, and later calls rewrite it in place, so the object never
    // holds more than one section.
    if (object_->getSections().empty())
        object_->begin(kRingMaterial, Ogre::RenderOperation::OT_TRIANGLE_LIST, Ogre::RGN_INTERNAL);
    else
        object_->beginUpdate(0);
    Ogre::uint32 base = 0;
    for (const OutlineRun& run : outline.runs) {
        for (std::size_t k = 0; k < run.size(); ++k) {
            const OutlinePoint& p = run[k];
            // Even positions are inner vertices and odd ones outer. With a lift of 0.1, the inner
            // edge sits 0.1 above the sample and the outer edge 0.3.
            const bool outer = k % 2 == 1;
            object_->position(p.x, p.y + (outer ? 3.0f : 1.0f) * lift, p.z);
            object_->colour(colour);
        }
        // Pairs (inner, outer): two triangles between each pair and the next.
        const auto pairs = static_cast<Ogre::uint32>(run.size() / 2);
        // For each pair but the last, the quad to the next pair is built from two triangles. A run
        // of 6 vertices has 3 pairs, giving k = 0 and 1 and so 4 triangles. A trailing odd vertex
        // is written but used by no triangle.
        for (Ogre::uint32 k = 0; k + 1 < pairs; ++k) {
            const Ogre::uint32 a = base + 2 * k;
            object_->triangle(a, a + 1, a + 3);
            object_->triangle(a, a + 3, a + 2);
        }
        // Indices count across the whole section, so each run's triangles are offset by the
        // vertices of the runs before it.
        base += static_cast<Ogre::uint32>(run.size());
    }
    object_->end();
    node_->setVisible(true);
}

void BrushRing::Hide() { node_->setVisible(false); }

bool BrushRing::Visible() const { return object_->isVisible(); }

// Vertices are written in world coordinates under a node that is never moved, so the object's
// local box is also its world box.
Ogre::AxisAlignedBox BrushRing::Bounds() const { return object_->getBoundingBox(); }

float BrushRing::HalfWidthAt(const Ogre::Camera& camera, double x, double y, double z, double devicePixelRatio) {
    const Ogre::Viewport* viewport = camera.getViewport();
    // Without a viewport, or at a height below 1, one pixel is assumed, which keeps the division
    // below finite.
    const double height = viewport ? std::max(1, viewport->getActualHeight()) : 1;
    const double distance = camera.getDerivedPosition().distance(
        Ogre::Vector3(static_cast<Ogre::Real>(x), static_cast<Ogre::Real>(y), static_cast<Ogre::Real>(z)));
    // World units per device pixel at that distance.
    const double unitsPerPixel = 2.0 * distance * std::tan(camera.getFOVy().valueRadians() / 2.0) / height;
    return static_cast<float>(kHalfWidthPixels * devicePixelRatio * unitsPerPixel);
}

}  // namespace orv::editing
