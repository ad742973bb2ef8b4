#pragma once

// What the end-to-end tests of the editor share: the world they open, the texts they look for,
// screenshots kept for a person, and the fixture that starts the editor on a world.

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorProcess.h"
#include "support/TempDir.h"

namespace orv::test {

inline constexpr int kStartTimeoutMs = 60000;
inline constexpr int kExitTimeoutMs = 20000;

// Places on the screen in the default main window at (0, 0): the terrain panel's tabs (point,
// raise and lower, level, smooth; their titles one below the other at the panel's left side)
// and the rows of the texture list.
inline constexpr int kTerrainTabX = 826;
inline constexpr int kTerrainTabY[] = {426, 511, 598, 664};
inline constexpr int kTextureListX = 850, kTextureFirstRowY = 397, kTextureRowHeight = 14;

// A world folder of tiles × tiles empty tiles, without trees and objects; the folder.
std::filesystem::path WriteWorld(const std::filesystem::path& folder, int tiles);

// An entry of the runtime copy's language file, German unless named (entry 0 is the main
// window's title).
std::string LanguageEntry(const RuntimeCopy& runtime, int entry, const char* languageFile = "DE.de");

// Keeps a copy of a screenshot for a person to look at when ORV_SCREENSHOT_DIR is set.
void KeepScreenshot(const QImage& shot, const std::string& name);

// The editor's fingerprint of tile (0, 0)'s terrain in this stretch of its trace, or "".
std::string DigestOfFirstTile(const std::string& trace);

// The editor on a world of 2 × 2 tiles, its main window at (0, 0) and 1024 × 768 inside, the
// neighbouring tiles within reach of the first camera. The main window's client area starts
// below its menu bar; the view fills it but for 10 pixels around and 220 on the right.
class WorldEndToEnd : public testing::Test {
protected:
    WorldEndToEnd();

    std::string Trace() const { return ReadText(runtime.traceLog()); }

    // Starts the editor on the world (a running one is killed first) and waits until the world
    // is open and drawn a few times; finds the main window. The trace goes on from the runs
    // before: startedAt marks where this run's begins.
    testing::AssertionResult Start(const std::vector<std::string>& environment = {"ORV_MESSAGE_ANSWER=no"});

    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    XSession x;
    std::filesystem::path world;
    std::unique_ptr<EditorProcess> editor;
    XWindowId main = 0;
    std::size_t startedAt = 0;
};

}  // namespace orv::test
