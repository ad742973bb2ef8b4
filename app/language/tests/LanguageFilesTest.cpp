// The language files that ship with the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/language/LanguageTable.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

// One shipped file: the language number passed to FillSprachList and the file's name inside
// ORV_LANGUAGE_FILES_DIR.
struct ShippedFile {
    int64_t language;
    std::string name;
};

class ShippedLanguageFile : public ::testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedLanguageFile, HoldsEveryEntryAndDecodesCleanly) {
    // The directory is joined to the name by plain concatenation, so it must end in a separator.
    const std::string raw = test::ReadFile(std::string(ORV_LANGUAGE_FILES_DIR) + GetParam().name);
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.back(), '\n');
    std::size_t lines = 0;
    for (char c : raw) lines += c == '\n';
    // Together with the final newline this means exactly kEntryCount lines, none left
    // unterminated.
    EXPECT_EQ(lines, static_cast<std::size_t>(lang::kEntryCount));

    LanguageTable table;
    // ASSERT ends the test here, because the checks below index a table that must have been
    // filled.
    ASSERT_EQ(FillSprachList(table, GetParam().language, ORV_LANGUAGE_FILES_DIR, lang::kEntryCount), FillResult::Filled);
    std::istringstream rawLines(raw);
    bool anyBeyondAscii = false;
    for (int i = 0; i < lang::kEntryCount; ++i) {
        std::string rawLine;
        std::getline(rawLines, rawLine);
        EXPECT_FALSE(table[i].empty()) << "entry " << i;
        // Every "?" must be one of the text's own: none may stand for an undecodable character.
        EXPECT_EQ(std::count(table[i].begin(), table[i].end(), '?'), std::count(rawLine.begin(), rawLine.end(), '?'))
            << "entry " << i;
        // A byte at or above 0x80 shows that an 8-bit character came through decoding.
        for (char c : table[i]) anyBeyondAscii |= static_cast<unsigned char>(c) >= 0x80;
    }
    if (GetParam().language == kLanguageGerman) {
        EXPECT_TRUE(anyBeyondAscii) << "German texts carry their umlauts";
    }

    // The program appends ":" to labels.
    for (int label : {lang::kTerrainValueLabel, lang::kRadiusLabel, lang::kWorldSizeLabel, lang::kGraphicsLabelAntiAliasing,
                      lang::kGraphicsLabelViewDistance, lang::kObjectAngleLabel, lang::kObjectLifeTimeMaxLabel,
                      lang::kLanguageChoiceLabel}) {
        // A label text that already ends in a colon would be shown with two.
        EXPECT_NE(table[label].back(), ':') << "entry " << label;
    }
}

TEST_P(ShippedLanguageFile, QuestionsEndAsQuestions) {
    LanguageTable table;
    FillSprachList(table, GetParam().language, ORV_LANGUAGE_FILES_DIR, lang::kEntryCount);
    // Both question entries must end in '?' in every shipped language.
    EXPECT_EQ(table[lang::kStoreGraphicsQuestion2].back(), '?');
    EXPECT_EQ(table[lang::kLeaveWorldQuestion].back(), '?');
}

// The name generator keeps the first two letters, so the instances are named DE and EN.
INSTANTIATE_TEST_SUITE_P(Both, ShippedLanguageFile,
                         ::testing::Values(ShippedFile{kLanguageGerman, "DE.de"}, ShippedFile{kLanguageEnglish, "EN.en"}),
                         [](const auto& info) { return info.param.name.substr(0, 2); });

}  // namespace
}  // namespace orv::app
