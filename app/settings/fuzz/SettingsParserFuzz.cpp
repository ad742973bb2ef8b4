// Parsing, writing and parsing again must give the same document and the same bytes, and
// reading and writing keys on arbitrary input must never break that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/settings/SettingsDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    orv::app::SettingsDocument doc = orv::app::SettingsDocument::Parse(bytes);
    const std::string first = doc.Serialise();
    const orv::app::SettingsDocument again = orv::app::SettingsDocument::Parse(first);
    if (!(again == doc) || again.Serialise() != first) std::abort();

    // Write over a key the input holds (the first one) and add a fixed one.
    std::string key = "Breite";
    for (const orv::app::SettingsLine& line : doc.lines()) {
        if (line.kind == orv::app::SettingsLine::Kind::Key) {
            key = line.text;
            break;
        }
    }
    (void)doc.ReadInteger(key, 1);
    if (!doc.WriteInteger(key, -42) || doc.ReadInteger(key, 0) != -42) std::abort();
    doc.WriteInteger("Sprache", 1);
    if (doc.ReadInteger("Sprache", 0) != 1) std::abort();
    const std::string written = doc.Serialise();
    if (orv::app::SettingsDocument::Parse(written).Serialise() != written) std::abort();
    return 0;
}
