/*
 * Tests SettingsDocument and its free functions. It covers how each line kind parses, line ends
 * and blank lines, integer parsing with saturation, and lookup by case and position. It also
 * covers where writes go, which keys and values are refused, and exact serialised output. Large
 * random and oversized input must come back identical after a serialise and parse.
 */
#include "app/settings/SettingsDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace orv::app {
namespace {

using Kind = SettingsLine::Kind;

// One parsed line expected from a single-line input.
struct LineCase {
    std::string input;
    Kind kind;
    std::string text;
    std::string value;
    bool hasEquals;
};

TEST(SettingsParse, EachKindOfLine) {
    // Among the cases, trailing blanks stay in values, and a comment loses only one leading space.
    // The embedded NUL case shows that the parser works by length, not by terminator.
    const LineCase cases[] = {
        {"Breite = 800", Kind::Key, "Breite", "800", true},
        {" \t breite=800", Kind::Key, "breite", "800", true},
        {"key\t =\t 5 \t", Kind::Key, "key", "5 \t", true},
        {"a=b=c", Kind::Key, "a", "b=c", true},
        {"= 5", Kind::Key, "", "5", true},
        {"Anisotr. Filterung = 3", Kind::Key, "Anisotr. Filterung", "3", true},
        {"no equals sign  ", Kind::Key, "no equals sign", "", false},
        {"; a comment", Kind::Comment, "a comment", "", true},
        {";  indented", Kind::Comment, " indented", "", true},
        {";tight", Kind::Comment, "tight", "", true},
        {"  [Group] rest ignored", Kind::Group, "Group", "", true},
        {"[unclosed", Kind::Group, "unclosed", "", true},
        {std::string("k\0y = 1\0", 8), Kind::Key, std::string("k\0y", 3), std::string("1\0", 2), true},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.input);
        const SettingsDocument doc = SettingsDocument::Parse(c.input);
        // Each input holds exactly one non-blank line.
        ASSERT_EQ(doc.lines().size(), 1u);
        const SettingsLine& line = doc.lines()[0];
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.value, c.value);
        EXPECT_EQ(line.hasEquals, c.hasEquals);
    }
}

TEST(SettingsParse, LineEndsAndEmptyLines) {
    // The endings are a lone CR, LF, CRLF, an empty CRLF line, a blank-only line, LF and CR.
    // Everything but the four keys is dropped, and "d=4" needs no ending.
    const SettingsDocument doc = SettingsDocument::Parse("a=1\rb=2\nc=3\r\n\r\n \t \n\n\rd=4");
    ASSERT_EQ(doc.lines().size(), 4u);
    EXPECT_EQ(doc.ReadInteger("a", -1), 1);
    EXPECT_EQ(doc.ReadInteger("b", -1), 2);
    EXPECT_EQ(doc.ReadInteger("c", -1), 3);
    EXPECT_EQ(doc.ReadInteger("d", -1), 4);
}

TEST(SettingsParse, IntegerValues) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The cases include "- 5" giving 0, because blanks after the sign are not skipped, and values
    // past either end saturating.
    const std::pair<std::string, int64_t> cases[] = {
        {"800", 800},
        {"  -12abc", -12},
        {"\t+7", 7},
        {"12 34", 12},
        {"0x10", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"123456789012345678901234567890", kMax},
        {"-9223372036854775808", kMin},
        {"-9223372036854775809", kMin},
        {"-99999999999999999999999999", kMin},
        {"00000000000000000000000000042", 42},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseSettingInteger(text), expected) << text;
    }
}

TEST(SettingsLookup, CaseInsensitiveFirstMatchBeforeFirstGroup) {
    // The second spelling of breite is a duplicate and loses to the first.
    const SettingsDocument doc = SettingsDocument::Parse(
        "AA = letters\r\nbreite = 800\r\nBREITE = 900\r\n[Group]\r\nHoehe = 600\r\n");
    EXPECT_EQ(doc.ReadInteger("Breite", 1024), 800);
    EXPECT_EQ(doc.ReadInteger("AA", 5), 0) << "a value with no digits reads as 0, not the default";
    EXPECT_EQ(doc.ReadInteger("Hoehe", 768), 768) << "keys after the first group are not searched";
    EXPECT_EQ(doc.ReadInteger("PosX", -3), -3);
    EXPECT_FALSE(SettingKeyEquals("Breite", "Breit"));
    EXPECT_TRUE(SettingKeyEquals("ANISOTR. filterung", "Anisotr. Filterung"));
}

