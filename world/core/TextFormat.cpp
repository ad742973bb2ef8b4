/*
 * Reads integers and reals from the front of text fields, writes them in the files' number forms,
 * and splits a line into fields. Both scanners skip blanks and a sign themselves; integers then go
 * through a digit loop with overflow tracking, reals through std::from_chars, and each reports how
 * many characters it used. AppendReal prints magnitudes below 1e8 by exact 128-bit integer
 * rounding and larger ones through std::to_chars, both trimmed to at most ten decimals. LineFields
 * keeps views into the line it splits, so the line must outlive it.
 */
#include "world/core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace orv::world {

namespace {

// Holds the mantissa (below 2^53) times 10^10 (below 2^34) without loss, a product below 2^87.
__extension__ typedef unsigned __int128 Uint128;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs at no greater than text.size(), or the subtraction wraps; word must be lower case, since
// only the text is folded.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        char c = text[at + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[k]) return false;
    }
    return true;
}

// For a decimal number whose value left the double range: true when it is too large
// (rather than too small). Looks at the position of the first significant digit and the
// exponent.
bool DecimalOverflows(std::string_view number) {
    size_t i = 0;
    int64_t magnitude = 0;  // decimal exponent of the first significant digit, roughly
    bool seenSignificant = false;
    int64_t intDigits = 0;
    while (i < number.size() && IsDigit(number[i])) {
        if (number[i] != '0' || seenSignificant) {
            seenSignificant = true;
            ++intDigits;
        }
        ++i;
    }
    if (seenSignificant) {
        magnitude = intDigits;
    } else if (i < number.size() && number[i] == '.') {
        ++i;
        int64_t zeros = 0;
        while (i < number.size() && number[i] == '0') {
            ++zeros;
            ++i;
        }
        magnitude = -zeros;
    }
    while (i < number.size() && number[i] != 'e' && number[i] != 'E') ++i;
    int64_t exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        while (i < number.size() && IsDigit(number[i])) {
            // Digits past a billion are still consumed but no longer added, so a long exponent
            // cannot overflow.
            if (exponent < 1000000000) exponent = exponent * 10 + (number[i] - '0');
            ++i;
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

void AppendDigits(std::string& out, uint64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

// Drops trailing zeros of a fraction, then the point when nothing follows it.
void TrimFraction(std::string& out, size_t numberStart) {
    // Without a point nothing is trimmed, so the zeros of "100" stay; "3.0000000000" becomes "3".
    if (out.find('.', numberStart) == std::string::npos) return;
    size_t end = out.size();
    while (end > numberStart && out[end - 1] == '0') --end;
    if (end > numberStart && out[end - 1] == '.') --end;
    out.resize(end);
}

// 10^10, the scale for ten decimals.
constexpr uint64_t TenPow10 = 10000000000ull;

}  // namespace

Scanned<int64_t> ScanInteger(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && IsBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int base = 10;
    if (i < field.size() && (field[i] == '$' || field[i] == '%')) base = field[i++] == '$' ? 16 : 2;

    uint64_t value = 0;
    bool overflow = false;
    const size_t firstDigit = i;
    for (; i < field.size(); ++i) {
        int digit = base == 16 ? HexValue(field[i]) : (IsDigit(field[i]) ? field[i] - '0' : -1);
        if (digit < 0 || digit >= base) break;
        // Detects that value * base + digit would pass 2^64 − 1; value then stops growing but the
        // loop keeps consuming digits, so used still covers them all.
        if (value > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
            overflow = true;
        } else {
            value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        }
    }
    // With no digit after the sign or prefix, used is 0 even though blanks, sign or prefix were
    // passed, so "$" or " -" read as no number.
    if (i == firstDigit) return {};

    int64_t result;
    if (base == 10) {
        // The negative limit is 2^63, so "-9223372036854775808" reads exactly while the positive
        // side stops at 2^63 − 1.
        const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        if (overflow || value > limit) value = limit;
        result = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
    } else {
        if (overflow) value = std::numeric_limits<uint64_t>::max();
        // Negating the pattern gives its two's complement: "-$1" yields all ones, which reads as
        // −1.
        result = static_cast<int64_t>(negative ? 0 - value : value);
    }
    return {result, i};
}

Scanned<double> ScanReal(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && IsBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';

    // Only the whole word is accepted, so "inf" alone is not a number; the sign applies to
    // infinity but is dropped for NaN.
    if (StartsWithNoCase(field, i, "infinity")) {
        const double inf = std::numeric_limits<double>::infinity();
        return {negative ? -inf : inf, i + 8};
    }
    if (StartsWithNoCase(field, i, "nan")) return {std::numeric_limits<double>::quiet_NaN(), i + 3};

    // A digit, or a point with a digit after it, must come first, so ".", "e5" or a second sign
    // give no number.
    const bool startsNumber = i < field.size() &&
        (IsDigit(field[i]) || (field[i] == '.' && i + 1 < field.size() && IsDigit(field[i + 1])));
    if (!startsNumber) return {};

    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    double value = 0;
    // On out_of_range from_chars leaves value unchanged but still moves ptr past the pattern,
    // which is the text DecimalOverflows judges.
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        value = DecimalOverflows(std::string_view(first, static_cast<size_t>(ptr - first)))
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    } else if (ec != std::errc()) {
        return {};
    }
    // The sign is applied after parsing, so "-0" gives negative zero.
    return {negative ? -value : value, static_cast<size_t>(ptr - field.data())};
}

void AppendInteger(std::string& out, int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

void AppendReal(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "+Infinity" : "-Infinity";
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < 1e8) {
        // Exact: magnitude = mantissa * 2^-shift, so magnitude * 10^10 rounds (half to even,
        // like the library's fixed formatting) from a 128-bit product.
        int exponent = 0;
        // magnitude = fraction × 2^exponent and fraction × 2^53 is a whole number, so magnitude =
        // mantissa / 2^shift exactly.
        const double fraction = std::frexp(magnitude, &exponent);
        const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
        // Below 1e8 the exponent is at most 27, so shift is at least 26; zero gives mantissa 0 and
        // shift 53.
        const int shift = 53 - exponent;  // > 0 because magnitude < 2^53
        const Uint128 product = static_cast<Uint128>(mantissa) * TenPow10;
        uint64_t scaled = 0;
        // From shift 100 on, half is at least 2^99 and exceeds any product, so the value rounds to
        // 0; the test also keeps the shift inside 128 bits.
        if (shift < 100) {
            Uint128 quotient = product >> shift;
            const Uint128 remainder = product - (quotient << shift);
            const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
            if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
            scaled = static_cast<uint64_t>(quotient);
        }
        // Both zero and, for example, −1e-11 print "0" with no sign.
        if (scaled == 0) {
            out += '0';
            return;
        }
        if (value < 0) out += '-';
        // Integer part, then the ten fraction digits padded on the left and stripped of trailing
        // zeros: scaled 12500000000 gives "1.25".
        AppendDigits(out, scaled / TenPow10);
        uint64_t fractionDigits = scaled % TenPow10;
        if (fractionDigits != 0) {
            char digits[10];
            for (int k = 9; k >= 0; --k) {
                digits[k] = static_cast<char>('0' + fractionDigits % 10);
                fractionDigits /= 10;
            }
            int length = 10;
            while (digits[length - 1] == '0') --length;
            out += '.';
            out.append(digits, static_cast<size_t>(length));
        }
        return;
    }
    // start marks where this number begins, so trimming never touches text already in out.
    char buffer[400];  // the largest double has 309 integer digits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    const size_t start = out.size();
    out.append(buffer, static_cast<size_t>(result.ptr - buffer));
    TrimFraction(out, start);
}

LineFields::LineFields(std::string_view line) {
    const char* p = line.data();
    const char* end = p + line.size();
    // An empty line has no fields at all, not one empty field.
    if (line.empty()) return;
    while (true) {
        // The last slot takes the rest of the line, separators included: sixteen fields leave
        // overflow_ false, seventeen set it.
        if (count_ == MaxFields - 1) {
            fields_[count_++] = std::string_view(p, static_cast<size_t>(end - p));
            overflow_ = std::memchr(p, FieldSeparator, static_cast<size_t>(end - p)) != nullptr;
            return;
        }
        const void* sep = std::memchr(p, FieldSeparator, static_cast<size_t>(end - p));
        if (!sep) {
            fields_[count_++] = std::string_view(p, static_cast<size_t>(end - p));
            return;
        }
        const char* s = static_cast<const char*>(sep);
        fields_[count_++] = std::string_view(p, static_cast<size_t>(s - p));
        p = s + 1;
    }
}

}  // namespace orv::world
