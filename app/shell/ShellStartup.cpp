// Start-up in its fixed order, and teardown in the reverse.

#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <QApplication>
#include <QFrame>

#include "app/controls/core/CameraFlight.h"
#include "app/controls/qt/ControlsGlue.h"
#include "app/controls/qt/SystemPointer.h"
#include "app/graphics/core/GraphicsChoices.h"
#include "app/graphics/core/GraphicsPlan.h"
#include "app/graphics/ogre/GraphicsOgre.h"
#include "app/core/StartupFacts.h"
#include "app/language/LanguageEntries.h"
#include "app/panels/core/PreviewImages.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/settings/RecentWorlds.h"
#include "app/settings/SettingKeys.h"
#include "app/shell/AutosaveRunner.h"
#include "app/shell/CarriedPanel.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/OgreView.h"
#include "app/shell/QtTranslations.h"
#include "world/engine/Engine.h"
#include "app/shell/Scene.h"
#include "app/shell/SecondaryWindows.h"
#include "app/shell/Shell.h"
#include "app/shell/ShellEvents.h"
#include "app/shell/TerminationRequest.h"
#include "app/shell/ViewExposure.h"
#include "app/shell/ViewKeyboard.h"
#include "app/shell/ViewKeyEvents.h"
#include "app/shell/ViewMouse.h"
#include "app/worldui/qt/HeightMapOperations.h"
#include "app/worldui/qt/WorldOperations.h"
#include "input/platform/PlatformInput.h"
#include "editing/core/ObjectEditor.h"
#include "editing/ogre/EntityPick.h"
#include "editing/ogre/Editor.h"
#include "editing/ogre/TerrainDigest.h"
#include "editing/ogre/OgreEditingEngine.h"
#include "world/ogre/TileStreamer.h"

