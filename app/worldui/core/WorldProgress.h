#pragma once

// The steps of the progress bar while a world is created or opened.

#include <algorithm>
#include <cstdint>

namespace orv::app {

// Creating: 10 for the size file, one per tile, 10 for each text file, 10 for the camera.
inline constexpr std::int64_t kNewWorldSizeFileSteps = 10;
inline constexpr std::int64_t kNewWorldTextFileSteps = 10;
inline constexpr std::int64_t kWorldCameraSteps = 10;
inline constexpr std::int64_t NewWorldProgressMaximum(std::int64_t n) { return n * n + 40; }

// Opening: each text file accounts for n x n steps whatever its number of tile markers, then
// 10 for the camera.
inline constexpr std::int64_t OpenWorldProgressMaximum(std::int64_t n) { return 2 * n * n + 10; }
inline constexpr std::int64_t OpenWorldFileSteps(std::int64_t n) { return n * n; }

// A bar value that only moves forward and stays inside its range: a file with more markers
// than tiles must not push it past its share, nor the catch-up after it pull it back.
class ProgressTrack {
public:
    explicit ProgressTrack(std::int64_t maximum) : maximum_(std::max<std::int64_t>(maximum, 0)) {}

    std::int64_t value() const { return value_; }
    std::int64_t maximum() const { return maximum_; }

    void Advance(std::int64_t steps, std::int64_t limit) { AdvanceTo(value_ + steps, limit); }
    void Advance(std::int64_t steps) { AdvanceTo(value_ + steps, maximum_); }
    // To `target`, but not beyond `limit` (nor the maximum) and never backwards.
    void AdvanceTo(std::int64_t target, std::int64_t limit) {
        value_ = std::max(value_, std::min({target, limit, maximum_}));
    }

private:
    std::int64_t maximum_;
    std::int64_t value_ = 0;
};

}  // namespace orv::app
