#pragma once
// Where the snapshot files live and reading and writing them whole. Writes replace the file
// atomically, so a failed write leaves the previous snapshot as it was.

#include <string>

#include "play/GameSnapshot.h"
#include "play/SnapshotError.h"

namespace vorlane {

inline constexpr const char* kPlaySnapshotFileName = "lastgame.plist";
inline constexpr const char* kStageSnapshotFileName = "guankaunfinished.plist";
inline constexpr const char* kSavedGameExtension = "fc";

// Root directory + "lastgame.plist" and + "guankaunfinished.plist".
std::string playSnapshotPath();
std::string stageSnapshotPath();

// Whether the player's text can name a saved game: not empty, no "/", "\", "..", no control
// character, and short enough for a file name once the extension is added. The text becomes
// the file name, so anything else could leave the saves folder or fail to be written.
SnapshotStatus checkSavedGameName(const std::string& name);
// Saved-games directory + name + ".fc", or the reason the name is refused.
SnapshotResult<std::string> savedGamePath(const std::string& name);
// False for a refused name as well.
bool gameFileExistWithName(const std::string& name);

// The parent directory is created when missing.
SnapshotStatus writeGameSnapshotFile(const std::string& path, const GameSnapshot& snapshot);
SnapshotStatus writeStageSnapshotFile(const std::string& path, const StageSnapshot& snapshot);

SnapshotResult<GameSnapshot> readGameSnapshotFile(const std::string& path);
SnapshotResult<StageSnapshot> readStageSnapshotFile(const std::string& path);
// The stage snapshot only when it belongs to the stage with this deal number.
SnapshotResult<StageSnapshot> readStageSnapshotFileFor(const std::string& path, int stageDealNumber);

}  // namespace vorlane
