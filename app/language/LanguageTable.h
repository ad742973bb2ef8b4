#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/language/LanguageEntries.h"
#include "world/core/DataFolder.h"

namespace orv::app {

// The display texts of the chosen language, 8-bit (code points up to U+00FF, one byte each).
using LanguageTable = std::array<std::string, lang::kEntryCount>;

// The folder of the language files, from the program's working directory.
inline std::string LanguageFolder() { return world::data::FromBin(world::data::folder::Languages) + "/"; }
inline constexpr int64_t kLanguageGerman = 0;
inline constexpr int64_t kLanguageEnglish = 1;
inline constexpr std::string_view kLanguageFileGerman = "DE.de";
inline constexpr std::string_view kLanguageFileEnglish = "EN.en";

// Texts that must work without a language table, 8-bit like the table.
inline constexpr std::string_view kNoSuchLanguageTitle = "Error";
inline constexpr std::string_view kNoSuchLanguageText = "This is no possible languageoption.\nFillSprachList() + ein";
inline constexpr std::string_view kLanguageChangedTitle = "Info";
inline constexpr std::string_view kLanguageChangedGerman = "Sprache wird erst beim Neustart ge\xE4ndert.";
inline constexpr std::string_view kLanguageChangedEnglish = "Language will be changed with next start.";
inline constexpr std::string_view kLanguageChoiceGerman = "Deutsch - DE";
inline constexpr std::string_view kLanguageChoiceEnglish = "English - EN";

// Bytes of one line kept for decoding; the rest of a longer line is skipped. Real texts are
// far shorter; the cap keeps a damaged file from filling memory.
inline constexpr std::size_t kMaxLanguageLineBytes = 4096;

// One line of UTF-8 to 8-bit text: ASCII is kept, two-byte sequences up to U+00FF become
// that byte, every other sequence (and a lead byte without its continuation) becomes "?",
// stray continuation bytes are dropped.
std::string DecodeLanguageLine(std::string_view utf8);

// Splits bytes that arrive in pieces of any size into lines (ending in CR, LF or CR LF) and
// stores the first `count` of them, decoded, as entries 0 … count − 1.
class LanguageLineReader {
public:
    LanguageLineReader(LanguageTable& table, int count);
    // False once every wanted line has been read.
    bool Feed(std::string_view bytes);
    // At the end of the input: the last unterminated line is stored, missing lines are empty.
    void Finish();

private:
    void Append(std::string_view part);
    void EndLine();

    LanguageTable& table_;
    std::size_t count_;
    std::size_t index_ = 0;
    std::string raw_;
    bool truncated_ = false;
    bool pendingCarriageReturn_ = false;
};

enum class FillResult {
    Filled,          // also when the file was missing or unreadable: the entries are empty then
    NoSuchLanguage,  // the caller shows kNoSuchLanguageTitle / kNoSuchLanguageText and ends
};

// Fills entries 0 … count − 1 from folder + "DE.de" (0) or "EN.en" (1). A missing file is
// created empty when its folder exists.
FillResult FillSprachList(LanguageTable& table, int64_t language, std::string_view folder, int count);

// Gives every empty added entry (from lang::kFirstAddedEntry on) its built-in text in the
// language (German for anything but English).
void FillAddedEntries(LanguageTable& table, int64_t language);

}  // namespace orv::app
