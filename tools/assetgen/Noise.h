#pragma once

#include <cstdint>

// Small deterministic noise: integer hashing, no global random state, so the generated files
// are byte-identical from build to build.
namespace orv::assetgen {

// A hash of three integers to [0, 1).
double Hash01(std::int64_t x, std::int64_t y, std::uint32_t seed);

// Smooth value noise on a lattice that repeats every periodX by periodY cells, sampled at
// (u, v) in lattice cells. Values in [0, 1).
double PeriodicValueNoise(double u, double v, int periodX, int periodY, std::uint32_t seed);

// Sum of octaves of PeriodicValueNoise over the unit square (u, v in [0, 1] wrap), starting at
// `basePeriod` cells and doubling; normalised to [0, 1). Tiles seamlessly.
double TileableFbm(double u, double v, int basePeriod, int octaves, std::uint32_t seed);

// Cell pattern over the unit square with `cells` x `cells` jittered sites, wrapping at the
// edges. f1/f2: distances (in cell units) to the nearest and second nearest site; id: a hash
// of the nearest site.
struct CellSample {
    double f1;
    double f2;
    double id;
};
CellSample TileableCells(double u, double v, int cells, std::uint32_t seed);

// A deterministic random sequence for placing things (leaf cards, rock bumps).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double Next01();
    double Range(double lo, double hi) { return lo + (hi - lo) * Next01(); }

private:
    std::uint64_t state_;
};

}  // namespace orv::assetgen
