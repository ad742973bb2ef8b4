#include "MaterialScripts.h"

#include "AssetNames.h"

namespace orv::assetgen {
namespace {

// One technique with one pass; passLines are the pass's own settings, unitLines those of its
// texture unit after the texture name (each line already indented and ended).
std::string Material(const std::string& name, const std::string& passLines, const std::string& texture,
                     const std::string& unitLines = "") {
    return "material " + name +
           "\n"
           "{\n"
           "    technique\n"
           "    {\n"
           "        pass\n"
           "        {\n" +
           passLines +
           "            texture_unit\n"
           "            {\n"
           "                texture " + texture + "\n" + unitLines +
           "            }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

// A lit, textured, opaque surface.
std::string Solid(const std::string& name, const std::string& texture, const std::string& specular) {
    return Material(name,
                    "            ambient 1 1 1\n"
                    "            diffuse 1 1 1\n"
                    "            specular " + specular + "\n",
                    texture);
}

// Leaf cards: cut out by the texture's alpha and seen from both sides.
std::string AlphaTested(const std::string& name, const std::string& texture) {
    return Material(name,
                    "            ambient 1 1 1\n"
                    "            diffuse 1 1 1\n"
                    "            specular 0 0 0 1\n"
                    "            alpha_rejection greater_equal 128\n"
                    "            cull_hardware none\n"
                    "            cull_software none\n",
                    texture, "                tex_address_mode clamp\n");
}

// The sky dome: unlit, behind everything.
std::string Sky(const std::string& name, const std::string& texture) {
    return Material(name,
                    "            lighting off\n"
                    "            depth_write off\n"
                    "            fog_override true none\n",
                    texture);
}

}  // namespace

std::vector<MaterialScript> BuildMaterialScripts() {
    return {
        {"Linde_0.material", Solid(material::LindenBark, texture::Bark, "0.05 0.05 0.05 8") + "\n" +
                                 AlphaTested(material::LindenLeaves, texture::Leaves)},
        {"Holzende_0.material", Solid(material::WoodEnd, texture::WoodEnd, "0.05 0.05 0.05 8")},
        {"Spielerstein.material", Solid(material::PlayerStone, texture::Stone, "0.3 0.3 0.3 24")},
        {"Himmel.material", Sky(material::Sky, texture::Clouds)},
    };
}

}  // namespace orv::assetgen
