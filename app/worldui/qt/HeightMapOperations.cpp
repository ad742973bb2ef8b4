/*
 * Runs height map export and import on the open world. Each operation first shows a
 * HeightMapWindow to get a file and a range. The work then goes to the world-level transfer
 * functions, together with a progress callback from OpenProgress whose window's close box becomes
 * a cancel. Export scans the world for its own lowest and highest height to offer as the default
 * range. Import starts from the range last stored in the settings and stores the new one back. It
 * then probes the file, asks before resampling or before giving up undo, prepares and applies the
 * run, and records the result in the history. Every failure closes the progress window first and
 * reports through the hooks.
 */
#include "app/worldui/qt/HeightMapOperations.h"

#include <cmath>

#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"
#include "app/worldui/core/HeightMapEditing.h"
#include "app/worldui/qt/HeightMapWindow.h"
#include "app/worldui/qt/ProgressWindow.h"
#include "editing/core/WorldDocument.h"

namespace orv::app {

namespace {

// The settings hold the import range in hundredths of a unit.
constexpr double kSettingScale = 100;

// Both sides of a square map, e.g. 513 gives "513 × 513".
std::string SizeText(std::int64_t side) { return std::to_string(side) + " × " + std::to_string(side); }

}  // namespace

HeightMapOperations::HeightMapOperations(QWidget* mainWindow, const LanguageTable& texts, Settings& settings,
                                         SettingsFile& settingsFile, HeightMapHooks hooks)
    : mainWindow_(mainWindow), texts_(texts), settings_(settings), settingsFile_(settingsFile), hooks_(std::move(hooks)) {}

HeightMapOperations::~HeightMapOperations() = default;

// The trace hook is optional; without it milestones are simply dropped.
void HeightMapOperations::Trace(const std::string& line) const {
    if (hooks_.trace) hooks_.trace(line);
}

// The progress window is closed before the message, and the detail goes under the general failure
// text on its own line.
void HeightMapOperations::Failed(const std::string& detail) {
    progress_.reset();
    Trace("heightmap failed");
    hooks_.showMessage(Text(lang::kErrorTitle), Text(lang::kHeightMapFailed) + "\n" + detail);
}

// Replaces any earlier progress window and shows a range of 1 at value 0 until the transfer
// reports its own total. The returned callback uses progress_, so it only works until the next
// progress_.reset(). It returns false once the close box was clicked.
world::TransferProgress HeightMapOperations::OpenProgress(int textEntry) {
    progress_ = std::make_unique<ProgressWindow>(mainWindow_);
    progress_->SetText(Text(textEntry));
    progress_->SetRange(1);
    progress_->SetValue(0);
    progress_->ShowNow(hooks_.discardEvents);
    return [this](std::int64_t done, std::int64_t total) {
        // The total is set on every call because only the transfer knows it.
        progress_->SetRange(total);
        progress_->SetValue(done);
        progress_->ActivateAndDrain(hooks_.discardEvents);
        return !progress_->CloseRequested();
    };
}

void HeightMapOperations::Export(const HeightMapWorld& world) {
    const std::int64_t tilesPerSide = world.document.world().tilesPerSide();
    // The heights come from the editor: loaded tiles from their terrain buffers, the others from
    // the session's files, and tiles without a file through buildTileFile.
    const world::TileHeightSource source =
        EditorTileHeights(world.document.terrain(), *world.document.session(), world.buildTileFile);
    std::string error;
    world::HeightRange own;
    // The first pass only finds the world's own range to prefill the window. A cancel or failure
    // stops before the window opens.
    const world::TransferResult found =
        world::FindWorldHeightRange(tilesPerSide, source, own, OpenProgress(lang::kHeightMapExporting), &error);
    progress_.reset();
    if (found == world::TransferResult::Cancelled) return Trace("heightmap cancelled");
    if (found == world::TransferResult::Failed) return Failed(error);
    // A flat world still needs a range: one unit above its height.
    if (!(own.low < own.high)) own.high = own.low + 1;

    std::optional<HeightMapChoice> choice;
    {
        // The window lives in this block, so it is destroyed before the export's progress window
        // opens.
        HeightMapWindow window(mainWindow_, texts_, true, own);
        choice = window.Run([this] { hooks_.showMessage(Text(lang::kErrorTitle), Text(lang::kHeightMapBadRange)); },
                            hooks_.discardEvents);
    }
    // No choice means the window was closed or no file was named; nothing is written and nothing
    // is traced.
    if (!choice) return;
    // The second pass reads the same heights again, scaled to the range the user chose.
    const world::TransferResult result = world::ExportHeightMap(
        tilesPerSide, source, choice->range, choice->file, OpenProgress(lang::kHeightMapExporting), &error);
    progress_.reset();
    if (result == world::TransferResult::Cancelled) return Trace("heightmap cancelled");
    if (result == world::TransferResult::Failed) return Failed(error);
    Trace("heightmap exported " + HeightText(choice->range.low) + " " + HeightText(choice->range.high));
}

bool HeightMapOperations::Import(const HeightMapWorld& world) {
    // The settings are in hundredths, e.g. a stored 1250 shows as 12.5.
    const world::HeightRange last{settings_.HoehenkarteMin / kSettingScale, settings_.HoehenkarteMax / kSettingScale};
    std::optional<HeightMapChoice> choice;
    {
        HeightMapWindow window(mainWindow_, texts_, false, last);
        choice = window.Run([this] { hooks_.showMessage(Text(lang::kErrorTitle), Text(lang::kHeightMapBadRange)); },
                            hooks_.discardEvents);
    }
    if (!choice) return false;
    // For example, 12.3456 becomes 1234.56 and rounds to 1235. The range is stored before the file
    // is checked, so it is remembered even when the import then fails.
    settings_.HoehenkarteMin = std::llround(choice->range.low * kSettingScale);
    settings_.HoehenkarteMax = std::llround(choice->range.high * kSettingScale);
    settingsFile_.Write(setting_key::HoehenkarteMin, settings_.HoehenkarteMin);
    settingsFile_.Write(setting_key::HoehenkarteMax, settings_.HoehenkarteMax);

    std::string error;
    std::int64_t side = 0;
    // Only reads the map's side length; a file that cannot be read stops here.
    if (!world::ProbeHeightMap(choice->file, side, &error)) {
        Failed(error);
        return false;
    }
    const std::int64_t tilesPerSide = world.document.world().tilesPerSide();
    const std::int64_t worldSide = world::HeightMapSide(tilesPerSide);
    // A map whose side differs from the world's needs the user's yes to be resampled. No changes
    // nothing.
    if (side != worldSide &&
        !hooks_.askYesNo(Text(lang::kErrorTitle), Text(lang::kHeightMapResampleQuestion) + "\n" + SizeText(side) +
                                                      " → " + SizeText(worldSide)))
        return false;
    // Undo is kept only when the history's memory bound can hold the undo data. Otherwise the user
    // must agree to go on without it.
    const bool keepUndo = HeightMapUndoBytes(tilesPerSide) <= world.document.undo().MemoryBound();
    if (!keepUndo && !hooks_.askYesNo(Text(lang::kErrorTitle), Text(lang::kHeightMapNoUndoQuestion))) return false;

    HeightMapImportRun run(world.document.terrain(), *world.document.session(), world.buildTileFile, keepUndo);
    // Prepare reads and scales the whole map under the progress window. A cancel or failure here
    // returns false, as for a world that was not changed.
    const world::TransferResult prepared = run.Prepare(tilesPerSide, choice->file, choice->range,
                                                       OpenProgress(lang::kHeightMapImporting), &error);
    progress_.reset();
    if (prepared == world::TransferResult::Cancelled) {
        Trace("heightmap cancelled");
        return false;
    }
    if (prepared == world::TransferResult::Failed) {
        Failed(error);
        return false;
    }
    bool ok = true;
    // Apply changes the world. A null command means no undo step, so the older steps are cleared
    // and the world is marked unsaved.
    std::unique_ptr<editing::Command> command = run.Apply(ok, &error);
    if (command) {
        world.document.undo().Push(std::move(command));
    } else {
        // The steps before no longer lead back to a state the world had.
        world.document.undo().Clear();
        world.document.undo().MarkUnsaved();
    }
    // Even a partial failure returns true, because the world has already been changed.
    if (!ok) hooks_.showMessage(Text(lang::kErrorTitle), error);
    Trace(std::string("heightmap imported") + (keepUndo ? "" : " without undo"));
    return true;
}

}  // namespace orv::app
