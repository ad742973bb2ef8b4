/*
 * Holds the run's settings values together with the open SettingsFile they come from. PeekLanguage
 * may open the file early, and Load then reuses that open file instead of opening it again.
 * StoreLanguage writes to the file at once, while window geometry stays in memory until
 * StoreWindowGeometry writes it.
 */
#include "app/settings/RunSettings.h"

#include <filesystem>

#include "app/settings/SettingKeys.h"

namespace orv::app {

std::int64_t RunSettings::PeekLanguage(const std::string& path, std::int64_t fallback) {
    return file_.Open(path) ? file_.Read(setting_key::Sprache, fallback) : fallback;
}

bool RunSettings::Load(const std::string& path, const SettingSink& otherKey) {
    if (!file_.isOpen() && !OpenOrCreateSettings(file_, path)) return false;
    values_ = ReadAllSettings(file_, otherKey);
    return true;
}

void RunSettings::StoreLanguage(std::int64_t sprache) {
    values_.Sprache = sprache;
    file_.Write(setting_key::Sprache, sprache);
}

void RunSettings::KeepWindowGeometry(std::int64_t posX, std::int64_t posY, std::int64_t breite, std::int64_t hoehe) {
    values_.PosX = posX;
    values_.PosY = posY;
    values_.Breite = breite;
    values_.Hoehe = hoehe;
}

void RunSettings::StoreWindowGeometry() {
    file_.Write(setting_key::PosX, values_.PosX);
    file_.Write(setting_key::PosY, values_.PosY);
    file_.Write(setting_key::Breite, values_.Breite);
    file_.Write(setting_key::Hoehe, values_.Hoehe);
}

std::optional<std::string> RunSettings::Close() {
    if (!file_.isOpen()) return std::nullopt;
    std::error_code ignored;
    // The path is taken before closing so that it can be reported if the write fails.
    const std::string path = std::filesystem::absolute(file_.path(), ignored).lexically_normal().string();
    if (file_.Close()) return std::nullopt;
    return path;
}

}  // namespace orv::app
