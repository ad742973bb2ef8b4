#include "app/panels/core/ControlDescription.h"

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

}  // namespace orv::app
