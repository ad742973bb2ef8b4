/*
 * Deterministic integer hashing turned into values in [0, 1), and the noise built on it: lattice
 * value noise whose corner values come from Hash01, octave sums of that noise, and a jittered-cell
 * pattern searched over a 3 by 3 neighbourhood. Tiling comes only from wrapping lattice indices
 * before hashing, so samples at u = 0 and u = 1 of the unit square read the same corners. Random
 * adds a fixed step to its counter and hashes it with the same mixer.
 */
#include "Noise.h"

#include <cmath>

namespace orv::assetgen {
namespace {

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Folds i into [0, period) also for negative i, where % alone stays negative: Wrap(-1, 4) gives -1
// % 4 = -1, then -1 + 4 = 3.
std::int64_t Wrap(std::int64_t i, int period) {
    const std::int64_t m = i % period;
    return m < 0 ? m + period : m;
}

// Curve 6t^5 - 15t^4 + 10t^3: 0 at t = 0, 1 at t = 1, with zero slope at both ends, so
// interpolated noise shows no creases along lattice lines.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

double Hash01(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    const std::uint64_t h = Mix(static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                                Mix(static_cast<std::uint64_t>(y) + 0x632BE59BD9B4E019ULL) ^
                                (static_cast<std::uint64_t>(seed) << 32));
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double PeriodicValueNoise(double u, double v, int periodX, int periodY, std::uint32_t seed) {
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const auto x0 = static_cast<std::int64_t>(fu);
    const auto y0 = static_cast<std::int64_t>(fv);
    const double tx = Fade(u - fu);
    const double ty = Fade(v - fv);
    auto at = [&](std::int64_t x, std::int64_t y) {
        return Hash01(Wrap(x, periodX), Wrap(y, periodY), seed);
    };
    const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

// Each octave doubles the lattice period and halves the amplitude; dividing by the summed
// amplitudes keeps the result within one octave's range. With basePeriod 4 and 3 octaves: periods
// 4, 8, 16, weights 1, 0.5, 0.25, norm 1.75. The seed changes per octave so the layers differ.
double TileableFbm(double u, double v, int basePeriod, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double norm = 0.0;
    double amplitude = 1.0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude *
               PeriodicValueNoise(u * period, v * period, period, period, seed + 101u * o);
        norm += amplitude;
        amplitude *= 0.5;
        period *= 2;
    }
    return sum / norm;
}

CellSample TileableCells(double u, double v, int cells, std::uint32_t seed) {
    const double px = u * cells;
    const double py = v * cells;
    const auto cx = static_cast<std::int64_t>(std::floor(px));
    const auto cy = static_cast<std::int64_t>(std::floor(py));
    CellSample s{1e9, 1e9, 0.0};
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            const std::int64_t gx = cx + dx;
            const std::int64_t gy = cy + dy;
            const std::int64_t wx = Wrap(gx, cells);
            const std::int64_t wy = Wrap(gy, cells);
            // The site lies between 0.15 and 0.85 of its cell on each axis. It is hashed from the
            // wrapped index, so the cell just past the right edge holds the first cell's site
            // shifted by `cells`.
            const double sx = static_cast<double>(gx) + 0.15 + 0.7 * Hash01(wx, wy, seed);
            const double sy = static_cast<double>(gy) + 0.15 + 0.7 * Hash01(wx, wy, seed + 7u);
            const double d = std::hypot(px - sx, py - sy);
            if (d < s.f1) {
                s.f2 = s.f1;
                s.f1 = d;
                s.id = Hash01(wx, wy, seed + 13u);
            } else if (d < s.f2) {
                s.f2 = d;
            }
        }
    }
    return s;
}

double Random::Next01() {
    state_ += 0x9E3779B97F4A7C15ULL;
    return static_cast<double>(Mix(state_) >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace orv::assetgen
