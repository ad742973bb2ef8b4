/*
 * Holds settings text as an ordered list of key, group and comment lines, and answers lookups and
 * writes against it. Parse strips a leading byte order mark, splits on CR, LF or CRLF, drops blank
 * lines and classifies each line by its first non-blank character. Serialise writes every line
 * back with CRLF and normalised spacing. Find and Write only use the lines before the first group
 * and match keys with ASCII case folded. Write refuses any key or value that would parse back
 * differently after Serialise.
 */
#include "app/settings/SettingsDocument.h"

#include <limits>

namespace orv::app {
namespace {

// Parse strips the mark and records it in byteOrderMark_, so Serialise can restore it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Every line is written with CRLF, whatever ending the input used.
constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only A to Z are folded; all other bytes, including those above 0x7F, must match exactly.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view TrimLeadingBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}

// Parse calls this only with a nonempty line whose first character is not blank.
SettingsLine ParseLine(std::string_view line) {
    SettingsLine out;
    if (line.front() == ';') {
        out.kind = SettingsLine::Kind::Comment;
        std::string_view text = line.substr(1);
        // Only one space is removed, matching the "; " that Serialise writes. So ";  indented"
        // keeps " indented" and reads back the same.
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        out.text = text;
    } else if (line.front() == '[') {
        out.kind = SettingsLine::Kind::Group;
        std::string_view name = line.substr(1);
        // The name runs to the first ']' or to the end, and anything after ']' is dropped. For
        // example, "[Group] rest" gives "Group".
        out.text = name.substr(0, name.find(']'));
    } else {
        out.kind = SettingsLine::Kind::Key;
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            out.text = TrimTrailingBlanks(line);
            out.hasEquals = false;
        } else {
            // Trailing blanks of the key and leading blanks of the value go. "key\t =\t 5 \t"
            // gives "key" and "5 \t", and the value keeps its trailing blanks.
            out.text = TrimTrailingBlanks(line.substr(0, eq));
            out.value = TrimLeadingBlanks(line.substr(eq + 1));
        }
    }
    return out;
}

}  // namespace

bool SettingKeyEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

int64_t ParseSettingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    // Accumulate towards the sign's own end so that the most negative value is reachable.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (negative) {
            // The value stays at or below zero, and division truncates toward zero. For
            // "-9223372036854775808", the last digit 8 meets value -922337203685477580, which is
            // not below (kMin+8)/10, so the value becomes exactly kMin. Any further digit keeps it
            // at kMin.
            value = (value < (kMin + digit) / 10) ? kMin : value * 10 - digit;
        } else {
            // For "9223372036854775808", the value 922337203685477580 exceeds (kMax-8)/10 =
            // 922337203685477579, so the result saturates at kMax.
            value = (value > (kMax - digit) / 10) ? kMax : value * 10 + digit;
        }
    }
    return value;
}

