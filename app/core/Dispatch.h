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

enum class MenuAction {
    None,
    NewWorld,
    OpenWorld,
    SaveWorld,
    Confirm,       // ask first: a world is open (ConfirmKindOf tells which question)
    OpenWindow,    // a secondary window (WindowOfMenuItem tells which)
    Undo,
    Redo,
    ImportHeightMap,
    ExportHeightMap,
    Delete,
};

// Undo, redo, delete and the height maps act only while the world is edited (no secondary window open).
MenuAction MenuActionFor(int item, std::int64_t spielZustand);

// The secondary window a menu item opens, if any.
std::optional<int> WindowOfMenuItem(int item);

namespace confirm {
inline constexpr int kQuit = 1;
inline constexpr int kNewWorld = 2;
inline constexpr int kOpenWorld = 3;
inline constexpr int kStoreGraphics = 4;
}  // namespace confirm

// The ConfirmAction kind a menu item asks with while a world is open.
std::optional<int> ConfirmKindOfMenuItem(int item);

enum class CloseAction {
    None,
    Confirm,          // main window with a world open: ConfirmAction(quit)
    Quit,             // save the geometry, tear down, exit 0
    CloseSecondary,   // ConfirmKindOnClosing's question if any, close, the mode follows
};

CloseAction CloseActionFor(std::optional<int> window, std::int64_t spielZustand);

// The language, graphics and controls windows: opened from the menu, closed by their button,
// their close box or Escape.
bool IsSecondaryWindow(int window);

// The question a secondary window asks before it closes, by whatever way: the graphics window
// asks whether to store its choices.
std::optional<int> ConfirmKindOnClosing(int window);

// The yes/no question of a ConfirmAction kind, as language entries: the title, then the text
// lines joined by line breaks.
struct Question {
    int titleEntry = 0;
    std::vector<int> textEntries;
};
Question QuestionOf(int kind);

enum class ConfirmOutcome { Nothing, Quit, NewWorld, OpenWorld, StoreGraphics };
ConfirmOutcome OutcomeOf(int kind, bool answeredYes);

}  // namespace orv::app
