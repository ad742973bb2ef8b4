#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/core/KeyBindings.h"
#include "world/core/DataFolder.h"

namespace orv::app {

// The settings file, from the program's working directory.
inline std::string SettingsFilePath() {
    return world::data::FromBin(world::data::folder::Settings) + "/EinstellungenMapEditor.pref";
}

// The settings keys, spelled exactly as they stand in the file.
namespace setting_key {
inline constexpr std::string_view Breite = "Breite";
inline constexpr std::string_view Hoehe = "Hoehe";
inline constexpr std::string_view PosX = "PosX";
inline constexpr std::string_view PosY = "PosY";
inline constexpr std::string_view AA = "AA";
inline constexpr std::string_view Schattenart = "Schattenart";
inline constexpr std::string_view Schattengroesse = "Schattengroesse";
inline constexpr std::string_view Filterungsart = "Filterungsart";
inline constexpr std::string_view AnisotrFilterung = "Anisotr. Filterung";
inline constexpr std::string_view Sichtdistanz = "Sichtdistanz";
inline constexpr std::string_view Sprache = "Sprache";
inline constexpr std::string_view Vorne = "Vorne";
inline constexpr std::string_view Hinten = "Hinten";
inline constexpr std::string_view Links = "Links";
inline constexpr std::string_view Rechts = "Rechts";
inline constexpr std::string_view UmsehenX = "UmsehenX";
inline constexpr std::string_view TrackUmX = "TrackUmX";
inline constexpr std::string_view UmsehenY = "UmsehenY";
inline constexpr std::string_view TrackUmY = "TrackUmY";
inline constexpr std::string_view Aktion1 = "Aktion1";
inline constexpr std::string_view Aktion2 = "Aktion2";
inline constexpr std::string_view ToggleZeiger = "ToggleZeiger";
inline constexpr std::string_view ToggleFPS = "ToggleFPS";
inline constexpr std::string_view ToggleGesch = "ToggleGesch";
inline constexpr std::string_view ZurMitte = "ZurMitte";
inline constexpr std::string_view RueckgaengigMB = "RueckgaengigMB";
inline constexpr std::string_view AutosicherungMinuten = "AutosicherungMinuten";
inline constexpr std::string_view LetzteWelt1 = "LetzteWelt1";
inline constexpr std::string_view LetzteWelt2 = "LetzteWelt2";
inline constexpr std::string_view LetzteWelt3 = "LetzteWelt3";
inline constexpr std::string_view LetzteWelt4 = "LetzteWelt4";
inline constexpr std::string_view LetzteWelt5 = "LetzteWelt5";
// The height of a height map's lowest and highest value at the last import, in hundredths of
// a unit (the file holds integers).
inline constexpr std::string_view HoehenkarteMin = "HoehenkarteMin";
inline constexpr std::string_view HoehenkarteMax = "HoehenkarteMax";
}  // namespace setting_key

struct SettingKey {
    std::string_view key;
    int64_t defaultValue;
};

// The window, graphics and language keys with their defaults; the binding keys and their
// defaults belong to the input bindings and follow them in the file.
inline constexpr std::array<SettingKey, 11> kShellSettingKeys = {{
    {setting_key::Breite, 1024},
    {setting_key::Hoehe, 768},
    {setting_key::PosX, 0},
    {setting_key::PosY, 0},
    {setting_key::AA, 0},
    {setting_key::Schattenart, 0},
    {setting_key::Schattengroesse, 0},
    {setting_key::Filterungsart, 0},
    {setting_key::AnisotrFilterung, 0},
    {setting_key::Sichtdistanz, 0},
    {setting_key::Sprache, 0},
}};

// The user's work: the memory the undo history may hold, in megabytes, the minutes between
// two autosaves (0: none), and the range of the last height map import (0 to 100 units at
// first). They follow the bindings, so older files keep their order.
inline constexpr std::array<SettingKey, 4> kWorkSettingKeys = {{
    {setting_key::RueckgaengigMB, 256},
    {setting_key::AutosicherungMinuten, 5},
    {setting_key::HoehenkarteMin, 0},
    {setting_key::HoehenkarteMax, 10000},
}};

// Every key with its default, in the order the file is created and read.
inline constexpr std::array<SettingKey, 29> kSettingKeys = [] {
    std::array<SettingKey, 29> keys{};
    std::size_t i = 0;
    for (const SettingKey& k : kShellSettingKeys) keys[i++] = k;
    for (const input::BindingSetting& b : input::kBindingSettings) keys[i++] = {b.key, b.defaultValue};
    for (const SettingKey& k : kWorkSettingKeys) keys[i++] = k;
    return keys;
}();

// The world folders opened last, newest first: text values, written once a world was opened
// and absent until then.
inline constexpr std::array<std::string_view, 5> kRecentWorldKeys = {
    setting_key::LetzteWelt1, setting_key::LetzteWelt2, setting_key::LetzteWelt3, setting_key::LetzteWelt4,
    setting_key::LetzteWelt5};

}  // namespace orv::app
