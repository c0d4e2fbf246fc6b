#pragma once
// A game in progress as the snapshot files keep it. The play snapshot and a saved game carry
// the game's identity (level, deal number, break time, points flag); the stage snapshot
// carries only the stage's deal number, the rest comes from the stage entry on restore.

#include <vector>

#include "engine/services/PlistValue.h"
#include "play/GameLevel.h"
#include "play/SnapshotError.h"
#include "table/Endgame.h"
#include "table/MoveItem.h"

namespace vorlane {

namespace snapshotkeys {
inline constexpr const char* kStatus = "status";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kNumber = "number";
inline constexpr const char* kAddScore = "addscore";
inline constexpr const char* kBreakTime = "breaktime";
inline constexpr const char* kLayout = "layout";
inline constexpr const char* kStartLayout = "orglayout";
inline constexpr const char* kHistory = "history";
inline constexpr const char* kTimer = "timer";
// Undone moves that redo can make again, newest last; written only when there are some, so
// readers that know nothing of redo see the files they always saw.
inline constexpr const char* kRedo = "redo";
}  // namespace snapshotkeys

// What every kind of snapshot holds of the table.
struct SnapshotTable {
  Endgame layout;                  // the table now
  Endgame startLayout;             // what a restart returns to
  std::vector<MoveItem> history;   // oldest move first; undo walks it back
  int timerSeconds = 0;            // elapsed whole seconds
  std::vector<MoveItem> redo;      // undone moves, newest last; redo takes from the back

  friend bool operator==(const SnapshotTable&, const SnapshotTable&) = default;
};

struct GameSnapshot {
  bool gameOver = false;  // a finished game is written but never restored
  int level = LevelNormal;
  int dealNumber = 0;
  bool addScore = false;
  int breakTime = 0;
  SnapshotTable table;

  friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

struct StageSnapshot {
  int dealNumber = 0;
  SnapshotTable table;

  friend bool operator==(const StageSnapshot&, const StageSnapshot&) = default;
};

// The file's dictionary; WrongRowCount when a layout is not exactly 10 rows.
SnapshotResult<engine::PlistDict> writeGameSnapshot(const GameSnapshot& snapshot);
SnapshotResult<engine::PlistDict> writeStageSnapshot(const StageSnapshot& snapshot);

// Every required key present and well formed, else the first problem found. A finished game
// (status other than 0) is refused with GameOver.
SnapshotResult<GameSnapshot> readGameSnapshot(const engine::PlistDict& dict);
SnapshotResult<StageSnapshot> readStageSnapshot(const engine::PlistDict& dict);

}  // namespace vorlane
