#pragma once

#include <cmath>
#include <cstdint>

namespace orv::editing {

// The integer nearest to x, halves to the even neighbour. Adding and taking away 1.5 * 2^23
// leaves exactly that for |x| < 2^22 in the default rounding mode, without a library call
// per sample; larger values go through nearbyint.
inline float RoundHalfEven(float x) {
    constexpr float kShift = 12582912.0f;
    if (!(x > -4194304.0f && x < 4194304.0f)) return std::nearbyint(x);
    return (x + kShift) - kShift;
}
inline std::int64_t NearestEven(float x) { return static_cast<std::int64_t>(RoundHalfEven(x)); }

// Number of half-columns of the disc of radius r: there are 2n + 1 columns.
inline std::int64_t DiscColumnsHalf(float r) { return NearestEven(2.0f * r + 1.0f); }

// One column of the disc: the chord at dx, sampled from -s to +s in steps of `step`.
struct DiscColumn {
    float dx = 0;
    float s = 0;
    float step = 0;
    std::int64_t samples = 0;
};

// The columns of the disc, from dx = +r (0 degrees) to dx = -r (180 degrees). The samples are
// far denser than the terrain points; the height tools depend on that to reach every point.
template <typename ColumnFn>
void ForEachDiscColumn(float r, ColumnFn&& column) {
    constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
    const std::int64_t n = DiscColumnsHalf(r);
    const float dTheta = 90.0f / static_cast<float>(n);
    float theta = 0;
    for (std::int64_t c = 0; c < 2 * n + 1; ++c) {
        DiscColumn col;
        const float radians = theta * kDegreesToRadians;
        col.dx = r * std::cos(radians);
        col.s = r * std::sin(radians);
        const std::int64_t m = NearestEven(2.0f * col.s + 1.0f);
        col.step = m != 0 ? col.s / static_cast<float>(m) : 0.0f;
        col.samples = 2 * m + 1;
        column(col);
        theta = theta + dTheta;
    }
}

// Every sample of the disc of radius r around (cx, cz), in order: fn(x, z, column).
template <typename SampleFn>
void BrushDisc(float r, double cx, double cz, SampleFn&& sample) {
    ForEachDiscColumn(r, [&](const DiscColumn& col) {
        const double x = cx + static_cast<double>(col.dx);
        float dz = -col.s;
        for (std::int64_t k = 0; k < col.samples; ++k) {
            sample(x, cz + static_cast<double>(dz), col);
            dz = dz + col.step;
        }
    });
}

}  // namespace orv::editing
