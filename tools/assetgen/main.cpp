// orvandel-assetgen DATA_DIR RULES_LIBRARY: writes the generated meshes, materials and textures of the
// runtime tree. Run by the build.
#include "Generator.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR RULES_LIBRARY\n", argc > 0 ? argv[0] : "orvandel-assetgen");
        return 2;
    }
    try {
        orv::assetgen::GenerateAssets(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvandel-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
