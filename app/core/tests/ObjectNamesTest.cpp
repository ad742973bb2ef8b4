/*
 * Checks that object names are a kind prefix followed by the id, and that IdFromObjectName reads
 * the id back only from a name of exactly that form.
 */
#include "app/core/ObjectNames.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(ObjectNames, NamesCarryTheirNumber) {
    EXPECT_EQ(GadgetObjectName(51), "gadget51");
    EXPECT_EQ(WindowObjectName(0), "window0");
    EXPECT_EQ(MenuObjectName(5), "menu5");
    EXPECT_EQ(IdFromObjectName("gadget", GadgetObjectName(77)), 77);
}

TEST(ObjectNames, ForeignNamesGiveNoNumber) {
    // A sign, trailing text, another prefix, a space or an oversized number all give no id.
    for (const char* name : {"", "gadget", "gadget-1", "gadget+3", "gadget3x", "window3", "gadget 3",
                             "gadget99999999999999", "qt_scrollarea_viewport"}) {
        EXPECT_EQ(IdFromObjectName("gadget", name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace orv::app