SettingsDocument SettingsDocument::Parse(std::string_view bytes) {
    SettingsDocument doc;
    if (bytes.starts_with(kByteOrderMark)) {
        doc.byteOrderMark_ = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    while (!bytes.empty()) {
        std::size_t end = bytes.find_first_of("\r\n");
        std::string_view raw = bytes.substr(0, end);
        if (end == std::string_view::npos) {
            bytes = {};
        } else {
            std::size_t next = end + 1;
            // CRLF counts as one line end, while a lone CR or LF each end a line. So "\n\r" makes
            // two empty lines.
            if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
            bytes.remove_prefix(next);
        }
        // A line of only blanks becomes empty and is dropped. A mark found after such a line stays
        // part of the key text.
        std::string_view line = TrimLeadingBlanks(raw);
        if (!line.empty()) doc.lines_.push_back(ParseLine(line));
    }
    return doc;
}

std::string SettingsDocument::Serialise() const {
    std::string out;
    // A first key that begins with the mark's bytes is kept off the file's start, where
    // the next read would take them for the mark.
    if (byteOrderMark_) {
        // The mark goes on its own line, which Parse drops as empty, so the mark can never join
        // the first key.
        out += kByteOrderMark;
        out += kLineEnd;
    } else if (!lines_.empty() && lines_.front().kind == SettingsLine::Kind::Key &&
               std::string_view(lines_.front().text).starts_with(kByteOrderMark)) {
        out += kLineEnd;
    }
    bool seenGroup = false;
    for (const SettingsLine& line : lines_) {
        switch (line.kind) {
        case SettingsLine::Kind::Group:
            // A blank line goes before every group but the first; Parse drops it again.
            if (seenGroup) out += kLineEnd;
            seenGroup = true;
            out += '[';
            out += line.text;
            out += ']';
            break;
        case SettingsLine::Kind::Comment:
            out += "; ";
            out += line.text;
            break;
        case SettingsLine::Kind::Key:
            out += line.text;
            if (line.hasEquals) {
                // The parsed value has no leading blanks, so the fixed " = " loses nothing on the
                // next parse.
                out += " = ";
                out += line.value;
            }
            break;
        }
        out += kLineEnd;
    }
    return out;
}

std::size_t SettingsDocument::FirstGroupIndex() const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == SettingsLine::Kind::Group) return i;
    }
    // With no group the whole document is searchable, and inserts go to the end.
    return lines_.size();
}

std::size_t SettingsDocument::FindIndex(std::string_view key) const {
    const std::size_t end = FirstGroupIndex();
    for (std::size_t i = 0; i < end; ++i) {
        // Later duplicates are never seen by Find or Write.
        if (lines_[i].kind == SettingsLine::Kind::Key && SettingKeyEquals(lines_[i].text, key)) return i;
    }
    return lines_.size();
}

std::optional<std::string_view> SettingsDocument::Find(std::string_view key) const {
    const std::size_t i = FindIndex(key);
    if (i == lines_.size()) return std::nullopt;
    // The view points into lines_ and holds only while the document is not modified.
    return std::string_view(lines_[i].value);
}

int64_t SettingsDocument::ReadInteger(std::string_view key, int64_t fallback) const {
    const auto value = Find(key);
    // A present value with no digits gives 0, not the fallback.
    return value ? ParseSettingInteger(*value) : fallback;
}

bool IsWritableSettingKey(std::string_view key) {
    // An '=' would split the key when read back, and CR or LF would start a new line.
    if (key.find_first_of("=\r\n") != std::string_view::npos) return false;
    if (key.empty()) return true;
    // Edge blanks would be trimmed on reading, and a leading ';' or '[' would make a comment or
    // group line.
    return !IsBlank(key.front()) && !IsBlank(key.back()) && key.front() != ';' && key.front() != '[';
}

bool SettingsDocument::Write(std::string_view key, std::string_view value) {
    // A leading blank would be trimmed on reading; trailing blanks survive, so they are allowed.
    if (!IsWritableSettingKey(key) || value.find_first_of("\r\n") != std::string_view::npos ||
        (!value.empty() && IsBlank(value.front()))) {
        return false;
    }
    const std::size_t found = FindIndex(key);
    if (found != lines_.size()) {
        SettingsLine& line = lines_[found];
        line.text = key;
        line.value = value;
        // A line read without '=' gains one from now on.
        line.hasEquals = true;
        return true;
    }
    // Before the first group, after its last key or comment line; at the very start when
    // the first group opens the file.
    const std::size_t at = FirstGroupIndex();
    SettingsLine line;
    line.text = key;
    line.value = value;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return true;
}

bool SettingsDocument::WriteInteger(std::string_view key, int64_t value) {
    // to_string gives plain decimal, which ParseSettingInteger reads back exactly, including the
    // 64-bit ends.
    return Write(key, std::to_string(value));
}

}  // namespace orv::app
