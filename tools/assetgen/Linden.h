#pragma once

#include "MeshData.h"

#include <vector>

// The linden, stage 3: nine parts, each built in its own frame. The editor places a part's
// entity at the part's offset from the tree node (the rules library's table, repeated below),
// so each part is designed in the tree's frame and then moved by minus its offset.
namespace orv::assetgen {

struct LindenPart {
    const char* meshFile;
    Vec3 offset;  // where the part sits relative to the tree node
    MeshData mesh;
};

// The offsets of the rules library's part table, in the order root, trunk, leaves, branch 0..5.
// The game reads them from the library; the meshes must fit them.
inline constexpr int LindenPartCount = 9;
extern const Vec3 LindenOffsets[LindenPartCount];

// Root, trunk, leaves crown, branches 0 to 5, each in its own frame.
std::vector<LindenPart> BuildLinden();

}  // namespace orv::assetgen
