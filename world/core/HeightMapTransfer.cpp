/*
 * Moves a world's heights between its tiles and a 16-bit height map file, one band of tiles (all
 * tiles of one col index) at a time. Export asks a TileHeightSource for each tile of a band,
 * quantises the points into map rows and streams them through HeightMapWriter, committing only at
 * the end. Import pulls map rows strictly in order through WorldRows, which resamples a map of
 * another size, fills a band of tile buffers and then hands each one to a TileHeightSink. A shared
 * tile edge is one column or row in the map but is stored in both tiles.
 */
#include "world/core/HeightMapTransfer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/core/HeightMapFile.h"
#include "world/core/WorldConstants.h"

namespace orv::world {
namespace {

constexpr int64_t kTile = TileSize;
constexpr int64_t kPoints = TerrainPointsPerSide;

// Index of the point (lx, lz) of a tile, lx along +X, lz along +Z from the tile's origin
// corner, in the engine's order (its rows run along −Z).
inline size_t PointIndex(int64_t lx, int64_t lz) { return static_cast<size_t>((kTile - lz) * kPoints + lx); }

uint16_t Quantise(double height, const HeightRange& range) {
    // Maps the range linearly onto 0 to 65535. For range 0 to 100, height 25 gives 16383.75, which
    // rounds to 16384.
    const double value = (height - range.low) / (range.high - range.low) * HeightMapTop;
    if (!(value > 0)) return 0;  // NaN too
    // Heights at or above high clamp to the top value instead of overflowing the 16-bit result.
    if (value >= HeightMapTop) return static_cast<uint16_t>(HeightMapTop);
    return static_cast<uint16_t>(std::lround(value));
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The rows of the map at the world's size, read in order from the file and resampled
// bilinearly when the file has another size.
class WorldRows {
public:
    // a_ and b_ each hold one whole source row. x0_ and fx_ are built only when resampling, once
    // per target column, since every row uses the same horizontal weights.
    WorldRows(HeightMapReader& reader, int64_t side) : reader_(reader), side_(side), from_(reader.side()) {
        a_.resize(static_cast<size_t>(from_));
        b_.resize(static_cast<size_t>(from_));
        if (from_ == side_) return;
        x0_.resize(static_cast<size_t>(side_));
        fx_.resize(static_cast<size_t>(side_));
        for (int64_t x = 0; x < side_; ++x) Position(x, x0_[x], fx_[x]);
    }

    // Row z (called with z = 0, 1, 2, ...), in map values.
    bool Next(int64_t z, std::vector<double>& row, std::string* error) {
        // The reader only moves forward, so z must rise by one per call. The same-size path does
        // not look at z and just returns the next file row.
        row.resize(static_cast<size_t>(side_));
        if (from_ == side_) {
            if (!reader_.ReadRow(a_.data(), error)) return false;
            std::copy(a_.begin(), a_.end(), row.begin());
            return true;
        }
        int64_t z0 = 0;
        double fz = 0;
        Position(z, z0, fz);
        // Keep source rows z0 and z0 + 1 in a_ and b_.
        while (haveB_ < z0 + 1) {
            // The swap turns the previous b_ into a_. The first call reads twice from haveB_ = -1
            // to get rows 0 and 1. When the map is larger than the world, z0 can jump by more than
            // one, and the loop reads past the rows in between.
            std::swap(a_, b_);
            if (!reader_.ReadRow(b_.data(), error)) return false;
            ++haveB_;
        }
        for (int64_t x = 0; x < side_; ++x) {
            const int64_t x0 = x0_[x];
            const double fx = fx_[x];
            // Interpolates along x on both source rows, then between the two rows by fz, which
            // together make the bilinear value.
            const double top = a_[x0] + (a_[x0 + 1] - a_[x0]) * fx;
            const double bottom = b_[x0] + (b_[x0 + 1] - b_[x0]) * fx;
            row[x] = top + (bottom - top) * fz;
        }
        return true;
    }

private:
    // Where target point t falls between source points i and i + 1.
    void Position(int64_t t, int64_t& i, double& f) const {
        // Puts the first and last points of both sizes on each other. For from 3 and side 5, t = 1
        // gives i 0 and f 0.5. t = 4 gives s 2, which is clamped to i 1 with f 1, so i + 1 never
        // passes the last source point.
        const double s = static_cast<double>(t) * static_cast<double>(from_ - 1) / static_cast<double>(side_ - 1);
        i = std::min(static_cast<int64_t>(std::floor(s)), from_ - 2);
        f = s - static_cast<double>(i);
    }

    HeightMapReader& reader_;
    int64_t side_, from_;
    std::vector<uint16_t> a_, b_;  // source rows haveB_ - 1 and haveB_
    // -1 means no row has been read yet.
    int64_t haveB_ = -1;
    std::vector<int64_t> x0_;
    std::vector<double> fx_;
};

}  // namespace

bool CheckHeightRange(const HeightRange& range, std::string* error) {
    if (!std::isfinite(range.low) || !std::isfinite(range.high))
        return Fail(error, "the lowest and highest height must be numbers");
    if (!(range.low < range.high)) return Fail(error, "the lowest height must lie below the highest");
    return true;
}

// For example, 2 tiles a side give 2 * 512 + 1 = 1025 points, with neighbouring tiles sharing one
// column.
int64_t HeightMapSide(int64_t tilesPerSide) { return kTile * tilesPerSide + 1; }

TransferResult FindWorldHeightRange(int64_t tilesPerSide, const TileHeightSource& source, HeightRange& range,
                                    const TransferProgress& progress, std::string* error) {
    // Starting from the infinities lets the first tile set both ends. A world whose heights are
    // all equal returns low equal to high, which CheckHeightRange refuses.
    float low = INFINITY, high = -INFINITY;
    TileHeightValues heights;
    const int64_t total = tilesPerSide * tilesPerSide;
    // col is the outer loop, the same band order that export and import use, and progress counts
    // tiles in that order.
    for (int64_t col = 0; col < tilesPerSide; ++col) {
        for (int64_t row = 0; row < tilesPerSide; ++row) {
            if (!source(row, col, heights, error)) return TransferResult::Failed;
            const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
            low = std::min(low, *lo);
            high = std::max(high, *hi);
            if (progress && !progress(col * tilesPerSide + row + 1, total)) return TransferResult::Cancelled;
        }
    }
    range = {low, high};
    return TransferResult::Done;
}

TransferResult ExportHeightMap(int64_t tilesPerSide, const TileHeightSource& source, const HeightRange& range,
                               const std::filesystem::path& file, const TransferProgress& progress,
                               std::string* error) {
    if (!CheckHeightRange(range, error)) return TransferResult::Failed;
    HeightMapFormat format;
    if (!HeightMapFormatOf(file, format, error)) return TransferResult::Failed;
    const int64_t side = HeightMapSide(tilesPerSide);
    HeightMapWriter writer;
    if (!writer.Open(file, format, side, error)) return TransferResult::Failed;

    std::vector<TileHeightValues> band(static_cast<size_t>(tilesPerSide));
    std::vector<uint16_t> values(static_cast<size_t>(side));
    const int64_t total = tilesPerSide * tilesPerSide;
    for (int64_t col = 0; col < tilesPerSide; ++col) {
        for (int64_t row = 0; row < tilesPerSide; ++row) {
            // band[row] holds tile (row, col) and lands at map columns from row * kTile onward, so
            // the tile index row runs along the map's X.
            if (!source(row, col, band[row], error)) return TransferResult::Failed;
            // Checked before the copy below, which reads kPoints * kPoints floats from each tile.
            if (band[row].size() != static_cast<size_t>(kPoints * kPoints)) {
                Fail(error, "tile " + std::to_string(row) + "X" + std::to_string(col) + " has no tile's heights");
                return TransferResult::Failed;
            }
            if (progress && !progress(col * tilesPerSide + row + 1, total)) return TransferResult::Cancelled;
        }
        // The first map row of this row of tiles is the last of the one before.
        for (int64_t lz = col == 0 ? 0 : 1; lz <= kTile; ++lz) {
            for (int64_t row = 0; row < tilesPerSide; ++row) {
                // Each tile but the last gives kTile points and leaves its right edge to the next
                // tile's first point. The last gives all kPoints, so a row holds n * kTile + 1 =
                // side values.
                const int64_t points = row == tilesPerSide - 1 ? kPoints : kTile;
                const float* from = band[row].data() + PointIndex(0, lz);
                uint16_t* to = values.data() + row * kTile;
                for (int64_t lx = 0; lx < points; ++lx) to[lx] = Quantise(from[lx], range);
            }
            // Returning before Commit drops the writer, which leaves an existing file as it was;
            // this covers a source failure and a cancel too.
            if (!writer.WriteRow(values.data(), error)) return TransferResult::Failed;
        }
    }
    return writer.Commit(error) ? TransferResult::Done : TransferResult::Failed;
}

bool ProbeHeightMap(const std::filesystem::path& file, int64_t& side, std::string* error) {
    HeightMapReader reader;
    if (!reader.Open(file, error)) return false;
    side = reader.side();
    return true;
}

TransferResult ImportHeightMap(int64_t tilesPerSide, const std::filesystem::path& file, const HeightRange& range,
                               const TileHeightSink& sink, const TransferProgress& progress, std::string* error) {
    if (!CheckHeightRange(range, error)) return TransferResult::Failed;
    HeightMapReader reader;
    if (!reader.Open(file, error)) return TransferResult::Failed;
    const int64_t side = HeightMapSide(tilesPerSide);
    WorldRows rows(reader, side);

    // Each tile buffer is sized once and fully overwritten by every band, since lz and lx together
    // cover all kPoints × kPoints points.
    std::vector<TileHeightValues> band(static_cast<size_t>(tilesPerSide),
                                       TileHeightValues(static_cast<size_t>(kPoints * kPoints)));
    std::vector<double> values;
    // One map step in height units. Value 65535 gives low + 65535 * step = high.
    const double step = (range.high - range.low) / HeightMapTop;
    const int64_t total = tilesPerSide * tilesPerSide;
    for (int64_t col = 0; col < tilesPerSide; ++col) {
        for (int64_t lz = 0; lz <= kTile; ++lz) {
            // The first map row of this row of tiles is still here from the one before.
            if (col == 0 || lz > 0) {
                // Rows are requested as col * kTile + lz, which runs 0, 1, 2 up to side − 1, once
                // each: the order WorldRows needs.
                if (!rows.Next(col * kTile + lz, values, error)) return TransferResult::Failed;
            }
            for (int64_t row = 0; row < tilesPerSide; ++row) {
                float* to = band[row].data() + PointIndex(0, lz);
                const double* from = values.data() + row * kTile;
                // Unlike export, every tile takes all kPoints, so the point at row * kTile + kTile
                // goes into this tile and the next. Resampled values are not rounded to whole map
                // steps.
                for (int64_t lx = 0; lx < kPoints; ++lx) to[lx] = static_cast<float>(range.low + from[lx] * step);
            }
        }
        // The sink sees a band only after all its rows are in, so a failure or cancel while
        // reading leaves every tile of that band unsent.
        for (int64_t row = 0; row < tilesPerSide; ++row) {
            if (!sink(row, col, band[row], error)) return TransferResult::Failed;
            if (progress && !progress(col * tilesPerSide + row + 1, total)) return TransferResult::Cancelled;
        }
    }
    return TransferResult::Done;
}

}  // namespace orv::world
