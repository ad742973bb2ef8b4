/*
 * Maps gadget events, menu items, window closes and confirmation kinds to the action the main loop
 * should take, from the event's identifier and the editor mode. Each function is a plain lookup:
 * gadget and menu choices return None where the event kind or the mode does not allow the action.
 * The binding table links each controls-window field to its settings key, and the leave and
 * confirm helpers decide whether to ask and what a yes means.
 */
#include "app/core/Dispatch.h"

#include <array>
#include <utility>

#include "app/core/Identifiers.h"
#include "app/language/LanguageEntries.h"
#include "app/settings/SettingKeys.h"
#include "app/core/Mode.h"

namespace orv::app {
namespace {

// Pairs a controls-window binding field with the settings key it edits.
struct BindingField {
    int gadget;
    std::string_view key;
};

// Twelve rows, one per binding field including the added ZurMitte row; BindingKeyOf scans them in
// order.
constexpr std::array<BindingField, 12> kBindingFields = {{
    {gadget::kVorneField, setting_key::Vorne},
    {gadget::kHintenField, setting_key::Hinten},
    {gadget::kLinksField, setting_key::Links},
    {gadget::kRechtsField, setting_key::Rechts},
    {gadget::kUmsehenXField, setting_key::UmsehenX},
    {gadget::kUmsehenYField, setting_key::UmsehenY},
    {gadget::kAktion1Field, setting_key::Aktion1},
    {gadget::kAktion2Field, setting_key::Aktion2},
    {gadget::kToggleZeigerField, setting_key::ToggleZeiger},
    {gadget::kToggleFPSField, setting_key::ToggleFPS},
    {gadget::kToggleGeschField, setting_key::ToggleGesch},
    {gadget::kZurMitteField, setting_key::ZurMitte},
}};

}  // namespace

GadgetAction GadgetActionFor(int id, EventKind kind) {
    // Buttons act on a click or their keyboard activation, never on gaining the focus.
    const bool change = kind == EventKind::Change;
    const bool click = kind == EventKind::LeftClick;
    // Identifiers not listed here fall through to the binding-field check below.
    switch (id) {
        case gadget::kToolTree: return change ? GadgetAction::ToolChange : GadgetAction::None;
        // A change moves the focus to the main window, a left click shows the preview, and the
        // focus alone does nothing.
        case gadget::kTextureList:
            if (change) return GadgetAction::FocusMainWindow;
            return click ? GadgetAction::ShowTexturePreview : GadgetAction::None;
        case gadget::kShadowTypeChoice: return change ? GadgetAction::ShadowTypeChanged : GadgetAction::None;
        case gadget::kFilteringChoice: return change ? GadgetAction::FilteringChanged : GadgetAction::None;
        case gadget::kGraphicsButton: return click ? GadgetAction::GraphicsButton : GadgetAction::None;
        case gadget::kLifeSpin: return change ? GadgetAction::TreeLife : GadgetAction::None;
        case gadget::kLifeMaxSpin: return change ? GadgetAction::TreeLifeMax : GadgetAction::None;
        case gadget::kLifeTimeSpin: return change ? GadgetAction::TreeLifeTime : GadgetAction::None;
        case gadget::kLifeTimeMaxSpin: return change ? GadgetAction::TreeLifeTimeMax : GadgetAction::None;
        // Both sliders give one action; SensitivityKeyOf tells which setting to store.
        case gadget::kTrackUmXSlider:
        case gadget::kTrackUmYSlider: return change ? GadgetAction::SensitivitySlider : GadgetAction::None;
        case gadget::kControlsButton: return click ? GadgetAction::ControlsButton : GadgetAction::None;
        case gadget::kLanguageChoice: return change ? GadgetAction::LanguageChoice : GadgetAction::None;
        case gadget::kLanguageButton: return click ? GadgetAction::LanguageButton : GadgetAction::None;
        default: break;
    }
    // Binding fields act only on gaining the focus, to capture the next input; clicks and changes
    // on them give None.
    if (BindingKeyOf(id) && kind == EventKind::GetsFocus) return GadgetAction::CaptureBinding;
    return GadgetAction::None;
}

std::optional<std::string_view> BindingKeyOf(int id) {
    for (const BindingField& field : kBindingFields) {
        if (field.gadget == id) return field.key;
    }
    return std::nullopt;
}

std::optional<std::string_view> SensitivityKeyOf(int id) {
    if (id == gadget::kTrackUmXSlider) return setting_key::TrackUmX;
    if (id == gadget::kTrackUmYSlider) return setting_key::TrackUmY;
    return std::nullopt;
}

// Window and recent-world items are checked before the mode, so they act in any mode.
MenuAction MenuActionFor(int item, std::int64_t spielZustand) {
    if (WindowOfMenuItem(item)) return MenuAction::OpenWindow;
    if (RecentWorldOfMenuItem(item)) return MenuAction::OpenRecentWorld;
    const bool editing = spielZustand == mode::kEditing;
    switch (item) {
        case menu::kNewWorld: return MenuAction::NewWorld;
        // Saving needs only an open world, not the editing mode.
        case menu::kSaveWorld: return WorldIsOpen(spielZustand) ? MenuAction::SaveWorld : MenuAction::None;
        case menu::kOpenWorld: return MenuAction::OpenWorld;
        case menu::kQuit: return MenuAction::Quit;
        case menu::kUndo: return editing ? MenuAction::Undo : MenuAction::None;
        case menu::kRedo: return editing ? MenuAction::Redo : MenuAction::None;
        case menu::kImportHeightMap: return editing ? MenuAction::ImportHeightMap : MenuAction::None;
        case menu::kExportHeightMap: return editing ? MenuAction::ExportHeightMap : MenuAction::None;
        case menu::kDelete: return editing ? MenuAction::Delete : MenuAction::None;
        case menu::kZurMitte: return editing ? MenuAction::ZurMitte : MenuAction::None;
        default: return MenuAction::None;
    }
}

std::optional<int> WindowOfMenuItem(int item) {
    switch (item) {
        case menu::kLanguage: return window::kLanguage;
        case menu::kGraphics: return window::kGraphics;
        case menu::kControls: return window::kControls;
        default: return std::nullopt;
    }
}

std::optional<int> RecentWorldOfMenuItem(int item) {
    // Items 12 … 16 map to places 0 … 4, so 14 gives 2; 17 is ZurMitte and gives nothing.
    if (item < menu::kFirstRecentWorld || item >= menu::kFirstRecentWorld + menu::kRecentWorlds) return std::nullopt;
    return item - menu::kFirstRecentWorld;
}

LeaveWorldStep LeaveWorldStepFor(std::int64_t spielZustand, bool unsavedChanges) {
    // Asks only when a world is open and has unsaved changes; if either is missing, it goes on.
    return WorldIsOpen(spielZustand) && unsavedChanges ? LeaveWorldStep::Ask : LeaveWorldStep::GoOn;
}

bool LeavesWorld(LeaveAnswer answer, bool saved) {
    switch (answer) {
        case LeaveAnswer::Stay: return false;
        case LeaveAnswer::Leave: return true;
        // Leaving after save-first depends on the save's success, so a failed save stays.
        case LeaveAnswer::SaveFirst: return saved;
    }
    return false;
}

CloseAction CloseActionFor(std::optional<int> closed, std::int64_t) {
    if (!closed) return CloseAction::None;
    // The main window goes whatever window is in front; the leave question comes first.
    if (*closed == window::kMain) return CloseAction::Quit;
    // Secondary windows close; any other window, such as the progress window, gives None.
    return IsSecondaryWindow(*closed) ? CloseAction::CloseSecondary : CloseAction::None;
}

bool IsSecondaryWindow(int id) {
    return id == window::kGraphics || id == window::kControls || id == window::kLanguage;
}

std::optional<int> ConfirmKindOnClosing(int window, bool valuesChanged) {
    // Only the graphics window asks, and only when a value changed, so closing it unchanged asks
    // nothing.
    if (window == window::kGraphics && valuesChanged) return confirm::kStoreGraphics;
    return std::nullopt;
}

Question QuestionOf(int kind) {
    if (kind == confirm::kStoreGraphics) {
        return {lang::kQuestionTitle, {lang::kStoreGraphicsQuestion, lang::kStoreGraphicsQuestion2}};
    }
    // Any other kind, including kLeaveWorld, gets the one-line leave question.
    return {lang::kQuestionTitle, {lang::kLeaveWorldQuestion}};
}

ConfirmOutcome OutcomeOf(int kind, bool answeredYes) {
    // Only a yes to the graphics question stores; the leave kind always gives Nothing.
    return kind == confirm::kStoreGraphics && answeredYes ? ConfirmOutcome::StoreGraphics : ConfirmOutcome::Nothing;
}

}  // namespace orv::app
