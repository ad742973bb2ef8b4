#pragma once

// The run's settings: the values read at start and the file they are kept in. The file stays
// open for the run and is rewritten once, at its end, when anything was written to it.

#include <cstdint>
#include <optional>
#include <string>

#include "app/settings/Settings.h"
#include "app/settings/SettingsFile.h"

namespace orv::app {

class RunSettings {
public:
    // The stored language, read without creating the file: a missing file is made with its
    // defaults only by Load. The fallback when there is none.
    std::int64_t PeekLanguage(const std::string& path, std::int64_t fallback);
    // Opens the file (unless peeked already), or creates it holding every default, and reads
    // every value; keys that name no field go to otherKey (the bindings). False when the file
    // can be neither opened nor made.
    bool Load(const std::string& path, const SettingSink& otherKey);

    Settings& values() { return values_; }
    const Settings& values() const { return values_; }
    SettingsFile& file() { return file_; }

    void StoreLanguage(std::int64_t sprache);
    // The main window's outer position and inner size: kept as the window changes, stored when
    // the run ends normally.
    void KeepWindowGeometry(std::int64_t posX, std::int64_t posY, std::int64_t breite, std::int64_t hoehe);
    void StoreWindowGeometry();

    // Writes the file when anything was written. The absolute path of a file that could not be
    // written; nothing when it was, or was never open.
    std::optional<std::string> Close();

private:
    Settings values_;
    SettingsFile file_;
};

}  // namespace orv::app
