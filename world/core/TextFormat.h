#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The number and line forms shared by the world's text files.
namespace orv::world {

inline constexpr char FieldSeparator = '\x1C';
inline constexpr char TileMarker = '\xA7';  // "§" in Windows-1252
inline constexpr const char* LineEnd = "\r\n";

// A number read from the front of a field. `used` is the count of characters that formed
// the number (leading blanks included); 0 when the field held no number, which reads as 0.
template <class T>
struct Scanned {
    T value = 0;
    size_t used = 0;
};

// Blanks and tabs, an optional sign, then decimal digits, or "$" and hexadecimal digits, or
// "%" and binary digits; reading stops at the first other character. Decimal values beyond
// the 64-bit range are held at its ends; "$" and "%" give the 64-bit pattern of their digits
// (more than 64 bits: all ones).
Scanned<int64_t> ScanInteger(std::string_view field);
inline int64_t ReadInteger(std::string_view field) { return ScanInteger(field).value; }

// Blanks, an optional sign, digits with an optional fraction and exponent, or "Infinity" or
// "NaN" in any letter case; reading stops at the first character that does not fit.
// Magnitudes beyond the double range give infinity, below it zero.
Scanned<double> ScanReal(std::string_view field);
inline double ReadReal(std::string_view field) { return ScanReal(field).value; }

// Decimal with a leading "-" when negative.
void AppendInteger(std::string& out, int64_t value);

// Fixed point rounded to ten decimals, trailing zeros and a bare point dropped; "0" for
// values that round to zero of either sign; "+Infinity", "-Infinity", "NaN".
void AppendReal(std::string& out, double value);

// Calls line(text, number) for each line of the text, numbers from 1. Accepts CR LF, LF
// and CR as line ends and a last line without one; the line text excludes the line end.
template <class LineFn>
void ForEachLine(std::string_view text, LineFn&& line) {
    const char* p = text.data();
    const char* end = p + text.size();
    int64_t number = 0;
    while (p < end) {
        const char* start = p;
        while (p < end && *p != '\n' && *p != '\r') ++p;
        line(std::string_view(start, static_cast<size_t>(p - start)), ++number);
        if (p < end) {
            if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
            ++p;
        }
    }
}

// The fields of one line, split at the field separator. Fields past the end read as empty.
class LineFields {
public:
    static constexpr int MaxFields = 16;  // more than any record has; the rest stays in the last

    explicit LineFields(std::string_view line);
    int count() const { return count_; }  // fields present, at most MaxFields
    bool moreThanMax() const { return overflow_; }
    std::string_view operator[](int index) const {  // from 0
        return index < count_ ? fields_[index] : std::string_view();
    }

private:
    std::string_view fields_[MaxFields];
    int count_ = 0;
    bool overflow_ = false;
};

}  // namespace orv::world
