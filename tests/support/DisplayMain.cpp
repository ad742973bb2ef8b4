// Test main of the programs that need a display: one private Xvfb for the whole program.
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <memory>

namespace orv::test {
namespace {
std::unique_ptr<PrivateDisplay> gDisplay;
}
PrivateDisplay* CurrentDisplay() { return gDisplay.get(); }
}  // namespace orv::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no server.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    orv::test::gDisplay = std::make_unique<orv::test::PrivateDisplay>();
    const int result = RUN_ALL_TESTS();
    orv::test::gDisplay.reset();
    return result;
}
