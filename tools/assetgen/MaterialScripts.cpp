#include "MaterialScripts.h"

#include "AssetNames.h"

namespace orv::assetgen {
namespace {

// A lit, textured, opaque surface.
std::string Solid(const std::string& name, const std::string& texture, const std::string& specular) {
    return "material " + name +
           "\n"
           "{\n"
           "    technique\n"
           "    {\n"
           "        pass\n"
           "        {\n"
           "            ambient 1 1 1\n"
           "            diffuse 1 1 1\n"
           "            specular " + specular + "\n"
           "            texture_unit\n"
           "            {\n"
           "                texture " + texture + "\n"
           "            }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

// Leaf cards: cut out by the texture's alpha and seen from both sides.
std::string AlphaTested(const std::string& name, const std::string& texture) {
    return "material " + name +
           "\n"
           "{\n"
           "    technique\n"
           "    {\n"
           "        pass\n"
           "        {\n"
           "            ambient 1 1 1\n"
           "            diffuse 1 1 1\n"
           "            specular 0 0 0 1\n"
           "            alpha_rejection greater_equal 128\n"
           "            cull_hardware none\n"
           "            cull_software none\n"
           "            texture_unit\n"
           "            {\n"
           "                texture " + texture + "\n"
           "                tex_address_mode clamp\n"
           "            }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

// The sky dome: unlit, behind everything.
std::string Sky(const std::string& name, const std::string& texture) {
    return "material " + name +
           "\n"
           "{\n"
           "    technique\n"
           "    {\n"
           "        pass\n"
           "        {\n"
           "            lighting off\n"
           "            depth_write off\n"
           "            fog_override true none\n"
           "            texture_unit\n"
           "            {\n"
           "                texture " + texture + "\n"
           "            }\n"
           "        }\n"
           "    }\n"
           "}\n";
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
