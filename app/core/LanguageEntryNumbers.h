/*
 * Names the language table entries the shell shows by their number in the table. The numbering has
 * gaps, because only the entries the shell refers to get a name here, and each constant must stay
 * equal to that entry's place in the table.
 */
#pragma once

// Language table entries the shell shows.

namespace orv::app::entry {
inline constexpr int kMainWindowTitle = 0;
inline constexpr int kRulesLibraryMissing = 2;
inline constexpr int kImpossibleValue = 6;
inline constexpr int kPanelContainerFailed = 7;
inline constexpr int kErrorTitle = 18;
inline constexpr int kWindowFailed = 20;
inline constexpr int kMenuFailed = 24;
inline constexpr int kMenuTitle = 25;
inline constexpr int kMenuNewWorld = 26;
inline constexpr int kMenuSaveWorld = 27;
inline constexpr int kMenuOpenWorld = 28;
inline constexpr int kSubmenuTitle = 29;
inline constexpr int kMenuGraphics = 30;
inline constexpr int kMenuControls = 31;
inline constexpr int kToolTreeFailed = 32;
inline constexpr int kMenuLanguage = 33;
inline constexpr int kFirstToolItem = 34;
inline constexpr int kView3DFailed = 50;
inline constexpr int kQuestionTitle = 60;
inline constexpr int kStoreGraphicsQuestion1 = 61;
inline constexpr int kStoreGraphicsQuestion2 = 62;
inline constexpr int kLeaveWorldQuestion = 63;
inline constexpr int kCloseButton = 71;
inline constexpr int kPreviewLoadFailed = 103;
inline constexpr int kPreviewScaleFailed = 104;
inline constexpr int kSettingsCreateFailed = 105;
inline constexpr int kFrameRateSpriteFailed = 106;
inline constexpr int kFontFailed = 107;
inline constexpr int kLanguageWindowTitle = 112;
inline constexpr int kLanguageLabel = 113;
// One past the highest entry named above, which is 113.
inline constexpr int kCount = 114;
}  // namespace orv::app::entry
