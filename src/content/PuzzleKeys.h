#pragma once
// Names shared by the catalogue, the unpacking and the play page.

namespace vorlane::puzzlekeys {

inline constexpr const char* kLastPlayLevel = "KLastPlayLevelKey";
inline constexpr const char* kFirstPackDone = "KPuzzleExtractedSucc";
inline constexpr const char* kSecondPackDone = "KPuzzleExtractedSucc14";
inline constexpr const char* kPuzzleReadFinished = "KNotificationPuzzleReadFinished";
// Posted when a pack could not be installed at start-up (a full disk, a damaged resource).
inline constexpr const char* kPuzzleInstallFailed = "KNotificationPuzzleInstallFailed";
// The notice the player then sees.
inline constexpr const char* kPuzzleInstallFailedText = "PUZZLE_INSTALL_FAILED";

}  // namespace vorlane::puzzlekeys
