#pragma once

// What the main loop does with each window event, by identifier. The loop carries the actions
// out; these tables only decide.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orv::app {

enum class EventKind { Change, LeftClick, GetsFocus };

enum class GadgetAction {
    None,
    ToolChange,
    FocusMainWindow,      // texture list change
    ShowTexturePreview,   // texture list left click
    ShadowTypeChanged,
    FilteringChanged,
    GraphicsButton,
    TreeLife,
    TreeLifeMax,
    TreeLifeTime,
    TreeLifeTimeMax,
    CaptureBinding,
    SensitivitySlider,
    ControlsButton,
    LanguageChoice,
    LanguageButton,
};

GadgetAction GadgetActionFor(int gadget, EventKind kind);

// The settings key of a binding field (gadgets 51 … 73) or of a sensitivity slider (60, 63).
std::optional<std::string_view> BindingKeyOf(int gadget);
std::optional<std::string_view> SensitivityKeyOf(int gadget);

// New, open, a recent world and quit leave the open world: the shell asks first
// (LeaveWorldStep) whenever there is unsaved work, also behind a secondary window.
enum class MenuAction {
    None,
    NewWorld,
    OpenWorld,
    OpenRecentWorld,  // RecentWorldOfMenuItem tells which
    SaveWorld,
    Quit,
    OpenWindow,    // a secondary window (WindowOfMenuItem tells which)
    Undo,
    Redo,
    ImportHeightMap,
    ExportHeightMap,
    Delete,
    ZurMitte,      // the camera back above the world's centre
};

// Undo, redo, delete and the height maps act only while the world is edited (no secondary window
// open); saving only while a world is open.
MenuAction MenuActionFor(int item, std::int64_t spielZustand);

// The secondary window a menu item opens, if any.
std::optional<int> WindowOfMenuItem(int item);
// The place in the recent worlds list of a menu item, if it is one of them.
std::optional<int> RecentWorldOfMenuItem(int item);

namespace confirm {
inline constexpr int kLeaveWorld = 1;
inline constexpr int kStoreGraphics = 4;
}  // namespace confirm

// Before the open world is left (new, open, quit): whether to ask. Nothing unsaved, or no
// world at all, goes on at once.
enum class LeaveWorldStep { GoOn, Ask };
LeaveWorldStep LeaveWorldStepFor(std::int64_t spielZustand, bool unsavedChanges);

// The answers of the leave question: back to the world (yes, also the close box and Escape),
// leave without saving (no), or save first and leave once the save has succeeded.
enum class LeaveAnswer { Stay, Leave, SaveFirst };
// Whether to go on, given the answer and, for SaveFirst, whether the save succeeded.
bool LeavesWorld(LeaveAnswer answer, bool saved);

enum class CloseAction {
    None,
    Quit,             // after the leave question: save the geometry, tear down, exit 0
    CloseSecondary,   // ConfirmKindOnClosing's question if any, close, the mode follows
};

CloseAction CloseActionFor(std::optional<int> window, std::int64_t spielZustand);

// The language, graphics and controls windows: opened from the menu, closed by their button,
// their close box or Escape.
bool IsSecondaryWindow(int window);

// The question a secondary window asks before it closes, by whatever way: the graphics window
// asks whether to store its choices when one of them changed.
std::optional<int> ConfirmKindOnClosing(int window, bool valuesChanged);

// The yes/no question of a ConfirmAction kind, as language entries: the title, then the text
// lines joined by line breaks.
struct Question {
    int titleEntry = 0;
    std::vector<int> textEntries;
};
Question QuestionOf(int kind);

enum class ConfirmOutcome { Nothing, StoreGraphics };
ConfirmOutcome OutcomeOf(int kind, bool answeredYes);

}  // namespace orv::app
