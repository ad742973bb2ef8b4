/*
 * Builds the generated textures pixel by pixel from the noise functions: each sample depends only
 * on the pixel's position and fixed seeds, so the output is the same on every run. Repeating
 * textures draw on tileable noise whose periods are whole numbers of lattice cells across the
 * image, plus per-pixel speckle from Hash01 of the pixel coordinates. Colours are blended as
 * doubles and converted to bytes by Put through ToByte. The terrain surfaces also return a height
 * array, which MakeNormalHeightMap turns into a normal-and-height image.
 */
#include "Textures.h"

#include "Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orv::assetgen {
namespace {

using Rgb = std::array<double, 3>;

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Rgb Scale(const Rgb& c, double k) { return {c[0] * k, c[1] * k, c[2] * k}; }

double Smoothstep(double e0, double e1, double x) {
    // A clamped ramp from e0 to e1 with zero slope at both ends; x below e0 gives 0, above e1
    // gives 1. Smoothstep(0.25, 0.75, 0.5) gives t = 0.5 and result 0.5.
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

void Put(Image& image, int x, int y, const Rgb& c, double alpha = 1.0) {
    std::uint8_t* p = image.At(x, y);
    for (int i = 0; i < 3; ++i) p[i] = ToByte(c[static_cast<std::size_t>(i)]);
    // Alpha is written only for four-channel images; three-channel images ignore it.
    if (image.channels == 4) p[3] = ToByte(alpha);
}

// Calls f(x, y, u, v) for every pixel, with u, v the pixel's place in [0, 1).
template <typename F>
void ForEachPixel(int width, int height, F f) {
    // u = x / width never reaches 1, so the last column is not a copy of column 0 and the repeat
    // has no doubled column.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f(x, y, static_cast<double>(x) / width, static_cast<double>(y) / height);
}

}  // namespace

SurfaceTexture MakeGrass(int size) {
    SurfaceTexture t{Image(size, size, 3), std::vector<double>(static_cast<std::size_t>(size) * size)};
    const Rgb dark{0.16, 0.32, 0.08};
    const Rgb lush{0.33, 0.55, 0.16};
    const Rgb dry{0.52, 0.55, 0.24};
    ForEachPixel(size, size, [&](int x, int y, double u, double v) {
        const double patches = TileableFbm(u, v, 4, 4, 11);
        const double dryness = Smoothstep(0.55, 0.75, TileableFbm(u, v, 3, 3, 12));
        // Blades: fine noise stretched along one direction, then a little speckle.
        const double blades = 0.6 * PeriodicValueNoise(u * 128, v * 16, 128, 16, 13) +
                              0.4 * PeriodicValueNoise(u * 256, v * 32, 256, 32, 15);
        const double speckle = Hash01(x, y, 14);
        // The terrain repeats this every world unit: keep broad patches faint, or they show as a grid.
        Rgb c = Mix(dark, lush, Smoothstep(0.25, 0.75, patches * 0.25 + blades * 0.75));
        c = Mix(c, dry, dryness * 0.25);
        c = Scale(c, 0.85 + 0.3 * speckle);
        Put(t.colour, x, y, c);
        // Height weights blades, patches and speckle by 0.5, 0.3 and 0.2, which sum to 1, so it
        // stays in [0, 1).
        t.height[static_cast<std::size_t>(y) * size + x] = 0.5 * blades + 0.3 * patches + 0.2 * speckle;
    });
    return t;
}

SurfaceTexture MakeCobbles(int size) {
    SurfaceTexture t{Image(size, size, 3), std::vector<double>(static_cast<std::size_t>(size) * size)};
    const Rgb mortar{0.30, 0.27, 0.22};
    const Rgb greyStone{0.55, 0.54, 0.52};
    const Rgb warmStone{0.60, 0.52, 0.43};
    ForEachPixel(size, size, [&](int x, int y, double u, double v) {
        const CellSample cell = TileableCells(u, v, 8, 21);
        const double edge = cell.f2 - cell.f1;  // 0 on the joint between two stones
        // Mortar where the two nearest sites are almost equally far; full stone from a difference
        // of 0.16 cell units.
        const double stone = Smoothstep(0.04, 0.16, edge);
        const double grit = TileableFbm(u, v, 32, 3, 22);
        Rgb c = Mix(greyStone, warmStone, cell.id);
        c = Scale(c, 0.75 + 0.4 * grit + 0.15 * Smoothstep(0.1, 0.5, edge));
        c = Mix(Scale(mortar, 0.8 + 0.4 * grit), c, stone);
        Put(t.colour, x, y, c);
        // Height is 0 in the joints and rises toward each stone's middle, to at most 1.
        t.height[static_cast<std::size_t>(y) * size + x] =
            stone * (0.6 + 0.3 * Smoothstep(0.0, 0.45, edge) + 0.1 * grit);
    });
    return t;
}

Image MakeNormalHeightMap(const std::vector<double>& height, int width, int heightPx, double strength) {
    Image image(width, heightPx, 4);
    // Wraps the indices so slopes at the image edges read from the opposite edge, matching how the
    // surface repeats.
    auto h = [&](int x, int y) {
        x = (x + width) % width;
        y = (y + heightPx) % heightPx;
        return height[static_cast<std::size_t>(y) * width + x];
    };
    for (int y = 0; y < heightPx; ++y) {
        for (int x = 0; x < width; ++x) {
            // Central difference over two pixels, scaled by strength: heights 0.2 and 0.6 on
            // either side with strength 6 give dx = 0.4 * 0.5 * 6 = 1.2.
            const double dx = (h(x + 1, y) - h(x - 1, y)) * 0.5 * strength;
            const double dy = (h(x, y + 1) - h(x, y - 1)) * 0.5 * strength;
            // The normal is (-dx, dy, 1) / len with each component mapped from [-1, 1] to [0, 1]:
            // with dx = 1.2 and dy = 0, len is about 1.56, x about -0.77, red about 0.12.
            const double len = std::sqrt(dx * dx + dy * dy + 1.0);
            std::uint8_t* p = image.At(x, y);
            p[0] = ToByte(0.5 - 0.5 * dx / len);
            p[1] = ToByte(0.5 + 0.5 * dy / len);
            p[2] = ToByte(0.5 + 0.5 / len);
            p[3] = ToByte(h(x, y));
        }
    }
    return image;
}

Image MakeHeightMap(int size) {
    Image image(size, size, 1);
    const double span = size - 1;  // pixel 0 and pixel size-1 share one lattice point
    // Dividing by size - 1 puts the last pixel at u = 1, which reads the same wrapped lattice
    // corners as u = 0, so the first and last rows and columns match exactly; values stay between
    // 0.25 and 0.75.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.At(x, y)[0] = ToByte(0.25 + 0.5 * TileableFbm(x / span, y / span, 2, 4, 31));
    return image;
}

Image MakePlaceholder() {
    Image image(4, 4, 3);
    ForEachPixel(4, 4, [&](int x, int y, double, double) { Put(image, x, y, {0.45, 0.36, 0.25}); });
    return image;
}

Image MakePlaceholderNormal() {
    Image image(4, 4, 4);
    // Colour (0.5, 0.5, 1) encodes the upright normal (0, 0, 1); alpha 0 is zero height.
    ForEachPixel(4, 4, [&](int x, int y, double, double) { Put(image, x, y, {0.5, 0.5, 1.0}, 0.0); });
    return image;
}

Image MakeBark(int size) {
    Image image(size, size, 3);
    const Rgb light{0.42, 0.36, 0.29};
    const Rgb furrow{0.16, 0.12, 0.09};
    ForEachPixel(size, size, [&](int x, int y, double u, double v) {
        // Long vertical plates: noise stretched along v, sharpened into ridges.
        const double plates = PeriodicValueNoise(u * 12, v * 3, 12, 3, 41) * 0.7 +
                              PeriodicValueNoise(u * 24, v * 6, 24, 6, 42) * 0.3;
        const double ridge = Smoothstep(0.35, 0.6, plates);
        const double grain = TileableFbm(u, v, 16, 3, 43);
        Rgb c = Mix(furrow, light, ridge);
        c = Scale(c, 0.8 + 0.4 * grain + 0.1 * Hash01(x, y, 44));
        Put(image, x, y, c);
    });
    return image;
}

Image MakeLeaves(int size) {
    Image image(size, size, 4);
    const Rgb gap{0.12, 0.24, 0.06};  // colour of the cut-away gaps, so filtering leaves no halo
    // The whole image starts as transparent gap colour; leaves then overwrite their pixels with
    // full alpha.
    ForEachPixel(size, size, [&](int x, int y, double, double) { Put(image, x, y, gap, 0.0); });

    struct Leaf {
        double cx, cy, angle, length, width;
        Rgb colour;
    };
    Random random(51);
    std::vector<Leaf> leaves;
    for (int i = 0; i < 40; ++i) {
        // Leaf centres stay at least 0.55 times the length from every edge, more than the leaf's
        // half length of 0.5 times the length.
        const double length = size * random.Range(0.16, 0.26);
        const double margin = length * 0.55;
        leaves.push_back({random.Range(margin, size - margin), random.Range(margin, size - margin),
                          random.Range(0.0, 2.0 * std::numbers::pi), length, length * random.Range(0.75, 0.9),
                          Mix(Rgb{0.18, 0.40, 0.09}, Rgb{0.42, 0.62, 0.16}, random.Next01())});
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (const Leaf& leaf : leaves) {  // later leaves lie on top
                const double dx = x + 0.5 - leaf.cx;
                const double dy = y + 0.5 - leaf.cy;
                // s runs from the stalk (-0.5) to the tip (+0.5), t across the blade.
                const double s = (dx * std::cos(leaf.angle) + dy * std::sin(leaf.angle)) / leaf.length;
                const double t = (-dx * std::sin(leaf.angle) + dy * std::cos(leaf.angle)) / leaf.width;
                if (s < -0.5 || s > 0.5) continue;
                const double along = s + 0.5;
                // Heart-shaped: widest near the stalk, narrowing to a point.
                const double half = 0.5 * std::pow(std::sin(std::numbers::pi * along), 0.6) * (1.2 - 0.7 * along);
                // Outside the blade's half width at this point; half is 0 at both ends because
                // sin(pi * along) is.
                if (std::abs(t) > half) continue;
                // vein is 0 on the midrib and reaches 1 at |t| = 0.06, so the next lines brighten
                // a thin line down the middle toward 1.35 times the leaf colour.
                const double vein = Smoothstep(0.0, 0.06, std::abs(t));
                const double side = std::abs(t) / std::max(half, 1e-6);
                Rgb c = Scale(leaf.colour, 0.85 + 0.25 * side);
                c = Mix(Scale(leaf.colour, 1.35), c, vein);
                Put(image, x, y, c, 1.0);
            }
        }
    }
    return image;
}

