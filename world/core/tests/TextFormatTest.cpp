/*
 * Pins down the number and line format of the world's text files. AppendReal writes at most ten
 * decimals, trims trailing zeros, never writes a negative zero, and spells out infinities and NaN.
 * ScanInteger and ScanReal return both the value and how many characters they used, and ReadReal
 * and ReadInteger read the written forms back. ForEachLine splits text on any line end, and
 * LineFields splits one line at the separator, up to a cap on the field count.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "world/core/TextFormat.h"

namespace orv::world {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr int64_t I64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t I64Min = std::numeric_limits<int64_t>::min();

// Wraps the appending writer to return a fresh string for each value.
std::string Real(double v) {
    std::string out;
    AppendReal(out, v);
    return out;
}

TEST(WriteReal, TenDecimalsTrimmedAndTheSpecialForms) {
    struct Case {
        double value;
        const char* text;
    };
    // Values under half of 1e-10 round to zero and lose their sign, while 6e-11 rounds up to the
    // last decimal. Exact ties go to even: 1/2048 = 0.00048828125 keeps its 2, and 3/2048 =
    // 0.00146484375 turns its 7 into 8. 99999999.99999999 is stored as a nearby double, and the
    // written digits are that double's value rounded to ten decimals.
    const Case cases[] = {
        {1.5, "1.5"},
        {2.0, "2"},
        {-0.25, "-0.25"},
        {300, "300"},
        {0.1, "0.1"},
        {0.25, "0.25"},
        {0.0, "0"},
        {-0.0, "0"},
        {1e-11, "0"},   // rounds to zero
        {-4e-11, "0"},  // no "-0"
        {6e-11, "0.0000000001"},
        {-6e-11, "-0.0000000001"},
        {1.0 / 3.0, "0.3333333333"},
        {-2.0 / 3.0, "-0.6666666667"},
        {1.0 / 2048, "0.0004882812"},  // exact tie, to even
        {3.0 / 2048, "0.0014648438"},  // exact tie, to even (up)
        {123456.789, "123456.789"},
        {99999999.99999999, "99999999.9999999851"},
        {1e8, "100000000"},
        {-12345678912.5, "-12345678912.5"},
        {1e20, "100000000000000000000"},
        {4.9e-324, "0"},
        {Inf, "+Infinity"},
        {-Inf, "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(Real(c.value), c.text) << c.value;
}

// The exact fast path for ordinary magnitudes must agree with the library's fixed format.
TEST(WriteReal, AgreesWithCorrectlyRoundedFixedFormatting) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-14, 9);
    // Magnitudes from 1e-14 to 1e9 run from values that round to zero up to large ordinary ones.
    // Every fourth value becomes a multiple of 1/1024, which has at most ten decimals, so trimming
    // rather than rounding decides its text.
    for (int i = 0; i < 200000; ++i) {
        double v = unit(random) * std::pow(10.0, scale(random));
        if (i % 4 == 0) v = std::round(v * 1024) / 1024;  // many exact binary fractions
        char buffer[400];
        // to_chars in fixed form with precision 10 is correctly rounded; trimming its zeros and
        // point and mapping -0 to 0 gives the text AppendReal must produce.
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 10);
        std::string expected(buffer, r.ptr);
        while (expected.back() == '0') expected.pop_back();
        if (expected.back() == '.') expected.pop_back();
        if (expected == "-0") expected = "0";
        // hexfloat prints the failing double exactly.
        ASSERT_EQ(Real(v), expected) << std::hexfloat << v;
    }
}

TEST(ReadInteger, SignsBasesAndStopping) {
    struct Case {
        const char* text;
        int64_t value;
        size_t used;
    };
    // Leading blanks are skipped, a sign may come before the $ or % prefix, and scanning stops at
    // the first character that is not a digit of the base, so trailing blanks are not used. A sign
    // or prefix with no digit after it uses nothing. Decimal overflow clamps to the int64 limits
    // while all its digits still count as used; hex and binary values too long for 64 bits come
    // out as -1.
    const Case cases[] = {
        {"42", 42, 2},
        {"  -7", -7, 4},
        {"\t+5", 5, 3},
        {"0005", 5, 4},
        {"$1F", 31, 3},
        {"$ff", 255, 3},
        {"-$10", -16, 4},
        {"%101", 5, 4},
        {"%2", 0, 0},
        {"$", 0, 0},
        {"12abc", 12, 2},
        {"1.9", 1, 1},
        {"-1", -1, 2},
        {"3e5", 3, 1},
        {"", 0, 0},
        {"abc", 0, 0},
        {"+", 0, 0},
        {"--5", 0, 0},
        {" 7 ", 7, 2},
        {"NaN", 0, 0},
        {"9223372036854775807", I64Max, 19},
        {"99999999999999999999", I64Max, 20},
        {"-9223372036854775808", I64Min, 20},
        {"-99999999999999999999", I64Min, 21},
        {"$FFFFFFFFFFFFFFFF", -1, 17},
        {"$1FFFFFFFFFFFFFFFF", -1, 18},
        {"%11111111111111111111111111111111111111111111111111111111111111110", -1, 66},
    };
    for (const Case& c : cases) {
        const Scanned<int64_t> got = ScanInteger(c.text);
        EXPECT_EQ(got.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(got.used, c.used) << '"' << c.text << '"';
    }
}

TEST(ReadReal, DecimalExponentAndSpecialForms) {
    struct Case {
        const char* text;
        double value;
        size_t used;
    };
    // A missing integer part or a missing fraction part is accepted, but not both; e must be
    // followed by a digit, and a comma ends the number. Only the full word Infinity, in any case
    // and with an optional sign, is read, so inf uses nothing. Overflowing exponents give signed
    // infinity and underflowing ones give zero, with every character counted as used.
    const Case cases[] = {
        {"1.5", 1.5, 3},
        {"  -2.25", -2.25, 7},
        {"+3", 3, 2},
        {".5", 0.5, 2},
        {"5.", 5, 2},
        {"1e3", 1000, 3},
        {"1E-2", 0.01, 4},
        {"2.5e+1", 25, 6},
        {"1e", 1, 1},
        {"1.5x", 1.5, 3},
        {"1,5", 1, 1},
        {"", 0, 0},
        {"abc", 0, 0},
        {".", 0, 0},
        {"-", 0, 0},
        {"inf", 0, 0},
        {"+Infinity", Inf, 9},
        {"-infinity", -Inf, 9},
        {"INFINITY", Inf, 8},
        {"1e999", Inf, 5},
        {"-1e999", -Inf, 6},
        {"123456789e99999999999999", Inf, 24},
        {"1e-999", 0, 6},
        {"0.0000001e-400", 0, 14},
        {"\t7", 7, 2},
        {"-0", -0.0, 2},
    };
    for (const Case& c : cases) {
        const Scanned<double> got = ScanReal(c.text);
        EXPECT_EQ(got.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(got.used, c.used) << '"' << c.text << '"';
    }
    // NaN is read in any case and with a sign; isnan is used because NaN never compares equal.
    for (const char* nan : {"NaN", "nan", "-NaN", " nAn"}) EXPECT_TRUE(std::isnan(ReadReal(nan))) << nan;
    // What the writer produces for integers reads back as the same integer.
    for (int64_t v : {int64_t{3}, int64_t{-1}, int64_t{0}}) EXPECT_EQ(ReadInteger(Real(static_cast<double>(v))), v);
}

TEST(ReadReal, WrittenFormReadsBackToTheSameText) {
    std::mt19937_64 random(99);
    std::uniform_int_distribution<uint64_t> bits;
    // Random bit patterns reach every class of double, subnormals and NaN payloads included. The
    // text need not give back the same double, only a value that writes as the same text.
    for (int i = 0; i < 100000; ++i) {
        uint64_t b = bits(random);
        double v;
        std::memcpy(&v, &b, sizeof v);
        const std::string once = Real(v);
        ASSERT_EQ(Real(ReadReal(once)), once) << once;
    }
}

// Collects the lines ForEachLine reports and checks that its line numbers start at 1 and rise by
// one each time.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line, int64_t number) {
        EXPECT_EQ(number, static_cast<int64_t>(lines.size()) + 1);
        lines.emplace_back(line);
    });
    return lines;
}

TEST(ForEachLine, AcceptsEveryLineEnd) {
    using L = std::vector<std::string>;
    struct Case {
        std::string text;
        L lines;
    };
    // CR LF, LF and CR each end a line, while LF followed by CR counts as two ends. A final line
    // end adds no empty line, empty text has no lines, and a NUL byte stays inside its line.
    const Case cases[] = {
        {"a\r\nb\r\n", L{"a", "b"}},
        {"a\nb\n", L{"a", "b"}},
        {"a\rb\r", L{"a", "b"}},
        {"a\r\nb", L{"a", "b"}},
        {"a\r\n\r\nb", L{"a", "", "b"}},
        {"a\r\r\nb", L{"a", "", "b"}},
        {"a\n\rb", L{"a", "", "b"}},
        {"", L{}},
        {"\n", L{""}},
        {std::string("x\0y\n", 4), L{std::string("x\0y", 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

TEST(LineFields, SplitsAtTheSeparatorAndReadsMissingFieldsAsEmpty) {
    // Indexing past count gives an empty field rather than failing; a lone separator makes two
    // empty fields, and an empty line makes none.
    const LineFields three("1\x1C-2\x1C\xA7");
    ASSERT_EQ(three.count(), 3);
    EXPECT_EQ(three[1], "-2");
    EXPECT_EQ(three[2], "\xA7");
    EXPECT_EQ(three[7], "");
    EXPECT_EQ(LineFields("").count(), 0);
    EXPECT_EQ(LineFields("\x1C").count(), 2);

    std::string many;
    for (int i = 0; i < 20; ++i) many += std::to_string(i) + "\x1C";
    const LineFields overflow(many);
    // Twenty numbers, each followed by a separator, make twenty-one fields, which passes the cap:
    // count stops at MaxFields, moreThanMax reports the overflow, and fields under the cap such as
    // index 14 are still readable.
    EXPECT_EQ(overflow.count(), LineFields::MaxFields);
    EXPECT_TRUE(overflow.moreThanMax());
    EXPECT_EQ(overflow[14], "14");
    EXPECT_FALSE(three.moreThanMax());
}

}  // namespace
}  // namespace orv::world
