/*
 * Builds the toolkit names "window<N>", "gadget<N>" and "menu<N>" and parses the number back out
 * of such a name.
 */
#include "app/core/ObjectNames.h"

#include <charconv>

namespace orv::app {

std::string WindowObjectName(int id) { return "window" + std::to_string(id); }
std::string GadgetObjectName(int id) { return "gadget" + std::to_string(id); }
std::string MenuObjectName(int id) { return "menu" + std::to_string(id); }

std::optional<int> IdFromObjectName(std::string_view kind, std::string_view name) {
    // Using <= also rejects the bare kind with no digits, so digits is never empty below.
    if (name.size() <= kind.size() || name.substr(0, kind.size()) != kind) return std::nullopt;
    std::string_view digits = name.substr(kind.size());
    // from_chars would accept a leading minus, so "gadget-3" is refused here.
    if (digits.front() < '0' || digits.front() > '9') return std::nullopt;  // no sign, no space
    int id = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Trailing characters such as "gadget12a", or a number past int's range, give nothing.
    // "gadget007" gives 7.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

}  // namespace orv::app
