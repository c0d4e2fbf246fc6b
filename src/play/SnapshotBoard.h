#pragma once
// Snapshots and the card table: taking one from the table with the play page's fields,
// laying one out on the table, and the rules for when the automatic snapshots are written or
// removed.

#include <string>

#include "play/GameSnapshot.h"
#include "play/SnapshotError.h"
#include "table/GameTypes.h"

namespace vorlane {

class BoardModel;

// What the play page knows of the game besides the table.
struct PlayFields {
  int dealNumber = 0;
  int level = LevelNormal;
  int breakTime = 0;
  int timerSeconds = 0;  // the timer's elapsed whole seconds
  bool addScore = false;
};

// A move still travelling is landed first (with the automatic moves it leads to): the table
// records a move in its history when it starts but changes the piles only when it lands, so
// a snapshot taken mid-flight would pair a layout with a history that does not lead to it.
// WrongRowCount when the table has no starting layout (nothing was ever laid out).
SnapshotResult<GameSnapshot> snapshotFromBoard(BoardModel& board, const PlayFields& fields);
SnapshotResult<StageSnapshot> stageSnapshotFromBoard(BoardModel& board, int stageDealNumber, int timerSeconds);

// Lays the snapshot's table out at once, with its history for undo and its starting layout
// for a restart. A snapshot that was read has been checked, so the table takes it.
SnapshotStatus restoreOnBoard(const SnapshotTable& table, BoardModel& board, AppFeatureType feature);

// Reads a play snapshot or saved game and lays it out; the table is untouched on a refusal.
// The caller takes level, deal number, break time, points flag and timer from the answer.
SnapshotResult<GameSnapshot> restoreGameFile(const std::string& path, BoardModel& board, AppFeatureType feature);
// The stage snapshot, only when it belongs to the stage with this deal number.
SnapshotResult<StageSnapshot> restoreStageFile(const std::string& path, BoardModel& board, int stageDealNumber);

// The play snapshot as the normal play page leaves the screen: removed when the game is over,
// else written.
SnapshotStatus savePlaySnapshot(BoardModel& board, const PlayFields& fields);
// The stage snapshot of the stage currently to be won: removed when the game is over or no
// move was made, else written.
SnapshotStatus saveStageSnapshot(BoardModel& board, int stageDealNumber, int timerSeconds);
// A saved game under the player's name; BadName for a name that cannot be a saved game.
SnapshotStatus saveGameWithName(const std::string& name, BoardModel& board, const PlayFields& fields);

}  // namespace vorlane
