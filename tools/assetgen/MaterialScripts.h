#pragma once

#include <string>
#include <vector>

// The material scripts, as text. Plain single-pass materials: the runtime shader system of the
// editor turns them into shaders.
namespace orv::assetgen {

struct MaterialScript {
    std::string fileName;
    std::string text;
};

std::vector<MaterialScript> BuildMaterialScripts();

}  // namespace orv::assetgen
