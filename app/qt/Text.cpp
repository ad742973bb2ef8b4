/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 one character at a time: ToQString turns
 * each byte into one QChar through Decode, and FromQString turns each character into one byte
 * through Encode. Bytes below 0x80 and from 0xA0 up keep the same number, so only 0x80-0x9F go
 * through the table.
 */
#include "app/qt/Text.h"

#include <array>

namespace orv::app {
namespace {

// Bytes 0x80-0x9F; the five bytes Windows-1252 leaves unassigned keep their own code point so
// that any byte string survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Decode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

// Inverts Decode with a linear search of the 32 table entries; a unit found in neither the ranges
// nor the table becomes '?'.
char Encode(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QString ToQString(std::string_view windows1252) {
    QString text;
    text.reserve(static_cast<qsizetype>(windows1252.size()));
    for (char c : windows1252) text.append(QChar(Decode(static_cast<unsigned char>(c))));
    return text;
}

std::string FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        // A surrogate pair is one character, so both units are consumed and one '?' is written. A
        // lone surrogate also gives '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        bytes.push_back(c.isSurrogate() ? '?' : Encode(c.unicode()));
    }
    return bytes;
}

}  // namespace orv::app
