#pragma once

#include "Image.h"

// The generated textures. All tile seamlessly where they repeat on a surface.
namespace orv::assetgen {

// A surface of the terrain: its colour and the relief its normal map is made from.
struct SurfaceTexture {
    Image colour;                 // RGB
    std::vector<double> height;   // colour.width * colour.height values in [0, 1]
};

SurfaceTexture MakeGrass(int size);
SurfaceTexture MakeCobbles(int size);

// Tangent-space normals in RGB (z toward the viewer) and the height in alpha, as the terrain's
// normal-height layers expect; the relief wraps at the edges like the surface.
Image MakeNormalHeightMap(const std::vector<double>& height, int width, int heightPx, double strength);

// The terrain's default relief: gentle hills, grey 8-bit, whose first and last rows and columns
// agree so that neighbouring tiles meet without a step.
Image MakeHeightMap(int size);

Image MakePlaceholder();        // a small earth-coloured RGB image
Image MakePlaceholderNormal();  // flat normal, zero height
Image MakeBark(int size);
Image MakeLeaves(int size);     // RGBA, leaves opaque, the gaps fully transparent
Image MakeWoodEnd(int size);    // year rings around the image centre
Image MakeStone(int size);
Image MakeClouds(int size);

}  // namespace orv::assetgen
