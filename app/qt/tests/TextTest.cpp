/*
 * Checks both directions of the Windows-1252 conversion, that every nonzero byte comes back
 * unchanged, and that each character it cannot hold becomes one '?'.
 */
#include "app/qt/Text.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(QtText, Windows1252BytesBecomeTheirCharacters) {
    EXPECT_EQ(ToQString("Gr\xF6\xDF" "e"), QString::fromUtf8("Größe"));
    EXPECT_EQ(ToQString("\x80 \x9F"), QString::fromUtf8("€ Ÿ"));
    EXPECT_EQ(FromQString(QString::fromUtf8("Gebäude €")), "Geb\xE4" "ude \x80");
}

TEST(QtText, EveryByteSurvivesARoundTrip) {
    std::string all;
    // Covers bytes 1 to 255, including the 0x80-0x9F bytes that map through the table.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(FromQString(ToQString(all)), all);
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // One '?' per character, also for a character outside the basic plane.
    EXPECT_EQ(FromQString(QString::fromUtf8("a\u0416b\U0001F600c")), "a?b?c");
}

}  // namespace
}  // namespace orv::app