Image MakeWoodEnd(int size) {
    Image image(size, size, 3);
    const Rgb early{0.78, 0.63, 0.42};
    const Rgb late{0.58, 0.42, 0.26};
    const Rgb bark{0.25, 0.19, 0.14};
    ForEachPixel(size, size, [&](int x, int y, double u, double v) {
        // The half-pixel offset measures from pixel centres, so the rings sit symmetric about the
        // image centre; r is about 1 at the middle of each edge.
        const double r = 2.0 * std::hypot(u + 0.5 / size - 0.5, v + 0.5 / size - 0.5);
        const double wobble = TileableFbm(u, v, 4, 2, 61);
        const double rings = 0.5 + 0.5 * std::sin((r * 14.0 + wobble * 1.5) * 2.0 * std::numbers::pi);
        Rgb c = Mix(early, late, Smoothstep(0.6, 1.0, rings));
        // Between r 0.88 and 0.94 the rings turn into a bark rim; the corners, where r reaches
        // about 1.41, are all bark.
        c = Mix(c, bark, Smoothstep(0.88, 0.94, r));
        Put(image, x, y, Scale(c, 0.92 + 0.12 * Hash01(x, y, 62)));
    });
    return image;
}

Image MakeStone(int size) {
    Image image(size, size, 3);
    const Rgb granite{0.52, 0.51, 0.49};
    const Rgb moss{0.30, 0.40, 0.16};
    ForEachPixel(size, size, [&](int x, int y, double u, double v) {
        const double body = TileableFbm(u, v, 4, 5, 71);
        const double fleck = Hash01(x, y, 72);
        Rgb c = Scale(granite, 0.7 + 0.5 * body);
        // Roughly the top and bottom 7% of hash values become bright or dark flecks.
        if (fleck > 0.93) c = Scale(c, 1.35);
        else if (fleck < 0.07) c = Scale(c, 0.55);
        c = Mix(c, moss, 0.7 * Smoothstep(0.62, 0.78, TileableFbm(u, v, 3, 3, 73)));
        Put(image, x, y, c);
    });
    return image;
}

Image MakeClouds(int size) {
    Image image(size, size, 3);
    const Rgb zenith{0.30, 0.50, 0.82};
    const Rgb haze{0.55, 0.70, 0.90};
    const Rgb cloud{0.97, 0.97, 0.98};
    const Rgb shade{0.72, 0.75, 0.82};
    ForEachPixel(size, size, [&](int x, int y, double u, double v) {
        const double f = TileableFbm(u, v, 4, 6, 81);
        // cover is 0 in clear sky and 1 in full cloud, where body shades lower-density cloud
        // toward the grey-blue shade.
        const double cover = Smoothstep(0.48, 0.72, f);
        const Rgb sky = Mix(zenith, haze, TileableFbm(u, v, 2, 2, 82));
        const Rgb body = Mix(shade, cloud, Smoothstep(0.55, 0.85, f));
        Put(image, x, y, Mix(sky, body, cover));
    });
    return image;
}

}  // namespace orv::assetgen
