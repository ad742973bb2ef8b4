// Dispatch of window events: gadgets, menu items, closes and sizes; the secondary windows and
// the world operations.

#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreSceneNode.h>
#include <QAction>
#include <QApplication>
#include <QTreeWidget>

#include "app/controls/core/CameraFlight.h"
#include "app/controls/qt/ControlsGlue.h"
#include "app/controls/qt/SystemPointer.h"
#include "app/core/Dispatch.h"
#include "app/core/Layout.h"
#include "app/core/Mode.h"
#include "app/core/StartupFacts.h"
#include "app/core/ToolChange.h"
#include "app/graphics/qt/GraphicsWindow.h"
#include "app/language/LanguageEntries.h"
#include "app/panels/core/ToolPanels.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/settings/RecentWorlds.h"
#include "app/settings/SettingKeys.h"
#include "app/shell/AutosaveRunner.h"
#include "app/shell/CarriedPanel.h"
#include "app/shell/LanguageWindow.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/OgreView.h"
#include "world/engine/Engine.h"
#include "app/shell/Scene.h"
#include "app/shell/SecondaryWindows.h"
#include "app/shell/Shell.h"
#include "app/shell/ShellEvents.h"
#include "app/shell/TerminationRequest.h"
#include "app/worldui/qt/WorldOperations.h"
#include "editing/core/ObjectEditor.h"
#include "editing/core/UndoStack.h"
#include "editing/ogre/Editor.h"
#include "input/platform/PlatformInput.h"
#include "world/core/ObjectKind.h"
#include "world/ogre/TileStreamer.h"

