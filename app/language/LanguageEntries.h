#pragma once

// Entry numbers of the language table: every display text is addressed by one of these.
namespace orv::app::lang {

inline constexpr int kMainWindowTitle = 0;
inline constexpr int kUnusedEntry1 = 1;  // not shown; the line keeps its place
inline constexpr int kRulesLibraryNotLoaded = 2;
inline constexpr int kStaticGeometryFailed = 3;
inline constexpr int kObjectStateImpossible = 4;
inline constexpr int kUnusedEntry5 = 5;  // not shown; the line keeps its place
inline constexpr int kImpossibleValue = 6;
inline constexpr int kPanelContainerFailed = 7;
inline constexpr int kMaterialNotFound = 8;
inline constexpr int kTerrainTabsFailed = 9;
inline constexpr int kTerrainTabPoint = 10;
inline constexpr int kTerrainValueLabel = 11;
inline constexpr int kTerrainTabRaiseLower = 12;
inline constexpr int kRadiusLabel = 13;
inline constexpr int kTerrainTabSetLevel = 14;
inline constexpr int kTerrainTabSmooth = 15;
inline constexpr int kPickUnknownKind = 16;
inline constexpr int kPickNotOnTile = 17;
inline constexpr int kErrorTitle = 18;
inline constexpr int kPlacementWithoutTool = 19;
inline constexpr int kWindowOpenFailed = 20;
inline constexpr int kWorldSizeLabel = 21;
inline constexpr int kWorldSizeTileLabel = 22;
inline constexpr int kWorldSizeButton = 23;
inline constexpr int kMenuFailed = 24;
inline constexpr int kMenuTitle = 25;
inline constexpr int kMenuNewWorld = 26;
inline constexpr int kMenuSaveWorld = 27;
inline constexpr int kMenuOpenWorld = 28;
inline constexpr int kSubmenuTitle = 29;
inline constexpr int kMenuGraphics = 30;
inline constexpr int kMenuControls = 31;  // also the title of the controls window
inline constexpr int kToolTreeFailed = 32;
inline constexpr int kMenuLanguage = 33;

// Tool tree items.
inline constexpr int kToolSelect = 34;
inline constexpr int kToolTerrain = 35;
inline constexpr int kToolTexture = 36;
inline constexpr int kToolObjects = 37;
inline constexpr int kToolPlants = 38;
inline constexpr int kToolTrees = 39;
inline constexpr int kToolDeciduousTrees = 40;
inline constexpr int kToolLinden = 41;          // followed by " 0"
inline constexpr int kToolWholeTree = 42;       // followed by " 3"
inline constexpr int kToolTreeParts = 43;
inline constexpr int kToolRoot = 44;
inline constexpr int kToolTrunk = 45;
inline constexpr int kToolLeaves = 46;
inline constexpr int kToolBranch = 47;          // followed by " 1" … " 6"
inline constexpr int kToolOther = 48;
inline constexpr int kToolPlayerStone = 49;

inline constexpr int k3DViewFailed = 50;
inline constexpr int kWorldSizeInvalid = 51;
inline constexpr int kNewWorldRequesterTitle = 52;
inline constexpr int kNewWorldProgressStart = 53;
inline constexpr int kNewWorldProgressTile = 54;
inline constexpr int kWorldProgressDone = 55;
inline constexpr int kOpenWorldRequesterTitle = 56;
inline constexpr int kOpenWorldProgressTrees = 57;
inline constexpr int kOpenWorldProgressObjects = 58;
inline constexpr int kWorldSizeFileUnreadable = 59;
inline constexpr int kQuestionTitle = 60;
inline constexpr int kStoreGraphicsQuestion = 61;
inline constexpr int kStoreGraphicsQuestion2 = 62;
inline constexpr int kLeaveWorldQuestion = 63;
inline constexpr int kGraphicsWindowTitle = 64;
inline constexpr int kGraphicsLabelAntiAliasing = 65;
inline constexpr int kGraphicsLabelShadowType = 66;
inline constexpr int kGraphicsLabelShadowSize = 67;
inline constexpr int kGraphicsLabelFiltering = 68;
inline constexpr int kGraphicsLabelAnisotropy = 69;
inline constexpr int kGraphicsLabelViewDistance = 70;
inline constexpr int kCloseButton = 71;
inline constexpr int kAntiAliasingChoice0 = 72;
inline constexpr int kAntiAliasingChoice1 = 73;
inline constexpr int kAntiAliasingChoice2 = 74;
inline constexpr int kAntiAliasingChoice3 = 75;
inline constexpr int kFilteringChoice0 = 76;
inline constexpr int kFilteringChoice1 = 77;
inline constexpr int kFilteringChoice2 = 78;
inline constexpr int kFilteringChoice3 = 79;
inline constexpr int kObjectOptionFailed = 80;
inline constexpr int kTextLabelFailed = 81;
inline constexpr int kObjectOption35 = 82;
inline constexpr int kObjectOption36 = 83;
inline constexpr int kObjectOption37 = 84;
inline constexpr int kObjectAngleLabel = 85;
inline constexpr int kObjectAngleSpinFailed = 86;
inline constexpr int kObjectLifeLabel = 87;
inline constexpr int kObjectLifeMaxLabel = 88;
inline constexpr int kObjectLifeTimeLabel = 89;
inline constexpr int kObjectLifeTimeMaxLabel = 90;

// Labels of the controls window, one per binding in the window's row order.
inline constexpr int kControlsVorne = 91;
inline constexpr int kControlsHinten = 92;
inline constexpr int kControlsLinks = 93;
inline constexpr int kControlsRechts = 94;
inline constexpr int kControlsUmsehenX = 95;
inline constexpr int kControlsUmsehenY = 96;
inline constexpr int kControlsAktion1 = 97;
inline constexpr int kControlsAktion2 = 98;
inline constexpr int kControlsToggleZeiger = 99;
inline constexpr int kControlsToggleFPS = 100;
inline constexpr int kControlsToggleGesch = 101;
inline constexpr int kAwaitingInput = 102;

inline constexpr int kPreviewImageLoadFailed = 103;
inline constexpr int kPreviewImageScaleFailed = 104;
inline constexpr int kSettingsCreateFailed = 105;
inline constexpr int kFrameRateSpriteFailed = 106;
inline constexpr int kOverlayFontFailed = 107;
inline constexpr int kTextureListFailed = 108;
inline constexpr int kTextureItem0 = 109;
inline constexpr int kTextureItem1 = 110;
inline constexpr int kTexturePreviewFailed = 111;
inline constexpr int kLanguageWindowTitle = 112;
inline constexpr int kLanguageChoiceLabel = 113;

// Entries this program added after the original ones. A language file that ends before them
// still works: an empty one takes its built-in text (LanguageTable.h).
inline constexpr int kFirstAddedEntry = 114;
inline constexpr int kMenuEdit = 114;
inline constexpr int kMenuUndo = 115;
inline constexpr int kMenuRedo = 116;
inline constexpr int kRecoverQuestion = 117;
// Asked before a captured input that another action has is bound here too.
inline constexpr int kSharedInputTaken = 118;
inline constexpr int kSharedInputKeep = 119;
// Height maps in and out of the "Datei" menu, their window and messages.
inline constexpr int kMenuImportHeightMap = 120;
inline constexpr int kMenuExportHeightMap = 121;
inline constexpr int kHeightMapFileLabel = 122;
inline constexpr int kHeightMapChooseFile = 123;
inline constexpr int kHeightMapLowLabel = 124;
inline constexpr int kHeightMapHighLabel = 125;
inline constexpr int kHeightMapFileFilter = 126;
inline constexpr int kHeightMapResampleQuestion = 127;
inline constexpr int kHeightMapNoUndoQuestion = 128;
inline constexpr int kHeightMapImporting = 129;
inline constexpr int kHeightMapExporting = 130;
inline constexpr int kHeightMapFailed = 131;
inline constexpr int kHeightMapBadRange = 132;
// Deleting the selection.
inline constexpr int kMenuDelete = 133;
// Quit and the recent worlds in the "Datei" menu.
inline constexpr int kMenuQuit = 134;
inline constexpr int kMenuRecentWorlds = 135;
inline constexpr int kSaveAndGoOn = 136;  // third answer of the question before leaving a world

// The problems of tiles while a world is open; %N stand for the values put in.
inline constexpr int kTileFileDamaged = 137;
inline constexpr int kTileTerrainFailed = 138;
inline constexpr int kTileBodyFailed = 139;
inline constexpr int kTileBatchFailed = 140;
inline constexpr int kTileObjectsFailed = 141;
inline constexpr int kTileUpdateFailed = 142;
inline constexpr int kTileFreeFailed = 143;
inline constexpr int kTileEditsNotKept = 144;
inline constexpr int kTileFileUnreadable = 145;
inline constexpr int kTileFileEmpty = 146;
inline constexpr int kTileFileNotTerrain = 147;
inline constexpr int kTileFileDoubleReals = 148;
inline constexpr int kTileFileCutOff = 149;
inline constexpr int kTileFileTrailingBytes = 150;
inline constexpr int kTileFileOtherVersion = 151;
inline constexpr int kTileFileNoDescription = 152;
inline constexpr int kTileFileWrongSize = 153;
inline constexpr int kTileFileBadBatches = 154;
inline constexpr int kTileFileHeightsCutOff = 155;
inline constexpr int kTileFileHeightsDamaged = 156;
inline constexpr int kTileFileHeightsIncomplete = 157;
inline constexpr int kTileFileMapsDamaged = 158;
inline constexpr int kTileNotSaved = 159;
inline constexpr int kWorldSizeTitle = 160;
// The command back to the view from above the world's centre: menu item and controls row.
inline constexpr int kMenuZurMitte = 161;
// The status line's words for the position under the pointer.
inline constexpr int kStatusTile = 162;
inline constexpr int kStatusHeight = 163;

inline constexpr int kEntryCount = 164;

}  // namespace orv::app::lang
