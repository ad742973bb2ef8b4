#include "app/shell/Shell.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneNode.h>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QTreeWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/core/Dispatch.h"
#include "app/core/Layout.h"
#include "app/core/Mode.h"
#include "app/core/ToolChange.h"
#include "app/controls/ogre/CameraNodeMotion.h"
#include "app/controls/qt/ControlsGlue.h"
#include "app/controls/qt/SystemPointer.h"
#include "app/graphics/core/GraphicsChoices.h"
#include "app/graphics/ogre/GraphicsOgre.h"
#include "app/graphics/qt/GraphicsWindow.h"
#include "app/language/LanguageEntries.h"
#include "app/panels/core/PreviewImages.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/settings/SettingKeys.h"
#include "app/shell/LanguageWindow.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/OgreView.h"
#include "app/shell/RenderEngine.h"
#include "app/shell/Scene.h"
#include "app/shell/ShellEvents.h"
#include "app/worldui/qt/WorldOperations.h"
#include "input/platform/PlatformInput.h"
#include "world/core/ObjectKind.h"
#include "world/ogre/TileStreamer.h"

namespace orv::app {
namespace {

constexpr auto kIdleSleep = std::chrono::milliseconds(10);
constexpr int kViewRepaintDelayPasses = 5;

}  // namespace

struct GraphicsState {
    FilteredMaterials materials;
};

Shell::Shell(QApplication& app, CommandLine commandLine)
    : app_(app), commandLine_(std::move(commandLine)), graphics_(std::make_unique<GraphicsState>()) {}

Shell::~Shell() { Teardown(); }

int Shell::Run() {
    try {
        Startup();
        MainLoop();
    } catch (const Exit& exit) {
        Teardown();
        return exit.code;
    }
    Teardown();
    return 0;
}

void Shell::CheckOrDie(bool ok, const std::string& message) {
    if (!ok) Die(Text(lang::kErrorTitle), message);
}

void Shell::Die(const std::string& title, const std::string& message) {
    ShowMessage(mainWindow_.get(), title, message);
    // Settings are written only when start-up has just created them; a run that dies later
    // keeps what it wrote, as a normal close would.
    throw Exit{1};
}

void Shell::Trace(const std::string& line) const {
    const char* file = std::getenv("ORV_TRACE");
    if (!file || !*file) return;
    std::ofstream(file, std::ios::app) << line << '\n';
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Shell::Startup() {
    // 1. Platform: the application object exists; our windows' events come through this filter.
    events_ = std::make_unique<ShellEvents>();
    app_.installEventFilter(events_.get());
    app_.setQuitOnLastWindowClosed(false);

    // 2. Containers: the world model holds MeshTable and the 1 × 1 TileGrid; the language
    // table is a member. Its texts are read early so that the failures below show them.
    PeekLanguage();

    // 3. The rules library, by file name through the platform's library search.
    std::string error;
    CheckOrDie(orv::rules::LoadRulesLibrary(orv::rules::kRulesLibraryFile, rules_, &error),
               Text(lang::kRulesLibraryNotLoaded));

    // 4. Choice lists.
    shadowSizeChoices_ = MakeShadowSizeChoices();
    viewDistanceChoices_ = MakeViewDistanceChoices();

    // 5. Engine, overlay layer, keyboard.
    engine_ = std::make_unique<RenderEngine>();
    CheckOrDie(engine_->Initialise(&error), std::string(kEngineFailed));
    CheckOrDie(engine_->InitialiseOverlay(), std::string(kOverlayFailed));
    input_ = std::make_unique<orv::input::PlatformInput>();
    CheckOrDie(input_->KeyboardAvailable(), std::string(kKeyboardFailed));

    // 6. Joysticks; a beep says that some were found.
    if (input_->DetectJoysticks() != 0) QApplication::beep();

    // 7. Resource folders.
    for (const ResourceFolder& folder : kResourceFolders) {
        CheckOrDie(engine_->AddResourceFolder(std::string(folder.folder)), std::string(folder.message));
    }

    // 8. Preview images of the texture panel.
    LoadPreviewImages();

    // 9. Settings; 10. the language table was filled above from the same Sprache.
    ReadSettings();
    state_.PlacementActive = -1;
    state_.cameraSpeed = 250;
    state_.viewDistance = ViewDistanceOf(settings_.Sichtdistanz);
    startBreite_ = settings_.Breite;
    startHoehe_ = settings_.Hoehe;

    // 11. Main window, 3D view and scene.
    OpenMainWindow();

    // 12. Overlay sprite and font.
    CreateOverlay();

    // 13. Graphics settings.
    CheckPanel(ApplyGraphicsSettings(*engine_->scene(), settings_, state_.viewDistance, graphics_->materials));

    // 14. The input polling thread.
    input_->StartPolling(bindings_);

    RenderFrame();  // the first frame, so the view shows the empty scene
    Trace("ready");
    if (!commandLine_.worldFolder.empty()) worldOps_->OpenWorldFolder(commandLine_.worldFolder);
}

void Shell::PeekLanguage() {
    // Opening without creating: a missing file is created with its defaults only in step 9.
    settingsOpen_ = settingsFile_.Open(std::string(kSettingsFilePath));
    const std::int64_t sprache = settingsOpen_
                                     ? settingsFile_.Read(setting_key::Sprache, kLanguageGerman)
                                     : kLanguageGerman;
    if (FillSprachList(language_, sprache, kLanguageFolder, lang::kEntryCount) == FillResult::NoSuchLanguage) {
        Die(std::string(kNoSuchLanguageTitle), std::string(kNoSuchLanguageText));
    }
}

void Shell::LoadPreviewImages() { CheckPanel(previews_.Load(std::string(kTerrainTextureFolder))); }

void Shell::CheckPanel(const std::optional<FailureText>& failure) {
    if (failure) CheckOrDie(false, FailureMessage(language_, *failure));
}

void Shell::ReadSettings() {
    if (!settingsOpen_) {
        settingsOpen_ = OpenOrCreateSettings(settingsFile_, std::string(kSettingsFilePath));
        CheckOrDie(settingsOpen_, Text(lang::kSettingsCreateFailed));
    }
    settings_ = ReadAllSettings(settingsFile_, [this](std::string_view key, std::int64_t value) {
        orv::input::StoreBinding(bindings_, key, value);
    });
}

void Shell::OpenMainWindow() {
    mainWindow_ = std::make_unique<MainWindow>(language_, *events_, static_cast<int>(settings_.PosX),
                                               static_cast<int>(settings_.PosY), static_cast<int>(settings_.Breite),
                                               static_cast<int>(settings_.Hoehe));
    mainWindow_->show();
    input_->SetMainWindow(static_cast<orv::input::x11::WindowId>(mainWindow_->winId()));
    app_.processEvents();  // let the window take its size before the view is placed
    mainWindow_->PlaceView();
    mainWindow_->LayoutSidePanels(mainWindow_->innerSize().width(), mainWindow_->innerSize().height());
    events_->Clear();  // the size events of building the window are not the user's

    OgreView* view = mainWindow_->view();
    const qreal ratio = view->devicePixelRatioF();
    std::string error;
    const Ogre::NameValuePairList antiAliasing = AntiAliasingParams(settings_, *engine_->root()->getRenderSystem());
    CheckOrDie(engine_->CreateRenderWindow(static_cast<unsigned long>(view->winId()),
                                           static_cast<int>(view->width() * ratio),
                                           static_cast<int>(view->height() * ratio),
                                           {antiAliasing.begin(), antiAliasing.end()}, &error),
               Text(lang::k3DViewFailed));
    CheckOrDie(engine_->InitialiseResources(&error), Text(lang::k3DViewFailed));
    scene_ = std::make_unique<Scene>(*engine_);
    scene_->SetupScene(world_.meshTable, state_.viewDistance);
    scene_->CreateCursorNode();
    CreateWorldOperations();
    view->onExposed = [this] { viewNeedsFrame_ = true; };
    // The X server unmaps a closed menu after Qt has let go of it: draw a few passes later.
    events_->onWindowHidden = [this] { viewRepaintPasses_ = kViewRepaintDelayPasses; };
    panels_ = std::make_unique<ToolPanelHost>(*mainWindow_->panelContainer(), language_, previews_,
                                              [this](int id, EventKind kind) { events_->PostGadget(id, kind); });
}

void Shell::CreateOverlay() {
    CheckOrDie(scene_->CreateFrameRateOverlay(), Text(lang::kFrameRateSpriteFailed) + std::string(kFrameRateSpriteSuffix));
    CheckOrDie(scene_->CreateFrameRateFont(), Text(lang::kOverlayFontFailed) + std::string(kFontSuffix));
}

// ---------------------------------------------------------------------------------------------
// Main loop

void Shell::MainLoop() {
    for (;;) {
        ClearBoxLines();
        DrawSelectionBoxes();
        if (StreamsTiles(state_.spielZustand)) StreamTiles();
        PumpEvents();
        switch (FrameWorkFor(state_.spielZustand)) {
            case FrameWork::Full: PerFrameWork(); break;
            case FrameWork::RenderOnly: RenderFrame(); break;
            case FrameWork::None:
                // Without a world nothing is rendered, except to redraw a view that was uncovered.
                if (viewRepaintPasses_ > 0 && --viewRepaintPasses_ == 0) viewNeedsFrame_ = true;
                if (viewNeedsFrame_) RenderFrame();
                break;
        }
    }
}

void Shell::PumpEvents() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (;;) {
        const bool processed = dispatcher->processEvents(QEventLoop::AllEvents);
        bool dispatched = false;
        while (std::optional<ShellEvent> event = events_->Take()) {
            Dispatch(*event);
            dispatched = true;
        }
        if (!processed && !dispatched) break;
    }
    if (SleepsWhenIdle(state_.spielZustand)) std::this_thread::sleep_for(kIdleSleep);
}

void Shell::Dispatch(const ShellEvent& event) {
    switch (event.type) {
        case ShellEvent::Type::Gadget: OnGadget(event.id, static_cast<int>(event.kind)); break;
        case ShellEvent::Type::Menu: OnMenu(event.id); break;
        case ShellEvent::Type::Close: OnClose(event.id); break;
        case ShellEvent::Type::Size: OnSize(); break;
    }
}

void Shell::OnGadget(int id, int kind) {
    switch (GadgetActionFor(id, static_cast<EventKind>(kind))) {
        case GadgetAction::ToolChange: OnToolChange(); break;
        case GadgetAction::FocusMainWindow: mainWindow_->activateWindow(); break;
        case GadgetAction::LanguageChoice: OnLanguageChoice(); break;
        case GadgetAction::LanguageButton:
            CloseSecondaryWindow(window::kLanguage);
            ToggleDialogState();
            break;
        case GadgetAction::GraphicsButton:
            ConfirmAction(confirm::kStoreGraphics);
            CloseSecondaryWindow(window::kGraphics);
            ToggleDialogState();
            break;
        case GadgetAction::ControlsButton:
            CloseSecondaryWindow(window::kControls);
            ToggleDialogState();
            break;
        case GadgetAction::ShowTexturePreview: panels_->ShowSelectedPreview(); break;
        case GadgetAction::ShadowTypeChanged:
            if (graphicsWindow_) graphicsWindow_->OnShadowTypeChanged();
            break;
        case GadgetAction::FilteringChanged:
            if (graphicsWindow_) graphicsWindow_->OnFilteringChanged();
            break;
        case GadgetAction::TreeLife:
            world_.treeTemplate.life = panels_->Value(id).value_or(world_.treeTemplate.life);
            break;
        case GadgetAction::TreeLifeMax:
            world_.treeTemplate.lifeMax = panels_->Value(id).value_or(world_.treeTemplate.lifeMax);
            break;
        case GadgetAction::TreeLifeTime:
            world_.treeTemplate.lifeTime = panels_->Value(id).value_or(world_.treeTemplate.lifeTime);
            break;
        case GadgetAction::TreeLifeTimeMax:
            world_.treeTemplate.lifeTimeMax = panels_->Value(id).value_or(world_.treeTemplate.lifeTimeMax);
            break;
        case GadgetAction::CaptureBinding:
            if (controls_) controls_->CaptureBinding(id);
            break;
        case GadgetAction::SensitivitySlider:
            if (controls_) controls_->SliderChanged(id);
            break;
        case GadgetAction::None: break;
    }
}

void Shell::OnToolChange() {
    mainWindow_->activateWindow();
    state_.currentTool = mainWindow_->currentToolIndex();
    if (scene_->cursorNode()) scene_->cursorNode()->setPosition(0, 0, 0);
    if (state_.PlacementActive != -1) {
        ClearBoxLines();
        state_.PlacementActive = -1;
    } else if (state_.auswahlModus == 1) {
        ClearBoxLines();
        state_.auswahlModus = 0;
    }
    BuildToolPanel();
}

void Shell::BuildToolPanel() {
    const ToolPanel panel = ToolPanelFor(static_cast<int>(state_.currentTool));
    switch (panel.panel) {
        case PanelKind::Empty: CheckPanel(panels_->BuildEmptyPanel()); break;
        case PanelKind::Terrain: CheckPanel(panels_->BuildTerrainPanel(toolSettings_)); break;
        case PanelKind::Texture: CheckPanel(panels_->BuildTexturePanel(toolSettings_)); break;
        case PanelKind::Object:
            if (panel.treeValues) {
                world_.treeTemplate.lifeMax = rules_.BaumLebenMax(orv::world::LindenTreeType);
                world_.treeTemplate.life = world_.treeTemplate.lifeMax;
                world_.treeTemplate.lifeTimeMax = rules_.BaumLebenZeitMax(orv::world::LindenTreeType);
            }
            CheckPanel(panels_->BuildObjectPanel(panel.treeFields, toolSettings_, world_.treeTemplate));
            if (panel.showObjectLife) {
                // The placement preview's ShowObjectLife: the part's maximum life in spins 41 and 39.
                const std::int64_t lifeMax = rules_.ObjektLebenMax(panel.objectId);
                panels_->SetValue(gadget::kLifeMaxSpin, lifeMax);
                panels_->SetValue(gadget::kLifeSpin, lifeMax);
            }
            break;
    }
    // The previews themselves are built by the editing subsystem once it is wired.
    if (panel.preview != PreviewKind::None) state_.PlacementActive = 1;
}

void Shell::OnLanguageChoice() {
    if (!languageWindow_) return;
    const int choice = languageWindow_->selectedLanguage();
    if (choice != kLanguageGerman && choice != kLanguageEnglish) return;
    settings_.Sprache = choice;
    settingsFile_.Write(setting_key::Sprache, choice);
    Trace("Sprache " + std::to_string(choice));
    ShowMessage(languageWindow_, kLanguageChangedTitle,
                choice == kLanguageGerman ? kLanguageChangedGerman : kLanguageChangedEnglish);
}

void Shell::OnMenu(int item) {
    switch (MenuActionFor(item, state_.spielZustand)) {
        case MenuAction::NewWorld: NewWorld(); break;
        case MenuAction::OpenWorld: OpenWorld(); break;
        case MenuAction::SaveWorld: SaveWorld(); break;
        case MenuAction::Confirm: ConfirmAction(*ConfirmKindOfMenuItem(item)); break;
        case MenuAction::OpenLanguageWindow:
            // A window that is already open comes to the front; opening and closing stay paired.
            if (RaiseIfOpen(window::kLanguage)) break;
            OpenLanguageWindow();
            ToggleDialogState();
            break;
        case MenuAction::OpenGraphicsWindow:
            if (RaiseIfOpen(window::kGraphics)) break;
            OpenGraphicsWindow();
            ToggleDialogState();
            break;
        case MenuAction::OpenControlsWindow:
            if (RaiseIfOpen(window::kControls)) break;
            OpenControlsWindow();
            ToggleDialogState();
            break;
        case MenuAction::None: break;
    }
}

void Shell::OnClose(int closed) {
    switch (CloseActionFor(closed, state_.spielZustand)) {
        case CloseAction::Quit:
            SaveWindowGeometry();
            Quit();
        case CloseAction::Confirm: ConfirmAction(confirm::kQuit); break;
        case CloseAction::CloseGraphics:
            ConfirmAction(confirm::kStoreGraphics);
            CloseSecondaryWindow(window::kGraphics);
            ToggleDialogState();
            break;
        case CloseAction::CloseSecondary:
            CloseSecondaryWindow(closed);
            ToggleDialogState();
            break;
        case CloseAction::None: break;
    }
}

void Shell::OnSize() {
    const QPoint outer = mainWindow_->frameGeometry().topLeft();
    const QSize inner = mainWindow_->innerSize();
    settings_.PosX = outer.x();
    settings_.PosY = outer.y();
    settings_.Breite = inner.width();
    settings_.Hoehe = inner.height();
    mainWindow_->LayoutSidePanels(inner.width(), inner.height());
}

void Shell::ToggleDialogState() {
    CheckOrDie(orv::app::ToggleDialogState(state_.spielZustand),
               Text(lang::kImpossibleValue) + std::string(kToggleDialogSuffix));
    Trace("spielZustand " + std::to_string(state_.spielZustand));
}

void Shell::ConfirmAction(int kind) {
    const Question question = QuestionOf(kind);
    std::string text;
    for (int entry : question.textEntries) {
        if (!text.empty()) text += '\n';
        text += Text(entry);
    }
    const bool yes = AskYesNo(mainWindow_.get(), Text(question.titleEntry), text);
    switch (OutcomeOf(kind, yes)) {
        case ConfirmOutcome::Quit:
            SaveWindowGeometry();
            Quit();
        case ConfirmOutcome::NewWorld: NewWorld(); break;
        case ConfirmOutcome::OpenWorld: OpenWorld(); break;
        case ConfirmOutcome::StoreGraphics:
            if (graphicsWindow_) StoreGraphicsSettings(graphicsWindow_->Selections(), settings_, settingsFile_);
            Trace("graphics stored");
            break;
        case ConfirmOutcome::Nothing: break;
    }
}

void Shell::SaveWindowGeometry() {
    OnSize();
    settingsFile_.Write(setting_key::PosX, settings_.PosX);
    settingsFile_.Write(setting_key::PosY, settings_.PosY);
    settingsFile_.Write(setting_key::Breite, settings_.Breite);
    settingsFile_.Write(setting_key::Hoehe, settings_.Hoehe);
    if (input_) input_->StopPolling();
}

void Shell::Quit() { throw Exit{0}; }

void Shell::OpenLanguageWindow() {
    languageWindow_ = new LanguageWindow(mainWindow_.get(), language_, *events_, settings_.Sprache);
    windows_[window::kLanguage] = languageWindow_;
    languageWindow_->show();
}

void Shell::OpenGraphicsWindow() {
    graphicsWindow_ = std::make_unique<GraphicsWindow>(
        *mainWindow_, settings_, language_, [this](int id, EventKind kind) { events_->PostGadget(id, kind); },
        [this](int id) { events_->Post({ShellEvent::Type::Close, id, EventKind::Change}); });
    windows_[window::kGraphics] = &graphicsWindow_->window();
    graphicsWindow_->window().show();
}

void Shell::OpenControlsWindow() {
    if (!controls_) {
        controls::ControlsGlueHooks hooks;
        hooks.spielZustand = [this] { return state_.spielZustand; };
        hooks.renderFrame = [this] {
            std::int64_t none = 0;
            scene_->RenderFrame(none, state_.showFrameRate != 0);
        };
        hooks.discardQueuedEvents = [this] { events_->Clear(); };
        hooks.fatal = [this](const std::string& message) { CheckOrDie(false, message); };
        controls_ = std::make_unique<controls::ControlsGlue>(input_->input(), bindings_, settingsFile_, language_,
                                                             rules_, std::move(hooks));
    }
    controls::ControlsWindow* window = controls_->Open(mainWindow_.get());
    window->onSliderChanged = [this](int slider) { events_->PostGadget(slider, EventKind::Change); };
    window->onCloseButton = [this] { events_->PostGadget(gadget::kControlsButton, EventKind::LeftClick); };
    windows_[window::kControls] = window;
}

bool Shell::RaiseIfOpen(int window) {
    QWidget* open = windows_[static_cast<std::size_t>(window)];
    if (!open) return false;
    open->raise();
    open->activateWindow();
    return true;
}

void Shell::CloseSecondaryWindow(int window) {
    QWidget*& open = windows_[static_cast<std::size_t>(window)];
    if (window == window::kGraphics) {
        graphicsWindow_.reset();  // owns its window
    } else {
        delete open;
    }
    if (window == window::kLanguage) languageWindow_ = nullptr;
    open = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Worlds

void Shell::CreateWorldOperations() {
    streamer_ = std::make_unique<orv::world::TileStreamer>(
        orv::world::EngineScene{engine_->scene(), scene_->physics()}, world_, rules_, state_.viewDistance,
        std::vector<std::string>{std::string(kTerrainTextureFolder)});
    WorldUiHooks hooks;
    hooks.showMessage = [this](std::string_view title, std::string_view text) {
        ShowMessage(mainWindow_.get(), std::string(title), std::string(text));
    };
    hooks.discardEvents = [this] { events_->Clear(); };
    hooks.clearBoxLines = [this] { ClearBoxLines(); };
    hooks.fatal = [this](const std::string& message) { CheckOrDie(false, message); };
    hooks.worldOpened = [this](const orv::world::WorldCameraResult& result) { OnWorldOpened(result); };
    worldOps_ = std::make_unique<WorldOperations>(
        mainWindow_.get(), language_, settings_.Sprache, world_, *streamer_,
        WorldUiScene{engine_->scene(), engine_->window(), state_.viewDistance, ""}, state_.spielZustand,
        std::move(hooks));
}

void Shell::NewWorld() { worldOps_->NewWorld(); }
void Shell::OpenWorld() { worldOps_->OpenWorld(); }
void Shell::SaveWorld() { worldOps_->SaveWorld(); }

void Shell::StreamTiles() {
    const Ogre::Camera* camera = worldOps_->camera();
    if (!camera) return;
    const Ogre::Vector3 at = camera->getDerivedPosition();
    CheckOrDie(streamer_->StreamTiles(at.x, at.z), Text(lang::kStaticGeometryFailed));
}

void Shell::UpdateLoadedTerrains() {
    if (streamer_) streamer_->UpdateLoadedTerrains();
}

void Shell::OnWorldOpened(const orv::world::WorldCameraResult& result) {
    CheckOrDie(result.tilesLoaded, Text(lang::kStaticGeometryFailed));
    state_.pointerMode = static_cast<std::uint8_t>(result.pointerMode);
    // Coming from look mode the pointer was hidden; pointer mode shows it again.
    if (!systemPointer_) systemPointer_ = std::make_unique<controls::SystemPointer>();
    systemPointer_->Reveal();
    if (result.enableWorldControls) {
        mainWindow_->toolTree()->setEnabled(true);
        mainWindow_->SelectTool(tool::kSelection);
        mainWindow_->menuItem(menu::kSaveWorld)->setEnabled(true);
    }
    Trace("spielZustand " + std::to_string(state_.spielZustand));
}

Ogre::SceneNode* Shell::FlyingCameraNode() const {
    // The open world brings its own camera; before that, the start-up camera.
    if (worldOps_ && worldOps_->camera()) return worldOps_->camera()->getParentSceneNode();
    return scene_->cameraNode();
}

// ---------------------------------------------------------------------------------------------
// Frames

void Shell::PerFrameWork() {
    // The three toggles, camera translation, the press edge of Aktion1 and, in look mode, the turn.
    if (!systemPointer_) systemPointer_ = std::make_unique<controls::SystemPointer>();
    controls::FlyCamera(input_->input(), bindings_,
                        {state_.cameraSpeed, state_.pointerMode, state_.showFrameRate, state_.actionPressed},
                        state_.frameMillis, {startBreite_, startHoehe_},
                        controls::CameraNodeHooks(*FlyingCameraNode(), *systemPointer_));
    if (state_.pointerMode == 1) {
        panels_->CopyInto(static_cast<int>(state_.currentTool), toolSettings_);
        ToolInputs inputs;
        inputs.terrainTab = static_cast<int>(panels_->Value(gadget::kTerrainTabs).value_or(0));
        inputs.spin9 = toolSettings_.textureRadius;
        inputs.spin11 = toolSettings_.pointStep;
        inputs.spin13 = toolSettings_.raiseLowerRadius;
        inputs.spin15 = toolSettings_.raiseLowerValue;
        inputs.spin17 = toolSettings_.setLevelRadius;
        inputs.spin19 = toolSettings_.setLevelValue;
        inputs.spin21 = toolSettings_.smoothRadius;
        inputs.actionPressed = state_.actionPressed != 0;
        ToolCall call;
        if (ToolCallFor(static_cast<int>(state_.currentTool), inputs, call)) {
            Fensterauswertung(call.modus, call.a, call.b, call.c);
        }
        if (state_.PlacementActive != -1) {
            Fensterauswertung(5, 0, state_.actionPressed, static_cast<float>(state_.currentTool));
        }
    }
    UpdateLoadedTerrains();
    RenderFrame();
}

void Shell::RenderFrame() {
    viewNeedsFrame_ = false;
    scene_->RenderFrame(state_.frameMillis, state_.showFrameRate != 0);
}

// ---------------------------------------------------------------------------------------------
// Teardown: settings (written when anything was written), windows, then the engine before the
// widget it renders into.

void Shell::Teardown() {
    if (settingsOpen_) {
        settingsFile_.Close();
        settingsOpen_ = false;
    }
    graphicsWindow_.reset();
    windows_[window::kGraphics] = nullptr;
    for (QWidget*& window : windows_) {
        delete window;
        window = nullptr;
    }
    // Tiles save their terrain and free their engine objects before the scene goes.
    worldOps_.reset();
    streamer_.reset();
    panels_.reset();
    controls_.reset();
    systemPointer_.reset();
    input_.reset();  // a polling thread still running ends here
    languageWindow_ = nullptr;
    if (graphics_) graphics_->materials.clear();  // material handles go before their manager
    scene_.reset();
    engine_.reset();
    mainWindow_.reset();
    if (events_) app_.removeEventFilter(events_.get());
    events_.reset();
}

}  // namespace orv::app
