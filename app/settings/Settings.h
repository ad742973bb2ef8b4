#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orv::app {

class SettingsFile;

// Window geometry, graphics options, language and the bounds of the user's work as read at start.
struct Settings {
    int64_t Breite = 0;
    int64_t Hoehe = 0;
    int64_t AA = 0;
    int64_t Schattenart = 0;
    int64_t Schattengroesse = 0;
    int64_t Sichtdistanz = 0;
    int64_t Filterungsart = 0;
    int64_t AnisotrFilterung = 0;
    int64_t Sprache = 0;
    int64_t PosX = 0;
    int64_t PosY = 0;
    int64_t RueckgaengigMB = 0;
    int64_t AutosicherungMinuten = 0;
    int64_t HoehenkarteMin = 0;
    int64_t HoehenkarteMax = 0;
};

// Stores value in the field the key names; false for keys that are no field of Settings
// (the input bindings and sensitivities).
bool StoreSettingField(Settings& settings, std::string_view key, int64_t value);

// Opens the settings file, or creates it holding every key with its default. False only
// when it could not be created; the caller ends the start-up then.
bool OpenOrCreateSettings(SettingsFile& file, const std::string& path);

// Reads every key (its default when absent) in file order into the returned Settings;
// the keys that are no Settings field go to otherKey.
using SettingSink = std::function<void(std::string_view key, int64_t value)>;
Settings ReadAllSettings(const SettingsFile& file, const SettingSink& otherKey);

}  // namespace orv::app
