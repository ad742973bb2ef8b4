/*
 * Tests for the language module: how DecodeLanguageLine turns UTF-8 into 8-bit text, how
 * LanguageLineReader splits fed chunks into table entries, and how FillSprachList picks, reads and
 * creates language files. Filled pre-fills a table with a marker, so each test can tell which
 * entries a call overwrote, cleared or left alone. Each file test works in its own TempDir, which
 * Folder passes with a trailing slash.
 */
#include "app/language/LanguageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "support/TempDir.h"

namespace orv::app {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

TEST(DecodeLanguageLine, Rules) {
    // Each pair is raw input and expected output. Characters up to U+00FF become one byte. Higher
    // characters and malformed or truncated sequences each become one '?'. Stray continuation
    // bytes are dropped without a mark.
    const std::pair<std::string, std::string> cases[] = {
        {"Neue Welt", "Neue Welt"},
        {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\xF6\xDF" "e"},    // ö ß become single bytes
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},                  // the ends of the 8-bit range
        {"5 \xE2\x82\xAC", "5 ?"},                          // euro sign, above U+00FF
        {"\xC4\x80", "?"},                                  // U+0100, two bytes but too high
        {"\xF0\x9F\x98\x80!", "?!"},                        // four bytes
        {"\xEF\xBB\xBFTitel", "?Titel"},                    // byte-order mark
        {"\xC3", "?"},                                      // lead byte at the end
        {"\xC3" "A", "?A"},                                 // lead byte without continuation
        {"\xE2\x82" "x", "?x"},                             // truncated three-byte sequence
        {"\x80\xBF" "A\x80", "A"},                          // stray continuation bytes
        {"\xC0\xAF\xC1\x81", "??"},                         // overlong spellings of ASCII
        {"\xF8\xFF\xFE", "???"},                            // bytes that start nothing
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(DecodeLanguageLine(input), expected) << input;
    }
}

// A table in which every entry holds marker.
LanguageTable Filled(const std::string& marker) {
    LanguageTable table;
    table.fill(marker);
    return table;
}

TEST(LanguageLineReader, LineEndsInAnyChunking) {
    // CR alone ends a line, and CR followed by LF is a single end, so "d\r\r\n" gives "d" and then
    // "". Finish keeps the unterminated "e".
    const std::string input = "a\r\nb\rc\n\nd\r\r\ne";
    const std::string expected[] = {"a", "b", "c", "", "d", "", "e"};
    // Every chunk size from 1 up to the whole input is tried. A CR at the end of one chunk and the
    // LF at the start of the next must still count as one line end.
    for (std::size_t piece = 1; piece <= input.size(); ++piece) {
        LanguageTable table = Filled("x");
        LanguageLineReader reader(table, lang::kEntryCount);
        for (std::size_t at = 0; at < input.size(); at += piece) reader.Feed(std::string_view(input).substr(at, piece));
        reader.Finish();
        for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(table[i], expected[i]) << piece << " " << i;
        // Entries past the last line are cleared, not left at "x".
        EXPECT_EQ(table[std::size(expected)], "");
        EXPECT_EQ(table[lang::kEntryCount - 1], "");
    }
}

TEST(LanguageLineReader, OverlongLinesAreCutAtACharacter) {
    LanguageTable table;
    LanguageLineReader reader(table, 3);
    // One byte of padding puts a two-byte character across the cap.
    const std::string longLine = "x" + std::string((1u << 20) / 2 * 2, '\0');
    std::string umlauts = "x";
    while (umlauts.size() < (1u << 20)) umlauts += "\xC3\xA4";
    // With a count of 3 the fourth line, "ignored", has no entry to go to.
    reader.Feed(umlauts + "\n" + longLine + "\nnext\nignored");
    reader.Finish();
    ASSERT_LE(table[0].size(), kMaxLanguageLineBytes);
    EXPECT_GT(table[0].size(), kMaxLanguageLineBytes / 2 - 2);
    // No '?' means the cut did not split a two-byte sequence.
    EXPECT_EQ(table[0].find('?'), std::string::npos);
    // NUL bytes decode to themselves, one byte each, so this line is cut exactly at the cap.
    EXPECT_EQ(table[1].size(), kMaxLanguageLineBytes);
    EXPECT_EQ(table[2], "next");
}

class FillSprachListTest : public ::testing::Test {
protected:
    // FillSprachList appends the file name directly to the folder, so the folder ends with '/'.
    std::string Folder() const { return dir_.path().string() + "/"; }
    TempDir dir_;
};

TEST_F(FillSprachListTest, ChoosesTheFileByLanguage) {
    WriteFile(dir_ / "DE.de", "Welteneditor\r\nzwei\r\n");
    WriteFile(dir_ / "EN.en", "World editor\nTwo\n");
    LanguageTable table = Filled("old");
    // Language 0 reads DE.de. CRLF endings are stripped, and every entry after the file's two
    // lines is emptied.
    EXPECT_EQ(FillSprachList(table, 0, Folder(), lang::kEntryCount), FillResult::Filled);
    EXPECT_EQ(table[lang::kMainWindowTitle], "Welteneditor");
    EXPECT_EQ(table[1], "zwei");
    EXPECT_EQ(table[2], "");
    // A second fill replaces the whole table, including entries only the German file set.
    EXPECT_EQ(FillSprachList(table, 1, Folder(), lang::kEntryCount), FillResult::Filled);
    EXPECT_EQ(table[lang::kMainWindowTitle], "World editor");
    EXPECT_EQ(table[lang::kLanguageChoiceLabel], "");
}

TEST_F(FillSprachListTest, OtherLanguagesAreRefusedWithoutTouchingAnything) {
    // A negative value, the value just past English, and a value beyond 32 bits are all refused.
    for (const int64_t language : {int64_t{-1}, int64_t{2}, int64_t{1} << 40}) {
        LanguageTable table = Filled("keep");
        EXPECT_EQ(FillSprachList(table, language, Folder(), lang::kEntryCount), FillResult::NoSuchLanguage);
        EXPECT_EQ(table, Filled("keep"));
    }
    // A refused language creates no file.
    EXPECT_TRUE(fs::is_empty(dir_.path()));
    EXPECT_EQ(kNoSuchLanguageText, "This is no possible languageoption.\nFillSprachList() + ein");
}

TEST_F(FillSprachListTest, LineCountsAndByteOrderMark) {
    std::string fifty = "\xEF\xBB\xBF";
    for (int i = 0; i < 50; ++i) fifty += "Zeile " + std::to_string(i) + "\n";
    WriteFile(dir_ / "DE.de", fifty);
    LanguageTable table = Filled("old");
    FillSprachList(table, 0, Folder(), lang::kEntryCount);
    // The byte-order mark is not stripped; like any character above U+00FF it decodes to '?'.
    EXPECT_EQ(table[0], "?Zeile 0");
    EXPECT_EQ(table[49], "Zeile 49");
    for (int i = 50; i < lang::kEntryCount; ++i) EXPECT_EQ(table[i], "") << i;

    std::string many;
    for (int i = 0; i < 200; ++i) many += "Line " + std::to_string(i) + "\r\n";
    WriteFile(dir_ / "EN.en", many);
    FillSprachList(table, 1, Folder(), lang::kEntryCount);
    // Lines beyond kEntryCount are dropped, and the last entry takes line kEntryCount - 1.
    EXPECT_EQ(table[lang::kEntryCount - 1], "Line " + std::to_string(lang::kEntryCount - 1));

    table = Filled("old");
    // A count of 10 fills only entries 0 to 9.
    FillSprachList(table, 1, Folder(), 10);
    EXPECT_EQ(table[9], "Line 9");
    EXPECT_EQ(table[10], "old") << "entries past count are not touched";
    // A count above the table size still fills only kEntryCount entries.
    FillSprachList(table, 1, Folder(), 1000);
    EXPECT_EQ(table[lang::kEntryCount - 1], "Line " + std::to_string(lang::kEntryCount - 1));
}

TEST_F(FillSprachListTest, AFileWithoutTheAddedEntriesGetsTheBuiltInTexts) {
    std::string original;
    for (int i = 0; i < lang::kFirstAddedEntry; ++i) original += "Zeile " + std::to_string(i) + "\n";
    WriteFile(dir_ / "DE.de", original + "Mein Bearbeiten\n");
    WriteFile(dir_ / "EN.en", original);
    LanguageTable german;
    FillSprachList(german, kLanguageGerman, Folder(), lang::kEntryCount);
    // FillAddedEntries gives built-in texts to the added entries the file left empty, and keeps
    // the ones the file gave.
    FillAddedEntries(german, kLanguageGerman);
    // "Zeile 113" is the line at kFirstAddedEntry - 1, so this expectation holds only while
    // kFirstAddedEntry is 114.
    EXPECT_EQ(german[lang::kFirstAddedEntry - 1], "Zeile 113");
    EXPECT_EQ(german[lang::kMenuEdit], "Mein Bearbeiten") << "a text the file gives wins";
    // The built-in German text holds ü and ä as single 8-bit bytes, the same form decoding
    // produces.
    EXPECT_EQ(german[lang::kMenuUndo], "R\xFC" "ckg\xE4ngig");
    LanguageTable english;
    FillSprachList(english, kLanguageEnglish, Folder(), lang::kEntryCount);
    FillAddedEntries(english, kLanguageEnglish);
    EXPECT_EQ(english[lang::kFirstAddedEntry - 1], "Zeile 113");
    for (int i = lang::kFirstAddedEntry; i < lang::kEntryCount; ++i) EXPECT_FALSE(english[i].empty()) << i;
    EXPECT_EQ(english[lang::kMenuRedo], "Redo");
}

TEST_F(FillSprachListTest, MissingFileIsCreatedEmptyMissingFolderIsLeftAlone) {
    LanguageTable table = Filled("old");
    // A missing file in an existing folder is created empty, every entry is cleared, and the
    // result is still Filled.
    EXPECT_EQ(FillSprachList(table, 1, Folder(), lang::kEntryCount), FillResult::Filled);
    EXPECT_EQ(table, Filled(""));
    ASSERT_TRUE(fs::exists(dir_ / "EN.en"));
    EXPECT_EQ(fs::file_size(dir_ / "EN.en"), 0u);
    fs::remove(dir_ / "EN.en");

    table = Filled("old");
    // A missing folder is not created, yet the result is Filled with all entries empty.
    EXPECT_EQ(FillSprachList(table, 0, Folder() + "missing/", lang::kEntryCount), FillResult::Filled);
    EXPECT_EQ(table, Filled(""));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    // A folder or a pipe with no writer where the file should be: empty texts, no waiting.
    fs::create_directory(dir_ / "DE.de");
    // The FIFO has no writer, so blocking on opening it would hang this loop.
    ASSERT_EQ(::mkfifo((dir_ / "EN.en").c_str(), 0600), 0);
    for (const int64_t language : {kLanguageGerman, kLanguageEnglish}) {
        table = Filled("old");
        EXPECT_EQ(FillSprachList(table, language, Folder(), lang::kEntryCount), FillResult::Filled);
        EXPECT_EQ(table, Filled(""));
    }
}

}  // namespace
}  // namespace orv::app
