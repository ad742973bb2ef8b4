/*
 * Tests for starting up with the settings file. OpenOrCreateSettings opens the file or creates it
 * empty. ReadAllSettings fills the Settings fields and passes every other key (the key bindings)
 * to a callback in file-key order. StoreSettingField accepts only keys that name a Settings field.
 * Reading every setting also leaves every key in the file after Close, defaults included.
 */
#include "app/settings/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(SettingsStartup, FirstStartCreatesTheFileWithAllDefaults) {
    TempDir dir;
    const std::string path = (dir / "EinstellungenMapEditor.pref").string();
    SettingsFile file;
    ASSERT_TRUE(OpenOrCreateSettings(file, path));
    // Creation writes nothing; the keys appear only when Close rewrites the file.
    EXPECT_EQ(ReadFile(path), "") << "created empty; filled only at close";

    std::vector<std::pair<std::string, int64_t>> others;
    const Settings s = ReadAllSettings(file, [&](std::string_view key, int64_t value) {
        others.emplace_back(std::string(key), value);
    });
    EXPECT_EQ(s.Breite, 1024);
    EXPECT_EQ(s.Hoehe, 768);
    EXPECT_EQ(s.Sprache, 0);
    EXPECT_EQ(s.RueckgaengigMB, 256);
    EXPECT_EQ(s.AutosicherungMinuten, 5);
    EXPECT_EQ(s.HoehenkarteMin, 0);
    EXPECT_EQ(s.HoehenkarteMax, 10000);
    // The fourteen keys that are not Settings fields, from Vorne to ZurMitte, all go to the
    // callback.
    EXPECT_EQ(others.size(), 14u);
    ASSERT_TRUE(file.Close());
    // Each key ReadAllSettings went through is written at Close with its default value, in the
    // order it read them.
    EXPECT_EQ(ReadFile(path),
              "Breite = 1024\r\nHoehe = 768\r\nPosX = 0\r\nPosY = 0\r\nAA = 0\r\nSchattenart = 0\r\n"
              "Schattengroesse = 0\r\nFilterungsart = 0\r\nAnisotr. Filterung = 0\r\nSichtdistanz = 0\r\n"
              "Sprache = 0\r\nVorne = 33\r\nHinten = 29\r\nLinks = 11\r\nRechts = 14\r\nUmsehenX = 105\r\n"
              "TrackUmX = 5\r\nUmsehenY = 106\r\nTrackUmY = 5\r\nAktion1 = 102\r\nAktion2 = 104\r\n"
              "ToggleZeiger = 45\r\nToggleFPS = 70\r\nToggleGesch = 41\r\nZurMitte = 99\r\nRueckgaengigMB = 256\r\n"
              "AutosicherungMinuten = 5\r\nHoehenkarteMin = 0\r\nHoehenkarteMax = 10000\r\n");
}

TEST(SettingsStartup, MissingFolderFailsTheCreation) {
    TempDir dir;
    SettingsFile file;
    // A missing folder makes creation fail; the folder is not made.
    EXPECT_FALSE(OpenOrCreateSettings(file, (dir / "Informationen/EinstellungenMapEditor.pref").string()));
}

TEST(SettingsStartup, FieldsAndBindingsComeFromTheirOwnKeys) {
    TempDir dir;
    const std::string path = (dir / "s.pref").string();
    // Distinct values so that a key wired to the wrong field shows.
    WriteFile(path,
              "breite=1\nHoehe=2\nPosX=-3\nPosY=4\nAA=5\nSchattenart=6\nSchattengroesse=7\nFilterungsart=8\n"
              "anisotr. filterung=9\nSichtdistanz=10\nSprache=11\nVorne=12\nTrackUmY=13\nrueckgaengigmb=14\n"
              "AutosicherungMinuten=0\nHoehenkarteMin=-150\nHoehenkarteMax=16\n");
    SettingsFile file;
    ASSERT_TRUE(OpenOrCreateSettings(file, path));
    std::vector<std::pair<std::string, int64_t>> others;
    const Settings s = ReadAllSettings(file, [&](std::string_view key, int64_t value) {
        others.emplace_back(std::string(key), value);
    });
    EXPECT_EQ(s.Breite, 1);
    EXPECT_EQ(s.Hoehe, 2);
    EXPECT_EQ(s.PosX, -3);
    EXPECT_EQ(s.PosY, 4);
    EXPECT_EQ(s.AA, 5);
    EXPECT_EQ(s.Schattenart, 6);
    EXPECT_EQ(s.Schattengroesse, 7);
    EXPECT_EQ(s.Filterungsart, 8);
    EXPECT_EQ(s.AnisotrFilterung, 9);
    EXPECT_EQ(s.Sichtdistanz, 10);
    EXPECT_EQ(s.Sprache, 11);
    EXPECT_EQ(s.RueckgaengigMB, 14);
    EXPECT_EQ(s.AutosicherungMinuten, 0);
    EXPECT_EQ(s.HoehenkarteMin, -150);
    EXPECT_EQ(s.HoehenkarteMax, 16);
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"Vorne", 12},     {"Hinten", 29},  {"Links", 11},   {"Rechts", 14},        {"UmsehenX", 105},
        {"TrackUmX", 5},   {"UmsehenY", 106}, {"TrackUmY", 13}, {"Aktion1", 102},   {"Aktion2", 104},
        {"ToggleZeiger", 45}, {"ToggleFPS", 70}, {"ToggleGesch", 41}, {"ZurMitte", 99},
    };
    // Only Vorne and TrackUmY come from the file; the other bindings keep their defaults, in the
    // order shown.
    EXPECT_EQ(others, expected);
    EXPECT_TRUE(file.Close());
}

TEST(SettingsStartup, StoreSettingFieldRejectsOtherKeys) {
    Settings s;
    EXPECT_TRUE(StoreSettingField(s, setting_key::AnisotrFilterung, 4));
    EXPECT_EQ(s.AnisotrFilterung, 4);
    // A binding key is not a field, so it is refused like an empty or unknown key.
    EXPECT_FALSE(StoreSettingField(s, setting_key::Vorne, 1));
    EXPECT_FALSE(StoreSettingField(s, "", 1));
    EXPECT_FALSE(StoreSettingField(s, "Unknown", 1));
}

}  // namespace
}  // namespace orv::app
