#pragma once

// The ring of the chosen terrain tool drawn into the scene: a band on the ground, redrawn as
// the pointer moves. It belongs to no tile and no record, so it is never saved; it answers no
// scene query, so no pick ever finds it.

#include <OgrePrerequisites.h>

#include "editing/core/BrushOutline.h"

namespace orv::editing {

// Colour of the ring, red, green and blue from 0 to 255: a colour the terrain textures and
// the sky do not have.
inline constexpr unsigned char kBrushRingColour[3] = {255, 0, 255};

class BrushRing {
public:
    explicit BrushRing(Ogre::SceneManager* scene);
    ~BrushRing();
    BrushRing(const BrushRing&) = delete;
    BrushRing& operator=(const BrushRing&) = delete;

    // The outline raised by `lift` world units above the ground it was sampled on. The band
    // leans outward: its outer edge stands higher by another two lifts, so that seen along the
    // ground from afar, where its width shrinks to nothing, it is still that tall.
    void Show(const BrushOutline& outline, float lift);
    void Hide();
    bool Visible() const;
    // Where the ring was last drawn, in world space.
    Ogre::AxisAlignedBox Bounds() const;

    // Half the band's width in world units at a point, for a band that looks about as wide at
    // any distance; devicePixelRatio keeps it as wide in logical pixels at every scale.
    static float HalfWidthAt(const Ogre::Camera& camera, double x, double y, double z, double devicePixelRatio);

private:
    Ogre::SceneManager* scene_;
    Ogre::ManualObject* object_;
    Ogre::SceneNode* node_;
};

}  // namespace orv::editing
