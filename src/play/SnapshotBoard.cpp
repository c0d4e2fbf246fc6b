#include "play/SnapshotBoard.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "play/SnapshotFiles.h"
#include "storage/FcFileUtil.h"
#include "table/BoardModel.h"
#include "table/EndgameFormat.h"
#include "table/HistoryCheck.h"

namespace vorlane {
namespace {

SnapshotTable tableOf(BoardModel& board, int timerSeconds) {
  board.finishAllMoves();
  SnapshotTable table;
  board.getEndgamesFromBoard(table.layout);
  board.getOriginalEndgames(table.startLayout);
  table.history = board.history();
  table.timerSeconds = timerSeconds;
  table.redo = board.redoList();
  return table;
}

// Removing a file that is not there is not a failure.
SnapshotStatus removeFile(const std::string& path) {
  if (!FcFileUtil::fileExist(path) || FcFileUtil::deleteFile(path)) return {};
  return SnapshotError{SnapshotProblem::WriteFailed, "cannot remove " + path};
}

template <typename Snapshot>
SnapshotResult<Snapshot> checked(Snapshot snapshot) {
  // The same checks a write makes, so a table without a proper layout is refused here too.
  if (snapshot.table.layout.size() != static_cast<std::size_t>(kLayoutRowCount) ||
      snapshot.table.startLayout.size() != static_cast<std::size_t>(kLayoutRowCount))
    return SnapshotError{SnapshotProblem::WrongRowCount, "the table has no layout of 10 rows"};
  return snapshot;
}

// The automatic snapshots are written over when the page next leaves the screen; one that was
// refused as damaged is kept beside them instead, so the game in it is not lost for good.
template <typename Snapshot>
SnapshotResult<Snapshot> keepDamagedAside(SnapshotResult<Snapshot> refused, const std::string& path) {
  const SnapshotProblem problem = refused.problem();
  if (problem == SnapshotProblem::GameOver || problem == SnapshotProblem::OtherStage) return refused;
  if (path != playSnapshotPath() && path != stageSnapshotPath()) return refused;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return refused;
  const auto aside = engine::setAsidePathFor(path);
  std::filesystem::rename(path, aside, ec);
  engine::logError(std::filesystem::path(path).filename().string() + " is damaged (" + refused.error().message +
                   (ec ? "); it could not be set aside: " + ec.message() : "); kept as " + aside.filename().string()));
  return refused;
}

}  // namespace

SnapshotResult<GameSnapshot> snapshotFromBoard(BoardModel& board, const PlayFields& fields) {
  GameSnapshot snapshot;
  snapshot.table = tableOf(board, fields.timerSeconds);
  snapshot.gameOver = board.isGameOver();
  snapshot.level = fields.level;
  snapshot.dealNumber = fields.dealNumber;
  snapshot.addScore = fields.addScore;
  snapshot.breakTime = fields.breakTime;
  return checked(std::move(snapshot));
}

SnapshotResult<StageSnapshot> stageSnapshotFromBoard(BoardModel& board, int stageDealNumber, int timerSeconds) {
  return checked(StageSnapshot{stageDealNumber, tableOf(board, timerSeconds)});
}

SnapshotStatus restoreOnBoard(const SnapshotTable& table, BoardModel& board, AppFeatureType feature) {
  // Undo trusts its history; one that does not take back real moves would pile cards where no
  // move could (and the table then saved would be refused on the next start). The layout itself
  // was checked, so the game goes on without its undo steps.
  const std::vector<MoveItem>* history = &table.history;
  const std::vector<MoveItem> none;
  const LayoutReadResult current = readPlayableEndgame(table.layout);
  if (current.ok()) {
    const std::string fault = findHistoryFault(current.contents, table.history);
    if (!fault.empty()) {
      engine::logError(fault + "; the game is restored without its undo history");
      history = &none;
    }
  }
  const LoadResult loaded = board.updateBoardWith(feature, table.startLayout, table.layout, *history, false);
  if (!loaded.startedPlay()) return SnapshotError{SnapshotProblem::BadLayout, "the table refused the layout: " + loaded.message};
  board.setRedoList(table.redo);
  return {};
}

SnapshotResult<GameSnapshot> restoreGameFile(const std::string& path, BoardModel& board, AppFeatureType feature) {
  auto snapshot = readGameSnapshotFile(path);
  if (!snapshot) return keepDamagedAside(std::move(snapshot), path);
  const SnapshotStatus restored = restoreOnBoard(snapshot.value().table, board, feature);
  if (!restored) return keepDamagedAside(SnapshotResult<GameSnapshot>(restored.error()), path);
  return snapshot;
}

SnapshotResult<StageSnapshot> restoreStageFile(const std::string& path, BoardModel& board, int stageDealNumber) {
  auto snapshot = readStageSnapshotFileFor(path, stageDealNumber);
  if (!snapshot) return keepDamagedAside(std::move(snapshot), path);
  const SnapshotStatus restored = restoreOnBoard(snapshot.value().table, board, FeatureGuanka);
  if (!restored) return keepDamagedAside(SnapshotResult<StageSnapshot>(restored.error()), path);
  return snapshot;
}

SnapshotStatus savePlaySnapshot(BoardModel& board, const PlayFields& fields) {
  auto snapshot = snapshotFromBoard(board, fields);
  if (!snapshot) return snapshot.error();
  if (snapshot.value().gameOver) return removeFile(playSnapshotPath());
  return writeGameSnapshotFile(playSnapshotPath(), snapshot.value());
}

SnapshotStatus saveStageSnapshot(BoardModel& board, int stageDealNumber, int timerSeconds) {
  auto snapshot = stageSnapshotFromBoard(board, stageDealNumber, timerSeconds);
  if (!snapshot) return snapshot.error();
  if (board.isGameOver() || snapshot.value().table.history.empty()) return removeFile(stageSnapshotPath());
  return writeStageSnapshotFile(stageSnapshotPath(), snapshot.value());
}

SnapshotStatus saveGameWithName(const std::string& name, BoardModel& board, const PlayFields& fields) {
  auto path = savedGamePath(name);
  if (!path) return path.error();
  auto snapshot = snapshotFromBoard(board, fields);
  if (!snapshot) return snapshot.error();
  return writeGameSnapshotFile(path.value(), snapshot.value());
}

}  // namespace vorlane
