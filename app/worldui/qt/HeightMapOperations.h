#pragma once

// "Höhenkarte importieren…" and "Höhenkarte exportieren…": the window, the questions, the
// progress window with its cancel box, and the work on the open world.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/language/LanguageTable.h"
#include "app/settings/Settings.h"
#include "world/core/HeightMapFolder.h"
#include "world/core/HeightMapTransfer.h"

class QWidget;

namespace orv::editing {
class WorldDocument;
}

namespace orv::app {

class ProgressWindow;
class SettingsFile;

struct HeightMapHooks {
    std::function<void(std::string_view title, std::string_view text)> showMessage;  // required
    std::function<bool(std::string_view title, std::string_view text)> askYesNo;     // required
    // Drops the window events the editor queued while a window of ours ran its own loop.
    std::function<void()> discardEvents;
    // Milestones for the end-to-end tests.
    std::function<void(const std::string& line)> trace;
};

// What an operation needs of the open world: its document holds the loaded tiles' heights,
// the session with the others' files, and the history.
struct HeightMapWorld {
    editing::WorldDocument& document;
    world::TileFileBuilder buildTileFile;  // for tiles that never had a file
};

class HeightMapOperations {
public:
    HeightMapOperations(QWidget* mainWindow, const LanguageTable& texts, Settings& settings, SettingsFile& settingsFile,
                        HeightMapHooks hooks);
    ~HeightMapOperations();
    HeightMapOperations(const HeightMapOperations&) = delete;
    HeightMapOperations& operator=(const HeightMapOperations&) = delete;

    // Asks for the file and range (the world's own lowest and highest by default), then writes
    // the map.
    void Export(const HeightMapWorld& world);
    // Asks for the file and range (the last used by default), then sets every tile's heights:
    // the loaded ones' buffers (shown at the next frame), the others' files in the session.
    // One undo step when it fits the history, else the history is dropped after asking. True
    // when the world changed.
    bool Import(const HeightMapWorld& world);

private:
    const std::string& Text(int entry) const { return texts_[static_cast<std::size_t>(entry)]; }
    void Failed(const std::string& detail);
    void Trace(const std::string& line) const;
    world::TransferProgress OpenProgress(int textEntry);

    QWidget* mainWindow_;
    const LanguageTable& texts_;
    Settings& settings_;
    SettingsFile& settingsFile_;
    HeightMapHooks hooks_;
    std::unique_ptr<ProgressWindow> progress_;
};

}  // namespace orv::app
