#pragma once

#include "MeshData.h"

#include <array>
#include <vector>

// The linden, stage 3: nine parts, each built in its own frame. The editor places a part's
// entity at the part's offset from the tree node (from the rules library), so each part is
// designed in the tree's frame and then moved by minus its offset.
namespace orv::assetgen {

inline constexpr int LindenPartCount = 9;

// Offsets of the parts from the tree node, in the order root, trunk, leaves, branch 0..5.
using LindenOffsets = std::array<Vec3, LindenPartCount>;

struct LindenPart {
    const char* meshFile;
    Vec3 offset;
    MeshData mesh;
};

// Root, trunk, leaves crown, branches 0 to 5, each in its own frame.
std::vector<LindenPart> BuildLinden(const LindenOffsets& offsets);

}  // namespace orv::assetgen
