#include "app/core/PointerStatus.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(PointerStatus, NamesTileRowAndColumnXZAndHeight) {
    struct Case {
        PointerPosition at;
        const char* text;
    };
    const Case cases[] = {
        {{3, 12, 120.46, -33.0, 12.25}, "Kachel 3, 12   x 120.5   z -33.0   H\xF6he 12.3"},
        {{0, 0, -0.04, 0.0, -1.96}, "Kachel 0, 0   x 0.0   z 0.0   H\xF6he -2.0"},
        {{127, 127, 65535.99, -65536.0, 255.0}, "Kachel 127, 127   x 65536.0   z -65536.0   H\xF6he 255.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerStatusText("Kachel", "H\xF6he", c.at), c.text);
}

}  // namespace
}  // namespace orv::app
