#pragma once

// The entity under a ray, exact to the triangle: the scene query only knows bounding boxes, so
// each candidate's mesh triangles are tested, and a ray through the gaps of a tree reaches
// what lies behind. Hidden entities (tree parts drawn by their batch) are picked too.

#include <OgrePrerequisites.h>
#include <OgreRay.h>
#include <OgreVector.h>

#include <limits>
#include <unordered_map>
#include <vector>

namespace orv::editing {

class EntityPicker {
public:
    explicit EntityPicker(Ogre::SceneManager* scene);
    ~EntityPicker();
    EntityPicker(const EntityPicker&) = delete;
    EntityPicker& operator=(const EntityPicker&) = delete;

    // The nearest entity whose triangles the ray hits before `nearerThan` (a distance along
    // the ray: the terrain that hides everything behind it), or null. Entities hanging on `skip`
    // (the cursor node) are left out.
    Ogre::Entity* Pick(const Ogre::Ray& ray, const Ogre::SceneNode* skip = nullptr,
                       Ogre::Real nearerThan = std::numeric_limits<Ogre::Real>::max());

    // The triangles of a mesh in its own space, three corners each, read once from its buffers.
    const std::vector<Ogre::Vector3>& Triangles(const Ogre::Mesh* mesh);

private:
    Ogre::SceneManager* scene_;
    Ogre::RaySceneQuery* query_;
    std::unordered_map<const Ogre::Mesh*, std::vector<Ogre::Vector3>> triangles_;
};

}  // namespace orv::editing
