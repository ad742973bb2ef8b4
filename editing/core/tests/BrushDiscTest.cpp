/*
 * Checks the disc walk that brush strokes use. ForEachDiscColumn reports each column with its
 * sample count, and BrushDisc calls back once per sample with the world x and z and that sample's
 * column. Counts are pinned for two radii and bounded for a large one. The per-sample walk is
 * checked to run in columns from +r to -r, with every sample inside the disc.
 */
#include "editing/core/BrushDisc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv::editing {
namespace {

struct DiscCount {
    std::int64_t columns = 0;
    std::int64_t samples = 0;
};

// Sums the columns and their sample counts over one walk of a disc of radius r.
DiscCount Count(float r) {
    DiscCount count;
    ForEachDiscColumn(r, [&](const DiscColumn& col) {
        ++count.columns;
        count.samples += col.samples;
    });
    return count;
}

TEST(BrushDisc, ColumnAndSampleCounts) {
    struct Case {
        float r;
        std::int64_t columns, samples;
    };
    for (const Case& c : {Case{1, 7, 37}, Case{10, 43, 1197}}) {
        const DiscCount count = Count(c.r);
        EXPECT_EQ(count.columns, c.columns) << "r = " << c.r;
        EXPECT_EQ(count.samples, c.samples) << "r = " << c.r;
    }
    // About 10.2 million samples at the largest radius the panel offers.
    EXPECT_NEAR(static_cast<double>(Count(1000).samples), 10.2e6, 0.1e6);
}

TEST(BrushDisc, RunsFromPlusRToMinusRAndOuterColumnsCollapseToAPoint) {
    std::vector<std::vector<std::pair<double, double>>> columns;
    // For r = 1, a start value outside the range of dx and the empty test both make the first
    // sample open a group. After that, each change of dx opens the next group.
    float lastDx = 2;
    BrushDisc(1.0f, 100.0, 200.0, [&](double x, double z, const DiscColumn& col) {
        if (col.dx != lastDx || columns.empty()) columns.emplace_back();
        lastDx = col.dx;
        columns.back().emplace_back(x, z);
    });
    ASSERT_EQ(columns.size(), 7u);
    for (const auto* col : {&columns.front(), &columns.back()}) {
        ASSERT_EQ(col->size(), 3u);
        for (const auto& sample : *col) {
            EXPECT_NEAR(sample.first, col->front().first, 1e-5);
            EXPECT_NEAR(sample.second, col->front().second, 1e-5);
        }
    }
    EXPECT_DOUBLE_EQ(columns.front().front().first, 101.0);
    // For r = 1 around (100, 200), the first column sits at x = 100 + 1 and the last at 100 - 1.
    EXPECT_NEAR(columns.back().front().first, 99.0, 1e-6);
    // Every sample lies inside the disc, each column from -s to +s.
    for (const auto& col : columns) {
        for (const auto& [x, z] : col) EXPECT_LE(std::hypot(x - 100.0, z - 200.0), 1.0 + 1e-5);
        EXPECT_LE(col.front().second, col.back().second + 1e-5);
    }
}

}  // namespace
}  // namespace orv::editing