namespace orv::app {

// Each queued event goes to one handler by its type; a gadget's kind travels as an int and
// OnGadget casts it back to EventKind.
void Shell::Dispatch(const ShellEvent& event) {
    switch (event.type) {
        case ShellEvent::Type::Gadget: OnGadget(event.id, static_cast<int>(event.kind)); break;
        case ShellEvent::Type::Menu: OnMenu(event.id, event.byKey); break;
        case ShellEvent::Type::Close: OnClose(event.id); break;
        case ShellEvent::Type::Size: OnSize(); break;
    }
}

void Shell::OnGadget(int id, int kind) {
    // The gadget event is recorded before it acts, so listeners see it even when its action turns
    // out to be None.
    milestones_.Gadget(id, static_cast<EventKind>(kind));
    // The three window buttons close their window through CloseSecondaryWindow, the same path as
    // the close box and Escape.
    switch (GadgetActionFor(id, static_cast<EventKind>(kind))) {
        case GadgetAction::ToolChange: OnToolChange(); break;
        case GadgetAction::FocusMainWindow: FocusView(); break;
        case GadgetAction::LanguageChoice: OnLanguageChoice(); break;
        case GadgetAction::LanguageButton: CloseSecondaryWindow(window::kLanguage); break;
        case GadgetAction::GraphicsButton: CloseSecondaryWindow(window::kGraphics); break;
        case GadgetAction::ControlsButton: CloseSecondaryWindow(window::kControls); break;
        case GadgetAction::ShowTexturePreview: panels_->ShowSelectedPreview(); break;
        case GadgetAction::ShadowTypeChanged:
            // graphics() is null while the graphics window is closed, so a change event that
            // arrives after closing does nothing.
            if (GraphicsWindow* window = windows_->graphics()) window->OnShadowTypeChanged();
            break;
        case GadgetAction::FilteringChanged:
            if (GraphicsWindow* window = windows_->graphics()) window->OnFilteringChanged();
            break;
        case GadgetAction::TreeLife:
        case GadgetAction::TreeLifeMax:
        case GadgetAction::TreeLifeTime:
        case GadgetAction::TreeLifeTimeMax:
            // A tree-life spin stores its value into the world's tree template only when the panel
            // reports one for this id; an empty optional leaves the template as it was.
            if (const std::optional<std::int64_t> value = panels_->Value(id))
                StoreTreeLife(id, *value, document_.world().treeTemplate);
            break;
        case GadgetAction::CaptureBinding:
            // controls_ is made on the first opening of the controls window, so capture and slider
            // events before that are ignored.
            if (controls_) milestones_.BindingCaptured(id, controls_->CaptureBinding(id));
            break;
        case GadgetAction::SensitivitySlider:
            if (controls_) controls_->SliderChanged(id);
            break;
        case GadgetAction::None: break;
    }
}

void Shell::FocusView() {
    // Activating the main window alone does not move the keyboard into the 3D view; the explicit
    // setFocus on the view does.
    mainWindow_->activateWindow();
    mainWindow_->view()->setFocus(Qt::OtherFocusReason);
}

void Shell::OnToolChange() {
    FocusView();
    // The tree's current index becomes the chosen tool before the old tool is left, so the panel
    // built below is the new tool's.
    tool_.Choose(mainWindow_->currentToolIndex());
    // The stroke ends; cursor home, the preview discarded or the carried objects put back, boxes
    // cleared; the new tool's preview after its panel, which gives the tree its values.
    EndStroke();
    editor_->LeaveTool();
    // The panel is built between LeaveTool and EnterTool because the new tool's preview, made on
    // entering, reads the values the panel has just set.
    BuildToolPanel();
    editor_->EnterTool(tool_.current());
    // The edit menu and the title follow the new tool.
    EditStateChanged();
}

void Shell::BuildToolPanel() {
    // Every build result passes through CheckPanel, which receives an optional failure text.
    const ToolPanel panel = tool_.Panel();
    switch (panel.panel) {
        case PanelKind::Empty: CheckPanel(panels_->BuildEmptyPanel()); break;
        case PanelKind::Terrain: CheckPanel(panels_->BuildTerrainPanel(toolSettings_)); break;
        case PanelKind::Texture: CheckPanel(panels_->BuildTexturePanel(toolSettings_)); break;
        case PanelKind::Object:
            // When the tool asks for tree values, they are taken whole from the rules into the
            // world's tree template before the object panel shows that template.
            if (panel.treeValues) TakeWholeTreeValues(rules_, document_.world().treeTemplate);
            // With the selection tool and something carried, the carried panel is shown and the
            // break skips the object panel; otherwise the carried panel is told to forget, and the
            // object panel is built.
            if (const std::optional<orv::editing::CarriedLife> carried =
                    objects_ && tool_.Selecting() ? objects_->CarriedLifeValues() : std::nullopt) {
                CheckPanel(carriedPanel_->Show(*carried));
                break;
            }
            carriedPanel_->Forget();
            CheckPanel(panels_->BuildObjectPanel(panel.treeFields, toolSettings_, document_.world().treeTemplate));
            if (panel.showObjectLife) {
                // The placement preview's ShowObjectLife: the part's maximum life in both life spins.
                const std::int64_t lifeMax = rules_.ObjektLebenMax(panel.objectId);
                // Both spins get the same maximum: for a part whose maximum life is 40, the max
                // spin and the life spin both show 40.
                panels_->SetValue(gadget::kLifeMaxSpin, lifeMax);
                panels_->SetValue(gadget::kLifeSpin, lifeMax);
            }
            break;
    }
}

void Shell::OnLanguageChoice() {
    LanguageWindow* window = windows_->language();
    if (!window) return;
    const int choice = window->selectedLanguage();
    // Only the German and English choices are stored; any other selection returns without storing,
    // milestone or message.
    if (choice != kLanguageGerman && choice != kLanguageEnglish) return;
    settings_.StoreLanguage(choice);
    milestones_.LanguageChosen(choice);
    // The confirmation text follows the language just chosen, not the one the program is running
    // in.
    ShowMessage(seams_.messages, window, kLanguageChangedTitle,
                choice == kLanguageGerman ? kLanguageChangedGerman : kLanguageChangedEnglish);
}

void Shell::OnMenu(int item, bool byKey) {
    // The action depends on the game state as well as the item, so one item can act differently in
    // different modes.
    switch (MenuActionFor(item, mode_.spielZustand())) {
        case MenuAction::NewWorld:
            // New, open and recent-world opening all first pass MayLeaveWorld, which may ask and
            // save, and do nothing when it answers false.
            if (MayLeaveWorld()) NewWorld();
            break;
        case MenuAction::OpenWorld:
            if (MayLeaveWorld()) OpenWorld();
            break;
        case MenuAction::OpenRecentWorld:
            if (MayLeaveWorld()) OpenRecentWorld(*RecentWorldOfMenuItem(item));
            break;
        case MenuAction::SaveWorld: SaveWorld(); break;
        case MenuAction::Quit: QuitWhenLeft(); break;
        case MenuAction::OpenWindow: OpenSecondaryWindow(*WindowOfMenuItem(item)); break;
        case MenuAction::Undo: UndoEdit(false); break;
        case MenuAction::Redo: UndoEdit(true); break;
        case MenuAction::ImportHeightMap: RunHeightMap(true); break;
        case MenuAction::ExportHeightMap: RunHeightMap(false); break;
        // byKey tells DeleteObjects whether the item came from its key, which decides whether what
        // is under the pointer may be deleted.
        case MenuAction::Delete: DeleteObjects(byKey); break;
        case MenuAction::ZurMitte: ReturnToCentre(); break;
        case MenuAction::None: break;
    }
}

void Shell::OnClose(int closed) {
    // By the window and the mode, a close either quits through the leave question or closes that
    // secondary window.
    switch (CloseActionFor(closed, mode_.spielZustand())) {
        case CloseAction::Quit: QuitWhenLeft(); break;
        case CloseAction::CloseSecondary: CloseSecondaryWindow(closed); break;
        case CloseAction::None: break;
    }
}

void Shell::OnSize() {
    // The settings keep the frame's top-left and the inner size; SaveWindowGeometry later stores
    // what was kept.
    const QPoint outer = mainWindow_->frameGeometry().topLeft();
    const QSize inner = mainWindow_->innerSize();
    settings_.KeepWindowGeometry(outer.x(), outer.y(), inner.width(), inner.height());
    mainWindow_->LayoutSidePanels(inner.width(), inner.height());
    // The view follows the window, so it never covers the tool tree and panel.
    mainWindow_->PlaceView();
    const OgreView* view = mainWindow_->view();
    // The render window is sized in device pixels: an 800x600 view at ratio 1.5 becomes 1200x900,
    // any fraction cut off by the cast.
    const qreal ratio = view->devicePixelRatioF();
    engine_->window()->resize(static_cast<unsigned>(view->width() * ratio), static_cast<unsigned>(view->height() * ratio));
    // One frame is drawn at once so the new size shows without waiting for the loop.
    RenderFrame();
    milestones_.WindowSized(inner.width(), inner.height());
}

void Shell::UpdateDialogState() {
    // FollowWindows reports whether the mode could follow the open windows; if it could not,
    // CheckOrDie ends the program with the impossible-value text.
    CheckOrDie(mode_.FollowWindows(windows_->AnyOpen()), Text(lang::kImpossibleValue) + std::string(kToggleDialogSuffix));
}

namespace {

// Entries are joined by newlines in their order: two entries "a" and "b" give "a\nb"; no entries
// give an empty text.
std::string QuestionText(const LanguageTable& texts, const Question& question) {
    std::string text;
    for (int entry : question.textEntries) {
        if (!text.empty()) text += '\n';
        text += texts[static_cast<std::size_t>(entry)];
    }
    return text;
}

}  // namespace

void Shell::ConfirmAction(int kind) {
    const Question question = QuestionOf(kind);
    const bool yes = AskYesNo(seams_.messages, mainWindow_.get(), Text(question.titleEntry),
                              QuestionText(language_, question));
    // Only the StoreGraphics outcome acts; every other answer returns here.
    if (OutcomeOf(kind, yes) != ConfirmOutcome::StoreGraphics) return;
    if (GraphicsWindow* window = windows_->graphics()) {
        // The selections are stored only while the graphics window is still open; the milestone
        // below is reported either way.
        StoreGraphicsSettings(window->Selections(), settings_.values(), settings_.file());
    }
    milestones_.GraphicsStored();
}

bool Shell::MayLeaveWorld() {
    EndStroke();  // a stroke still held counts as the user's work
    // Depending on the state and whether the document differs from its folder, the question may be
    // skipped and leaving allowed at once.
    if (LeaveWorldStepFor(mode_.spielZustand(), document_.Modified()) == LeaveWorldStep::GoOn) return true;
    const Question question = QuestionOf(confirm::kLeaveWorld);
    const LeaveAnswer answer = AskLeaveWorld(seams_.messages, mainWindow_.get(), Text(question.titleEntry),
                                             QuestionText(language_, question), Text(lang::kSaveAndGoOn));
    // SaveWorld runs only for the save-first answer; a failed save gives saved as false to
    // LeavesWorld, which decides with the answer.
    const bool saved = answer == LeaveAnswer::SaveFirst && SaveWorld();
    return LeavesWorld(answer, saved);
}

void Shell::QuitWhenLeft() {
    if (!MayLeaveWorld()) return;
    // The geometry is stored before Quit because Quit throws, so nothing after it runs.
    SaveWindowGeometry();
    Quit();
}

void Shell::SaveWindowGeometry() {
    // OnSize first reads the current geometry into the settings, so the stored values match the
    // window as it is now.
    OnSize();
    settings_.StoreWindowGeometry();
    if (input_) input_->StopPolling();
}

// Quitting unwinds by throwing Exit with code 0; it never returns to its caller.
void Shell::Quit() { throw Exit{0}; }

void Shell::OpenSecondaryWindow(int window) {
    // A window that is already open comes to the front.
    if (!RaiseIfOpen(window)) {
        switch (window) {
            case window::kLanguage: OpenLanguageWindow(); break;
            case window::kGraphics: OpenGraphicsWindow(); break;
            case window::kControls: OpenControlsWindow(); break;
            default: break;
        }
    }
    // The mode follows the windows whether one was opened or only raised.
    UpdateDialogState();
}

void Shell::OpenLanguageWindow() {
    // Adopt takes ownership of the new window; language() then returns it.
    windows_->Adopt(std::make_unique<LanguageWindow>(mainWindow_.get(), language_, *events_, settings_.values().Sprache));
    windows_->language()->show();
    windows_->Raise(window::kLanguage);  // a window opened from the menu takes the keyboard
}

void Shell::OpenGraphicsWindow() {
    windows_->Adopt(std::make_unique<GraphicsWindow>(
        *mainWindow_, settings_.values(), language_, [this](int id, EventKind kind) { events_->PostGadget(id, kind); },
        [this](int id) { events_->Post({ShellEvent::Type::Close, id, EventKind::Change}); }));
    windows_->graphics()->window().show();
    windows_->Raise(window::kGraphics);
}

void Shell::OpenControlsWindow() {
    // The glue is made on the first opening and kept across closings, so later openings reuse it
    // and its hooks.
    if (!controls_) {
        controls::ControlsGlueHooks hooks;
        hooks.spielZustand = [this] { return mode_.spielZustand(); };
        hooks.renderFrame = [this] {
            std::int64_t none = 0;
            // The frame counter is a local that is thrown away; only the drawing matters here.
            scene_->RenderFrame(none, flight_->showFrameRate() != 0);
        };
        // Called once each pass of a capture, after the devices were read.
        hooks.discardQueuedEvents = [this] {
            // Events queued during a capture are dropped, so a key pressed for a binding does not
            // also act in the editor.
            events_->Clear();
            inputTraces_.Held(ReadHeldInputs());
            // A signal ends the capture unbound, as a cancel, and then the program.
            if (TerminationRequested()) EndOnSignal();
        };
        hooks.fatal = [this](const std::string& message) { CheckOrDie(false, message); };
        hooks.askYesNo = [this](QWidget* parent, const std::string& title, const std::string& text) {
            return AskYesNo(seams_.messages, parent, title, text);
        };
        controls_ = std::make_unique<controls::ControlsGlue>(input_->input(), bindings_, settings_.file(), language_,
                                                             rules_, std::move(hooks));
    }
    // Each opening gets a new window; its slider and close button are posted as gadget events, the
    // button under kControlsButton, so closing goes through CloseSecondaryWindow.
    std::unique_ptr<controls::ControlsWindow> window(controls_->Open(mainWindow_.get()));
    window->onSliderChanged = [this](int slider) { events_->PostGadget(slider, EventKind::Change); };
    window->onCloseButton = [this] { events_->PostGadget(gadget::kControlsButton, EventKind::LeftClick); };
    windows_->Adopt(std::move(window));
}

// Raise answers whether the window was open and therefore brought forward.
bool Shell::RaiseIfOpen(int window) { return windows_->Raise(window); }

void Shell::CloseSecondaryWindow(int window) {
    // The button, the close box and Escape all come here; a second report of one close finds
    // the window gone.
    if (!windows_->IsOpen(window)) return;
    const GraphicsWindow* graphics = windows_->graphics();
    // Changes count only for the graphics window, and only when it reports changed selections.
    const bool changed = window == window::kGraphics && graphics && graphics->Changed();
    // The question is asked while the window is still open, so ConfirmAction can still read its
    // selections.
    if (std::optional<int> question = ConfirmKindOnClosing(window, changed)) ConfirmAction(*question);
    windows_->Close(window);
    UpdateDialogState();
}

// ---------------------------------------------------------------------------------------------
// Worlds

void Shell::CreateWorldOperations() {
    // The streamer gets the engine scene, the world, the rules, the view distance and the terrain
    // texture folder, and uses the document's sessions.
    streamer_ = std::make_unique<orv::world::TileStreamer>(
        orv::world::EngineScene{engine_->scene(), engine_->physics()}, document_.world(), rules_, ViewDistance(),
        std::vector<std::string>{TerrainTextureFolder()}, document_.sessions());
    // Tiles enter over a few frames instead of stalling one.
    streamer_->SetBackgroundEntry(true);
    WorldUiHooks hooks;
    hooks.showMessage = [this](std::string_view title, std::string_view text) {
        ShowMessage(seams_.messages, mainWindow_.get(), title, text);
    };
    hooks.discardEvents = [this] { events_->Clear(); };
    // Closing order: the stroke ends first, then editor and objects hear of it, then the document
    // is closed and the selection panel refreshed.
    hooks.worldClosing = [this] {
        EndStroke();
        if (editor_) editor_->WorldClosing();
        if (objects_) objects_->WorldClosing();
        document_.Closed();
        RefreshSelectionPanel();
    };
    hooks.fatal = [this](const std::string& message) { CheckOrDie(false, message); };
    hooks.worldOpened = [this](const WorldOpened& opened) { OnWorldOpened(opened); };
    hooks.askYesNo = [this](std::string_view title, std::string_view text) {
        return AskYesNo(seams_.messages, mainWindow_.get(), title, text);
    };
    hooks.askRecover = [this] {
        const bool yes =
            AskYesNo(seams_.messages, mainWindow_.get(), Text(lang::kQuestionTitle), Text(lang::kRecoverQuestion));
        // Ended by a signal, the question has no answer: the autosave stays for the next opening.
        if (TerminationRequested()) {
            SaveWindowGeometry();
            Quit();
        }
        return yes;
    };
    // The world operations are built after the streamer, since they are handed a reference to it.
    worldOps_ = std::make_unique<WorldOperations>(
        mainWindow_.get(), language_, settings_.values().Sprache, document_.world(), *streamer_, document_.sessions(),
        WorldUiScene{engine_->scene(), engine_->window(), ViewDistance(), ""}, mode_,
        std::move(hooks));
    // The recent list is shown only now, because ShowRecentWorlds also sets the requester start on
    // worldOps_.
    ShowRecentWorlds();
}

void Shell::RememberRecentWorld(const std::string& folder) {
    // The compile-time check ties the number of stored recent-world keys to the number of
    // recent-world menu items.
    static_assert(kRecentWorldKeys.size() == menu::kRecentWorlds);
    recentWorlds_.Remember(settings_.file(), folder);
    ShowRecentWorlds();
}

void Shell::ShowRecentWorlds() {
    mainWindow_->ShowRecentWorlds(recentWorlds_.folders());
    worldOps_->SetRequesterStart(recentWorlds_.RequesterStart());
}

void Shell::NewWorld() { worldOps_->NewWorld(); }
void Shell::OpenWorld() { worldOps_->OpenWorld(); }
void Shell::OpenRecentWorld(int place) {
    // A place with no stored folder does nothing.
    if (const std::optional<std::string> folder = recentWorlds_.At(place)) worldOps_->OpenWorldFolder(*folder);
}

bool Shell::SaveWorld() {
    EndStroke();
    // What is carried is not put down yet: it goes back, so that the files hold the records.
    if (objects_->auswahlModus()) {
        objects_->CancelSelection();
        ClearBoxLines();
    }
    // The terrain digests are traced before writing, so a reopened world can be compared with what
    // was saved.
    TraceTerrainDigests();
    // An autosave being taken or written is dropped or finished; a save makes it stale.
    autosave_->Abandon();
    // Whether the files were written decides what follows.
    const bool saved = worldOps_->SaveWorld();
    if (saved) {
        // Only a successful save marks the document as saved and tells the autosave; after a
        // failure both stay unchanged.
        document_.Saved();
        autosave_->Saved();
    }
    // What was carried went back.
    RefreshSelectionPanel();
    EditStateChanged();
    return saved;
}

void Shell::OnWorldOpened(const WorldOpened& result) {
    // The pointer mode comes from the opening's result.
    flight_->SetPointerMode(result.pointerMode);
    // Coming from look mode the pointer was hidden; pointer mode shows it again.
    if (!systemPointer_) systemPointer_ = std::make_unique<controls::SystemPointer>();
    // The system pointer is made on the first opening and revealed on every one.
    systemPointer_->Reveal();
    // The controls followed the mode. The tree shows the tool that acts: a world left behind may
    // have had another than the first. Selecting raises no tool change.
    if (result.enableWorldControls) {
        // The tree is set to the tool in use so that it matches the tool that acts.
        mainWindow_->SelectTool(static_cast<int>(tool_.current()));
        milestones_.ToolTreeShows(mainWindow_->currentToolIndex());
    }
    // The opened folder moves to the front of the recent worlds and the menu shows it.
    RememberRecentWorld(document_.folder());
    viewFrames_.WorldOpened();
    // Recovered work differs from the folder until it is saved; either way, what is there now
    // needs no autosave.
    document_.Opened(result.recovered);
    // The recovered milestone is reported only when autosaved work was taken up.
    if (result.recovered) milestones_.Recovered();
    autosave_->Settled();
    // A world opened also counts for the mode, which follows the windows again.
    UpdateDialogState();
}


}  // namespace orv::app
