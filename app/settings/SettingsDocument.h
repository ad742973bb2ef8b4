#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// One line of the settings text, as kept between reading and writing.
struct SettingsLine {
    enum class Kind { Key, Group, Comment };
    Kind kind = Kind::Key;
    std::string text;   // key, group name or comment text
    std::string value;  // key lines only: the text after "=", leading blanks removed
    bool hasEquals = true;  // a key line read without "=" is written back without one

    bool operator==(const SettingsLine&) const = default;
};

// The whole settings text in memory: every key, group and comment line in file order.
// Empty lines are not kept; they carry nothing.
class SettingsDocument {
public:
    static SettingsDocument Parse(std::string_view bytes);
    std::string Serialise() const;

    // Keys match without regard to ASCII letter case; only lines before the first group
    // are searched and the first match wins.
    std::optional<std::string_view> Find(std::string_view key) const;
    int64_t ReadInteger(std::string_view key, int64_t fallback) const;

    // Replaces the value in place (the key takes the new spelling), or inserts a new line
    // after the last key or comment line before the first group. Refuses (false) a key or
    // value that would not read back as itself, so no write can add or break lines.
    bool Write(std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view key, int64_t value);

    bool hasByteOrderMark() const { return byteOrderMark_; }
    const std::vector<SettingsLine>& lines() const { return lines_; }

    bool operator==(const SettingsDocument&) const = default;

private:
    std::size_t FindIndex(std::string_view key) const;  // lines_.size() when absent
    std::size_t FirstGroupIndex() const;

    std::vector<SettingsLine> lines_;
    bool byteOrderMark_ = false;
};

// Decimal with optional leading blanks and sign; characters after the digits are ignored;
// no digits gives 0. Values beyond the 64-bit range saturate at its ends.
int64_t ParseSettingInteger(std::string_view text);

bool SettingKeyEquals(std::string_view a, std::string_view b);
bool IsWritableSettingKey(std::string_view key);

}  // namespace orv::app