namespace orv::app {

struct GraphicsState {
    FilteredMaterials materials;
};

Shell::Shell(QApplication& app, CommandLine commandLine, TestSeams seams)
    : app_(app),
      commandLine_(std::move(commandLine)),
      seams_(std::move(seams)),
      windows_(std::make_unique<SecondaryWindows>()),
      graphics_(std::make_unique<GraphicsState>()) {
    if (!seams_.traceFile.empty()) milestones_.Listen(AppendToFile(seams_.traceFile));
    // The title, the edit menu and the autosave follow the document; the menu also the mode.
    document_.OnModified([this] { DocumentChanged(); });
    mode_.OnChanged([this] { EditStateChanged(); });
}

Shell::~Shell() { Teardown(); }

int Shell::Run() {
    try {
        Startup();
        MainLoop();
    } catch (const Exit& exit) {
        // A run ended by a failure keeps its session, and with it the last autosave.
        if (exit.code != 0 && streamer_) streamer_->KeepSessionOnClose();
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
    ShowMessage(seams_.messages, mainWindow_.get(), title, message);
    // Settings are written only when start-up has just created them; a run that dies later
    // keeps what it wrote, as a normal close would.
    throw Exit{1};
}

void Shell::TraceTerrainDigests() const {
    if (!milestones_.heard()) return;
    for (const std::string& line : orv::editing::TerrainDigestLines(document_.world())) milestones_.Relay(line);
}


// ---------------------------------------------------------------------------------------------
// Start-up

void Shell::Startup() {
    // 1. Platform: the application object exists; our windows' events come through this filter.
    events_ = std::make_unique<ShellEvents>();
    app_.installEventFilter(events_.get());
    app_.setQuitOnLastWindowClosed(false);
    WatchForTermination();

    // 2. Containers: the world model holds MeshTable and the 1 × 1 TileGrid; the language
    // table is a member. Its texts are read early so that the failures below show them.
    PeekLanguage();

    // 3. The rules library, by file name through the platform's library search.
    std::string error;
    CheckOrDie(orv::rules::LoadRulesLibrary(orv::rules::kRulesLibraryFile, rules_, &error),
               Text(lang::kRulesLibraryNotLoaded));

    // 4. Choice lists: made where they are shown.

    // 5. Engine, overlay layer, keyboard.
    engine_ = std::make_unique<orv::world::Engine>();
    orv::world::EngineSetup engineSetup;
    engineSetup.logFile = seams_.ogreLogFile;
    CheckOrDie(engine_->Start(engineSetup, &error), std::string(kEngineFailed));
    CheckOrDie(engine_->StartOverlay(), std::string(kOverlayFailed));
    input_ = std::make_unique<orv::input::PlatformInput>();
    CheckOrDie(input_->KeyboardAvailable(), std::string(kKeyboardFailed));

    // 6. Joysticks; a beep says that some were found.
    if (input_->DetectJoysticks() != 0) QApplication::beep();

    // 7. Resource folders.
    for (const ResourceFolder& folder : kResourceFolders) {
        CheckOrDie(engine_->AddResourceFolder(folder.Path()), std::string(folder.message));
    }

    // 8. Preview images of the texture panel.
    LoadPreviewImages();

    // 9. Settings; 10. the language table was filled above from the same Sprache.
    ReadSettings();
    // Look mode recentres the pointer in the window size read at start.
    flight_ = std::make_unique<controls::CameraFlight>(controls::StartWindowSize{settings_.values().Breite, settings_.values().Hoehe});

    // 11. Main window, 3D view and scene.
    OpenMainWindow();

    // 12. Overlay sprite and font.
    CreateOverlay();

    // 13. Graphics settings.
    CheckPanel(ApplyGraphicsSettings(*engine_->scene(), settings_.values(), ViewDistance(), graphics_->materials));

    // 14. The input polling thread.
    input_->StartPolling(bindings_);

    RenderFrame();  // the first frame, so the view shows the empty scene
    EditStateChanged();  // the program's title, the edit menu off
    milestones_.Ready();
    if (!commandLine_.worldFolder.empty()) worldOps_->OpenWorldFolder(commandLine_.worldFolder);
}

std::int64_t Shell::ViewDistance() const { return ViewDistanceOf(settings_.values().Sichtdistanz); }

void Shell::PeekLanguage() {
    // Opening without creating: a missing file is created with its defaults only in step 9.
    const std::int64_t sprache = settings_.PeekLanguage(SettingsFilePath(), kLanguageGerman);
    if (FillSprachList(language_, sprache, LanguageFolder(), lang::kEntryCount) == FillResult::NoSuchLanguage) {
        Die(std::string(kNoSuchLanguageTitle), std::string(kNoSuchLanguageText));
    }
    FillAddedEntries(language_, sprache);
    // Qt's own buttons speak the language of the table; a missing translation leaves them English.
    qtTranslations_ = std::make_unique<QtTranslations>();
    qtTranslations_->Use(sprache);
}

void Shell::LoadPreviewImages() { CheckPanel(previews_.Load(TerrainTextureFolder())); }

void Shell::CheckPanel(const std::optional<FailureText>& failure) {
    if (failure) CheckOrDie(false, FailureMessage(language_, *failure));
}

void Shell::ReadSettings() {
    CheckOrDie(settings_.Load(SettingsFilePath(),
                              [this](std::string_view key, std::int64_t value) {
                                  orv::input::StoreBinding(bindings_, key, value);
                              }),
               Text(lang::kSettingsCreateFailed));
    recentWorlds_.Read(settings_.file());
    // Start-up never dies on a stored graphics value: one that cannot work here is replaced
    // and stored, so this is said once.
    if (const std::optional<std::int64_t> fallback = ShadowTypeFallback(settings_.values().Schattenart)) {
        settings_.values().Schattenart = *fallback;
        settings_.file().Write(setting_key::Schattenart, *fallback);
        ShowMessage(seams_.messages, nullptr, kLanguageChangedTitle,
                    settings_.values().Sprache == kLanguageEnglish ? kShadowFallbackEnglish : kShadowFallbackGerman);
    }
}

void Shell::OpenMainWindow() {
    mainWindow_ = std::make_unique<MainWindow>(language_, *events_, static_cast<int>(settings_.values().PosX),
                                               static_cast<int>(settings_.values().PosY), static_cast<int>(settings_.values().Breite),
                                               static_cast<int>(settings_.values().Hoehe));
    mainWindow_->show();
    editState_ = std::make_unique<EditStatePresenter>(
        milestones_, Text(lang::kMainWindowTitle), [this](const EditState& state) {
            mainWindow_->ShowEditState(state.canUndo, state.canRedo, state.canDelete, state.worldOpen, state.title);
        });
    pointerStatus_ = std::make_unique<PointerStatusLine>(milestones_, Text(lang::kStatusTile), Text(lang::kStatusHeight),
                                                         [this](const std::string& text) { mainWindow_->ShowPointerStatus(text); });
    input_->SetMainWindow(static_cast<orv::input::x11::WindowId>(mainWindow_->winId()));
    app_.processEvents();  // let the window take its size before the view is placed
    mainWindow_->PlaceView();
    mainWindow_->LayoutSidePanels(mainWindow_->innerSize().width(), mainWindow_->innerSize().height());
    events_->Clear();  // the size events of building the window are not the user's

    OgreView* view = mainWindow_->view();
    const qreal ratio = view->devicePixelRatioF();
    std::string error;
    Ogre::NameValuePairList options = AntiAliasingParams(settings_.values(), *engine_->root()->getRenderSystem());
    options["parentWindowHandle"] = std::to_string(static_cast<unsigned long>(view->winId()));
    options["vsync"] = "true";
    CheckOrDie(engine_->CreateWindow("Orvandel3D", static_cast<int>(view->width() * ratio),
                                     static_cast<int>(view->height() * ratio), options, &error),
               Text(lang::k3DViewFailed));
    CheckOrDie(engine_->StartShaders(&error), Text(lang::k3DViewFailed));
    unsigned long engineWindow = 0;
    engine_->window()->getCustomAttribute("WINDOW", &engineWindow);
    viewExposure_ = std::make_unique<ViewExposure>(engineWindow, [this] { ViewExposed(); });
    scene_ = std::make_unique<Scene>(*engine_);
    scene_->SetupScene(document_.world().meshTable, ViewDistance());
    scene_->CreateCursorNode();
    CreateWorldOperations();
    CreateObjectEditor();
    CreateAutosave();
    view->onExposed = [this] { ViewExposed(); };
    viewKeyboard_ = std::make_unique<ViewKeyboard>(*mainWindow_, *view);
    viewMouse_ = std::make_unique<ViewMouse>(*mainWindow_, *view, input_->input());
    viewKeyEvents_ = std::make_unique<ViewKeyEvents>(*mainWindow_, input_->input());
    panels_ = std::make_unique<ToolPanelHost>(*mainWindow_->panelPage(), language_, previews_,
                                              [this](int id, EventKind kind) { events_->PostGadget(id, kind); });
    carriedPanel_ = std::make_unique<CarriedPanel>(*panels_, toolSettings_, milestones_);
}

void Shell::CreateOverlay() {
    CheckOrDie(scene_->CreateFrameRateOverlay(), Text(lang::kFrameRateSpriteFailed) + std::string(kFrameRateSpriteSuffix));
    CheckOrDie(scene_->CreateFrameRateFont(), Text(lang::kOverlayFontFailed) + std::string(kFontSuffix));
}

// ---------------------------------------------------------------------------------------------
// Teardown: settings (written when anything was written), windows, then the engine before the
// widget it renders into.

void Shell::Teardown() {
    // Said once, at the run's one rewrite; an end by signal has nobody to tell.
    if (const std::optional<std::string> unwritten = settings_.Close(); unwritten && !TerminationRequested())
        ShowMessage(seams_.messages, mainWindow_.get(), Text(lang::kErrorTitle),
                    SettingsNotSavedMessage(settings_.values().Sprache, *unwritten));
    if (windows_) windows_->CloseAll();
    // Nothing more is shown of the world going.
    editState_.reset();
    // What hangs on the cursor goes first, then the tiles save their terrain and free their
    // engine objects, all before the scene goes.
    DestroyObjectEditor();
    autosave_.reset();  // an autosave being written is finished
    heightMaps_.reset();
    worldOps_.reset();
    streamer_.reset();
    carriedPanel_.reset();
    panels_.reset();
    controls_.reset();
    systemPointer_.reset();
    flight_.reset();
    viewMouse_.reset();
    viewKeyEvents_.reset();
    input_.reset();  // a polling thread still running ends here
    if (graphics_) graphics_->materials.clear();  // material handles go before their manager
    scene_.reset();
    viewExposure_.reset();
    engine_.reset();
    viewKeyboard_.reset();
    pointerStatus_.reset();
    mainWindow_.reset();
    if (events_) app_.removeEventFilter(events_.get());
    events_.reset();
    qtTranslations_.reset();
}


}  // namespace orv::app
