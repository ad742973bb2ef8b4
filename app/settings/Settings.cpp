/*
 * Maps named integer settings onto the fields of Settings. OpenOrCreateSettings opens the file, or
 * makes it and fills it with every default from kSettingKeys. ReadAllSettings then reads each
 * table key, falling back to its default, and stores it through StoreSettingField. Keys with no
 * field go to the caller's sink when one is given.
 */
#include "app/settings/Settings.h"

#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"

namespace orv::app {

bool StoreSettingField(Settings& settings, std::string_view key, int64_t value) {
    namespace k = setting_key;
    int64_t* field = nullptr;
    // Keys are compared exactly, not with SettingKeyEquals. This works because ReadAllSettings
    // passes the table's own spellings. For example, key Hoehe with 600 sets settings.Hoehe to 600
    // and returns true, while an unknown key leaves settings untouched.
    if (key == k::Breite) field = &settings.Breite;
    else if (key == k::Hoehe) field = &settings.Hoehe;
    else if (key == k::AA) field = &settings.AA;
    else if (key == k::Schattenart) field = &settings.Schattenart;
    else if (key == k::Schattengroesse) field = &settings.Schattengroesse;
    else if (key == k::Sichtdistanz) field = &settings.Sichtdistanz;
    else if (key == k::Filterungsart) field = &settings.Filterungsart;
    else if (key == k::AnisotrFilterung) field = &settings.AnisotrFilterung;
    else if (key == k::Sprache) field = &settings.Sprache;
    else if (key == k::PosX) field = &settings.PosX;
    else if (key == k::PosY) field = &settings.PosY;
    else if (key == k::RueckgaengigMB) field = &settings.RueckgaengigMB;
    else if (key == k::AutosicherungMinuten) field = &settings.AutosicherungMinuten;
    else if (key == k::HoehenkarteMin) field = &settings.HoehenkarteMin;
    else if (key == k::HoehenkarteMax) field = &settings.HoehenkarteMax;
    if (field == nullptr) return false;
    *field = value;
    return true;
}

bool OpenOrCreateSettings(SettingsFile& file, const std::string& path) {
    if (file.Open(path)) return true;
    if (!file.Create(path)) return false;
    // Only the copy in memory gains the defaults here; they reach disk when the file is closed.
    for (const SettingKey& entry : kSettingKeys) file.Write(entry.key, entry.defaultValue);
    return true;
}

Settings ReadAllSettings(const SettingsFile& file, const SettingSink& otherKey) {
    Settings settings;
    for (const SettingKey& entry : kSettingKeys) {
        const int64_t value = file.Read(entry.key, entry.defaultValue);
        if (!StoreSettingField(settings, entry.key, value) && otherKey) otherKey(entry.key, value);
    }
    return settings;
}

}  // namespace orv::app
