/*
 * Resolves language entries into display and failure texts, and turns float fields into integer
 * spin values. EntryOf returns empty for entry -1 or any index outside the table, so such a text
 * is just its suffix.
 */
#include "app/panels/core/ControlDescription.h"

#include <cmath>
#include <limits>

namespace orv::app {
namespace {
std::string EntryOf(const LanguageTable& language, int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= language.size()) return {};
    return language[static_cast<std::size_t>(entry)];
}
}  // namespace

std::string ResolveText(const LanguageTable& language, const EntryText& text) {
    return EntryOf(language, text.entry) + text.suffix;
}

std::string FailureMessage(const LanguageTable& language, const FailureText& failure) {
    return EntryOf(language, failure.entry) + failure.suffix;
}

std::int64_t RoundForSpin(float value) {
    if (std::isnan(value)) return 0;
    // Beyond ±2^62 the spin is out of any range anyway; saturate rather than overflow.
    constexpr float kLimit = 4.6e18f;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    // llround rounds half away from zero, so 2.5f gives 3 and -2.5f gives -3. Values inside the
    // limit always fit in 64 bits.
    return std::llround(value);
}

}  // namespace orv::app
