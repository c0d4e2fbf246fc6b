#pragma once
// Every preference key of the game in one place, with the type it is stored as and the
// default it is read with. Integers double as on/off settings (0 off, non-zero on).

namespace vorlane::prefs {

struct IntPreference {
  const char* key;
  int defaultValue;
};

struct StringPreference {
  const char* key;
  const char* defaultValue;
};

// Settings page.
inline constexpr IntPreference kSettingTimerEnable{"KSettingTimerEnable", 1};
inline constexpr IntPreference kSettingMoveNumEnable{"KSettingMoveNumEnable", 1};
// Re-read as 0 when absent on its change notice (the sound effects do that themselves).
inline constexpr IntPreference kSettingSoundEffectEnable{"KSettingSoundEffectEnable", 1};
inline constexpr IntPreference kSettingAutoToStack{"KSettingAutoToStack", 1};
inline constexpr IntPreference kSettingSingleClickEnable{"KSettingSingleClickEnable", 1};
inline constexpr IntPreference kSettingWrongMoveAlert{"KSettingWrongMoveAlert", 1};
inline constexpr IntPreference kSettingFreeCellIsRight{"KSettingFreeCellIsRight", 1};
// The winnability mark in the status bar (off by default), and a decided game finished by
// itself (0 offers it with a button, 1 does it at once). Each change is announced under the key
// followed by "Changed".
inline constexpr IntPreference kSettingWinnabilityMark{"KSettingWinnabilityMark", 0};
inline constexpr IntPreference kSettingAutoFinish{"KSettingAutoFinish", 0};

// Themes.
inline constexpr IntPreference kThemeBackgroundType{"KThemeBackgroundType", 0};
inline constexpr IntPreference kThemeCardType{"KThemeCardType", 0};

// Deals and puzzles.
inline constexpr IntPreference kWindowsFcGameNumber{"KWindowsFcGameNumber", 1};
inline constexpr IntPreference kGuankaFcJumpNumber{"KGuankaFcJumpNumber", 1};
// Read with 2 when play starts and with kLastPlayLevelAfterUnpacking after the unpacking notice.
inline constexpr IntPreference kLastPlayLevel{"KLastPlayLevelKey", 2};
inline constexpr int kLastPlayLevelAfterUnpacking = 1;
inline constexpr IntPreference kEasyIterator{"KEasyIteratorKey", -1};
inline constexpr IntPreference kMediumIterator{"KMediumIteratorKey", -1};
inline constexpr IntPreference kHardIterator{"KHardIteratorKey", -1};
inline constexpr IntPreference kExpertIterator{"KExpertIteratorKey", -1};
inline constexpr IntPreference kMasterIterator{"KMasterIteratorKey", -1};
inline constexpr IntPreference kPuzzleExtractedSucc{"KPuzzleExtractedSucc", 0};
inline constexpr IntPreference kPuzzleExtractedSucc14{"KPuzzleExtractedSucc14", 0};

// Rating prompt: empty, a due time, or "-1" once answered.
inline constexpr StringPreference kWakeUserComment{"KWakeUserCommentKey", ""};

// More-apps offer.
inline constexpr StringPreference kMoreAppId{"KMoreAppId", ""};
inline constexpr StringPreference kMoreAppEnDesc{"KMoreAppEnDesc", ""};
inline constexpr StringPreference kMoreAppZhDesc{"KMoreAppZhDesc", ""};
inline constexpr StringPreference kMoreAppTrDesc{"KMoreAppTrDesc", ""};

// Account and progress. The score and stage index are sealed text.
inline constexpr StringPreference kUserToken{"KUserToken", ""};
inline constexpr StringPreference kUserName{"KUserName", ""};
inline constexpr StringPreference kHeadIndex{"KHeadIndex", "-1"};
inline constexpr StringPreference kUserScore{"KUserScoreKey", ""};
inline constexpr StringPreference kGuanKaIndex{"KGuanKaIndex", ""};
inline constexpr IntPreference kSettingUserDataDirty{"KSettingUserDataDirty", 0};
inline constexpr IntPreference kTotalRankingFirstIn{"KTotalRankingFirstIn", 1};
inline constexpr IntPreference kGuankaRankingFirstIn{"KGuankaRankingFirstIn", 1};

// Device identifier sent with feedback.
inline constexpr StringPreference kAppDeviceId{"KAppDeviceId", ""};

// The desktop window as the player left it (window points; width 0: never stored).
inline constexpr IntPreference kWindowX{"KWindowX", 0};
inline constexpr IntPreference kWindowY{"KWindowY", 0};
inline constexpr IntPreference kWindowWidth{"KWindowWidth", 0};
inline constexpr IntPreference kWindowHeight{"KWindowHeight", 0};
inline constexpr IntPreference kWindowFullScreen{"KWindowFullScreen", 0};

}  // namespace vorlane::prefs
