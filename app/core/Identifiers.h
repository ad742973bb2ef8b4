#pragma once

// The editor's window, control, menu and tool numbers. Controls share one number space across
// all windows; events are dispatched by these numbers, and every Qt object carries its number in
// its objectName (see ObjectNames.h).

#include <cstdint>

#include "editing/core/ToolEntries.h"

namespace orv::app {

namespace window {
inline constexpr int kMain = 0;
inline constexpr int kWorldSize = 1;
inline constexpr int kGraphics = 2;
inline constexpr int kProgress = 3;
inline constexpr int kControls = 4;
inline constexpr int kLanguage = 5;
inline constexpr int kCount = 6;
}  // namespace window

namespace menu {
inline constexpr int kNewWorld = 0;
inline constexpr int kSaveWorld = 1;
inline constexpr int kOpenWorld = 2;
inline constexpr int kLanguage = 3;
inline constexpr int kGraphics = 4;
inline constexpr int kControls = 5;
// The edit menu, an addition of this program.
inline constexpr int kUndo = 6;
inline constexpr int kRedo = 7;
// Height maps in and out, in the file menu.
inline constexpr int kImportHeightMap = 8;
inline constexpr int kExportHeightMap = 9;
// Deleting the selection, in the edit menu.
inline constexpr int kDelete = 10;
// Additions of this program to the file menu: quit, and the last worlds opened, newest first.
inline constexpr int kQuit = 11;
inline constexpr int kFirstRecentWorld = 12;
inline constexpr int kRecentWorlds = 5;
// Back to the view from above the world's centre, in the edit menu.
inline constexpr int kZurMitte = kFirstRecentWorld + kRecentWorlds;
inline constexpr int kCount = kZurMitte + 1;
}  // namespace menu

namespace gadget {
// World size window (window 1).
inline constexpr int kWorldSizeText = 0;
inline constexpr int kWorldSizeInput = 1;
inline constexpr int kWorldSizeButton = 2;

// Main window.
inline constexpr int kToolTree = 3;
inline constexpr int kPanelContainer = 4;

// Terrain panel: tab panel, labels and spins of its four tabs.
inline constexpr int kTerrainTabs = 5;
inline constexpr int kPointStepLabel = 10;
inline constexpr int kPointStepSpin = 11;
inline constexpr int kRaiseLowerRadiusLabel = 12;
inline constexpr int kRaiseLowerRadiusSpin = 13;
inline constexpr int kRaiseLowerValueLabel = 14;
inline constexpr int kRaiseLowerValueSpin = 15;
inline constexpr int kSetLevelRadiusLabel = 16;
inline constexpr int kSetLevelRadiusSpin = 17;
inline constexpr int kSetLevelValueLabel = 18;
inline constexpr int kSetLevelValueSpin = 19;
inline constexpr int kSmoothRadiusLabel = 20;
inline constexpr int kSmoothRadiusSpin = 21;
// Fields added to the terrain tabs after these number themselves from here, a label and its spin
// each, in the order the terrain panel lists them: a new field needs no entry in this list.
inline constexpr int kFirstAddedTerrainControl = 100;

// Texture panel.
inline constexpr int kTextureList = 6;
inline constexpr int kTexturePreview = 7;
inline constexpr int kTextureRadiusLabel = 8;
inline constexpr int kTextureRadiusSpin = 9;

// Graphics settings window (window 2).
inline constexpr int kAntiAliasingLabel = 22;
inline constexpr int kAntiAliasingChoice = 23;
inline constexpr int kShadowTypeLabel = 24;
inline constexpr int kShadowTypeChoice = 25;
inline constexpr int kShadowSizeLabel = 26;
inline constexpr int kShadowSizeChoice = 27;
inline constexpr int kFilteringLabel = 28;
inline constexpr int kFilteringChoice = 29;
inline constexpr int kAnisotropyLabel = 30;
inline constexpr int kAnisotropyChoice = 31;
inline constexpr int kGraphicsButton = 32;
inline constexpr int kViewDistanceLabel = 48;
inline constexpr int kViewDistanceChoice = 49;

// Object panel.
inline constexpr int kAngleLabel = 33;
inline constexpr int kAngleSpin = 34;
inline constexpr int kOption0 = 35;
inline constexpr int kOption1 = 36;
inline constexpr int kOption2 = 37;
inline constexpr int kLifeLabel = 38;
inline constexpr int kLifeSpin = 39;
inline constexpr int kLifeMaxLabel = 40;
inline constexpr int kLifeMaxSpin = 41;
inline constexpr int kLifeTimeLabel = 42;
inline constexpr int kLifeTimeSpin = 43;
inline constexpr int kLifeTimeMaxLabel = 44;
inline constexpr int kLifeTimeMaxSpin = 45;

// Progress window (window 3).
inline constexpr int kProgressText = 46;
inline constexpr int kProgressBar = 47;

// Controls window (window 4): label, binding field and, for the look axes, a slider per row.
inline constexpr int kVorneLabel = 50;
inline constexpr int kVorneField = 51;
inline constexpr int kHintenLabel = 52;
inline constexpr int kHintenField = 53;
inline constexpr int kLinksLabel = 54;
inline constexpr int kLinksField = 55;
inline constexpr int kRechtsLabel = 56;
inline constexpr int kRechtsField = 57;
inline constexpr int kUmsehenXLabel = 58;
inline constexpr int kUmsehenXField = 59;
inline constexpr int kTrackUmXSlider = 60;
inline constexpr int kUmsehenYLabel = 61;
inline constexpr int kUmsehenYField = 62;
inline constexpr int kTrackUmYSlider = 63;
inline constexpr int kAktion1Label = 64;
inline constexpr int kAktion1Field = 65;
inline constexpr int kAktion2Label = 66;
inline constexpr int kAktion2Field = 67;
inline constexpr int kToggleZeigerLabel = 68;
inline constexpr int kToggleZeigerField = 69;
inline constexpr int kToggleFPSLabel = 70;
inline constexpr int kToggleFPSField = 71;
inline constexpr int kToggleGeschLabel = 72;
inline constexpr int kToggleGeschField = 73;
inline constexpr int kControlsButton = 74;

// Language window (window 5).
inline constexpr int kLanguageLabel = 75;
inline constexpr int kLanguageChoice = 76;
inline constexpr int kLanguageButton = 77;

// Height map window (import and export).
inline constexpr int kHeightMapFileLabel = 78;
inline constexpr int kHeightMapFile = 79;
inline constexpr int kHeightMapChoose = 80;
inline constexpr int kHeightMapLowLabel = 81;
inline constexpr int kHeightMapLow = 82;
inline constexpr int kHeightMapHighLabel = 83;
inline constexpr int kHeightMapHigh = 84;
inline constexpr int kHeightMapButton = 85;

// Controls window: the row added for returning to the world's centre.
inline constexpr int kZurMitteLabel = 86;
inline constexpr int kZurMitteField = 87;
}  // namespace gadget

// Item indices of the tool tree.
namespace tool = editing::tool;

}  // namespace orv::app