TEST(SettingsWrite, ReplacesInPlaceWithNewSpelling) {
    // Every key line is rewritten with " = ", so "sprache=1" also comes out as "sprache = 1".
    SettingsDocument doc = SettingsDocument::Parse("; top\r\nsprache=1\r\nbreite=800\r\nOther = x\r\n");
    doc.WriteInteger("Breite", 1600);
    EXPECT_EQ(doc.Serialise(), "; top\r\nsprache = 1\r\nBreite = 1600\r\nOther = x\r\n");
}

TEST(SettingsWrite, NewKeysGoBeforeTheFirstGroup) {
    struct Case {
        std::string before;
        std::string after;
    };
    // The cases cover an empty document, where the key is appended, and a group first, where the
    // key goes to the start. They also cover a PosX after a group, which is not matched, so the
    // new line goes before [G].
    const Case cases[] = {
        {"", "PosX = -5\r\n"},
        {"Sprache = 1\r\n", "Sprache = 1\r\nPosX = -5\r\n"},
        {"a = 1\r\n; note\r\n[G]\r\nPosX = 9\r\n", "a = 1\r\n; note\r\nPosX = -5\r\n[G]\r\nPosX = 9\r\n"},
        {"[G]\r\nb = 2\r\n", "PosX = -5\r\n[G]\r\nb = 2\r\n"},
    };
    for (const Case& c : cases) {
        SettingsDocument doc = SettingsDocument::Parse(c.before);
        doc.WriteInteger("PosX", -5);
        EXPECT_EQ(doc.Serialise(), c.after) << c.before;
    }
}

TEST(SettingsWrite, RefusesKeysAndValuesNoLineCouldHold) {
    const std::string before = "a = 1\r\n";
    SettingsDocument doc = SettingsDocument::Parse(before);
    // Each key would read back as something else: a split key, a new line, trimmed blanks, a
    // comment or a group.
    for (const std::string key : {"x=y", "x\r\ny = 2", "x\n", " lead", "trail\t", "; note", "[group"}) {
        EXPECT_FALSE(doc.WriteInteger(key, 1)) << key;
    }
    EXPECT_FALSE(doc.Write("a", "1\r\nInjected = 1"));
    EXPECT_FALSE(doc.Write("a", " padded"));
    // Refused writes leave the document unchanged.
    EXPECT_EQ(doc.Serialise(), before);
    // An '=' in a value is allowed, since only the first '=' splits a line.
    EXPECT_TRUE(doc.Write("a", "text after = sign"));
}

TEST(SettingsSerialise, GroupsCommentsAndByteOrderMark) {
    const std::string input =
        "\xEF\xBB\xBF" "key=1\n;c\n[One]\nx=2\n\n\n[Two]\n[Three]\nnoequals\n";
    const SettingsDocument doc = SettingsDocument::Parse(input);
    EXPECT_TRUE(doc.hasByteOrderMark());
    // The expected output puts the mark on its own line and a blank line before every group after
    // the first. It drops the input's empty lines and writes "noequals" without " = ".
    const std::string expected =
        "\xEF\xBB\xBF\r\n"
        "key = 1\r\n"
        "; c\r\n"
        "[One]\r\n"
        "x = 2\r\n"
        "\r\n[Two]\r\n"
        "\r\n[Three]\r\n"
        "noequals\r\n";
    EXPECT_EQ(doc.Serialise(), expected);
    EXPECT_EQ(SettingsDocument::Parse(expected), doc);
}

TEST(SettingsBadInput, GarbageAndLongLinesRoundTrip) {
    // The fixed seed makes the random bytes the same on every run.
    std::mt19937 random(7);
    std::string garbage(1 << 16, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // A key whose million-digit value saturates, followed by a megabyte line with no '=' and no
    // line end.
    const std::string longLine = "Breite = " + std::string(1 << 20, '9') + "\r\n" + std::string(1 << 20, 'x');
    // The mark is not at the start, so it stays in the key text, and Serialise must write a line
    // end before it.
    const std::string markAfterEmptyLine = "\n\xEF\xBB\xBF" "key = 1\r\n";
    for (const std::string& input : {garbage, longLine, markAfterEmptyLine}) {
        const SettingsDocument doc = SettingsDocument::Parse(input);
        const SettingsDocument again = SettingsDocument::Parse(doc.Serialise());
        EXPECT_EQ(again, doc);
        EXPECT_EQ(again.Serialise(), doc.Serialise());
    }
    // The long run of nines saturates at the 64-bit maximum rather than wrapping.
    EXPECT_EQ(SettingsDocument::Parse(longLine).ReadInteger("Breite", 0), std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace orv::app
