// The decoder never grows its input, its output read back as UTF-8 decodes to itself, and
// the line reader gives the same table whatever sizes the input arrives in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/language/LanguageTable.h"

namespace {

std::string EncodeUtf8(std::string_view latin1) {
    std::string out;
    for (char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string decoded = orv::app::DecodeLanguageLine(bytes);
    if (decoded.size() > bytes.size()) std::abort();
    if (orv::app::DecodeLanguageLine(EncodeUtf8(decoded)) != decoded) std::abort();

    orv::app::LanguageTable whole;
    orv::app::LanguageLineReader wholeReader(whole, orv::app::lang::kEntryCount);
    wholeReader.Feed(bytes);
    wholeReader.Finish();

    // Piece sizes taken from the first byte, so the fuzzer explores the splits too.
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 17;
    orv::app::LanguageTable pieces;
    orv::app::LanguageLineReader pieceReader(pieces, orv::app::lang::kEntryCount);
    for (std::size_t at = 0; at < size; at += piece) pieceReader.Feed(bytes.substr(at, piece));
    pieceReader.Finish();
    if (pieces != whole) std::abort();
    for (const std::string& entry : whole) {
        if (entry.size() > orv::app::kMaxLanguageLineBytes) std::abort();
    }
    return 0;
}
