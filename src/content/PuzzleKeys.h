#pragma once
// Names shared by the catalogue, the unpacking and the play page.

namespace vorlane::puzzlekeys {

inline constexpr const char* kLastPlayLevel = "KLastPlayLevelKey";
inline constexpr const char* kFirstPackDone = "KPuzzleExtractedSucc";
inline constexpr const char* kSecondPackDone = "KPuzzleExtractedSucc14";
inline constexpr const char* kPuzzleReadFinished = "KNotificationPuzzleReadFinished";

}  // namespace vorlane::puzzlekeys
