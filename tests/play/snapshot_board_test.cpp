// A real game on the table model saved to its file and restored onto a fresh table: the same
// table, the same history, and undo back to the deal.

#include <gtest/gtest.h>

#include <filesystem>

#include "../table/FullTable.h"
#include "PlayTestDir.h"
#include "engine/core/Log.h"
#include "play/SnapshotBoard.h"
#include "play/SnapshotFiles.h"
#include "solver/EngineWrapper.h"
#include "table/BoardModel.h"
#include "table/EndgameFormat.h"

namespace vorlane {
namespace {

using testfx::layoutOfBoard;

constexpr int kDeal = 1;

// A table as the play page holds one, with the numbered deals behind it.
struct Table {
  Table() {
    // The tests hand updateBoardWith a bare deal number; this source turns it into a layout.
    board.setDealSource([](int n) -> std::optional<Endgame> { return EngineWrapper::getLayoutForGameNum(n); });
  }
  MemoryTableSettings settings;
  testfx::RecordingDelegate delegate;
  // Declared last because it is given pointers to settings and delegate: they are built before it
  // and destroyed after it.
  BoardModel board{TableSize{1440, 2000}, &settings, &delegate};
};

class SnapshotBoard : public ::testing::Test {
 protected:
  // Deals deal 1 and plays until two free cells are in use and a card has moved between
  // columns, each move landed.
  void playSomeMoves(BoardModel& board) {
    // The ASSERT macros leave a function with a plain return, which is why this helper returns
    // void.
    ASSERT_TRUE(board.updateBoardWith(FeatureNormal, kDeal, false).startedPlay());
    // 8C off column 6 uncovers JH, where the TC of column 7 can go.
    for (int k = 0; k < 2; ++k) {
      // The first round moves the top card of column 6 to cell 0, the second the top card of
      // column 0 to cell 1.
      const int c = k == 0 ? 6 : 0;
      ASSERT_EQ(board.playMove(testfx::topOf(board, c), TableLocation::freeCell(k)), PlayMoveResult::Started);
      // playMove only starts a move. Landing it here lets the next topOf look at a settled table.
      board.finishAllMoves();
    }
    bool moved = false;
    for (int from = 0; from < kColumnCount && !moved; ++from) {
      for (int to = 0; to < kColumnCount && !moved; ++to) {
        if (from == to) continue;
        // Tries the column pairs in order and stops both loops at the first move the board
        // accepts; a refused pair just leads to the next one.
        moved = board.playMove(testfx::topOf(board, from), testfx::slotAbove(board, to)) == PlayMoveResult::Started;
      }
    }
    ASSERT_TRUE(moved) << "no move between columns on deal 1";
    board.finishAllMoves();
    // Two moves to cells and one between columns make the three entries that the tests build on.
    ASSERT_GE(board.history().size(), 3u);
  }

  // Read back after a restore as deal number, level, break time, timer seconds and add-score flag.
  // 3000 and 73 differ, so swapping the two would show.
  PlayFields fields() const { return {kDeal, LevelNormal, 3000, 73, true}; }

  // Declared before the tables, so the writable root is already redirected when they are built and
  // stays so until they are gone.
  PlayTestDir dir;
  Table played;
  Table fresh;
};

TEST_F(SnapshotBoard, GameInProgressRestoresOntoAFreshTableAndUndoesBackToTheDeal) {
  playSomeMoves(played.board);
  ASSERT_TRUE(savePlaySnapshot(played.board, fields()).ok());
  ASSERT_TRUE(FcFileUtil::fileExist(playSnapshotPath()));

  auto restored = restoreGameFile(playSnapshotPath(), fresh.board, FeatureNormal);
  ASSERT_TRUE(restored.ok()) << restored.error().message;
  EXPECT_EQ(restored.value().dealNumber, kDeal);
  EXPECT_EQ(restored.value().level, LevelNormal);
  EXPECT_EQ(restored.value().breakTime, 3000);
  EXPECT_EQ(restored.value().table.timerSeconds, 73);
  EXPECT_TRUE(restored.value().addScore);

  EXPECT_EQ(layoutOfBoard(fresh.board), layoutOfBoard(played.board));
  // Shows that the matching layouts really have cards in both cells, which an equality check alone
  // would not tell.
  EXPECT_NE(fresh.board.getFreeCellCard(0), nullptr);
  EXPECT_NE(fresh.board.getFreeCellCard(1), nullptr);
  // The start layout must be the untouched deal, not the table as it stood when it was saved.
  Endgame start;
  fresh.board.getOriginalEndgames(start);
  EXPECT_EQ(start, makeDealEndgame(EngineWrapper::getLayoutForGameNum(kDeal)));
  EXPECT_EQ(fresh.board.history(), played.board.history());
  // The last count reported to the delegate must already include the restored moves.
  EXPECT_EQ(fresh.delegate.moveCounts.back(), static_cast<int>(played.board.history().size()));

  // Undo walks the restored history back to the deal, move by move.
  while (!fresh.board.history().empty()) {
    // Each withdraw must shorten the history, or the loop would not end; a refused one stops the
    // test here.
    ASSERT_TRUE(fresh.board.withdraw()) << fresh.board.history().size() << " moves left";
    fresh.board.finishAllMoves();
  }
  EXPECT_EQ(layoutOfBoard(fresh.board), start);

  // And a restart from the restored game deals the same deal again.
  ASSERT_TRUE(restoreGameFile(playSnapshotPath(), fresh.board, FeatureNormal).ok());
  // The file was restored a second time because the undo loop had emptied the history. The restart
  // thus begins in the middle of a game.
  ASSERT_TRUE(fresh.board.restart().startedPlay());
  fresh.board.finishAllMoves();
  EXPECT_EQ(layoutOfBoard(fresh.board), start);
}

TEST_F(SnapshotBoard, MoveStillTravellingIsLandedBeforeTheSnapshot) {
  ASSERT_TRUE(played.board.updateBoardWith(FeatureNormal, kDeal, false).startedPlay());
  ASSERT_EQ(played.board.playMove(testfx::topOf(played.board, 0), TableLocation::freeCell(0)),
            PlayMoveResult::Started);
  // finishAllMoves is left out on purpose, so the card is still on its way when the snapshot is
  // taken.
  ASSERT_TRUE(played.board.hasMoveInFlight());

  auto snapshot = snapshotFromBoard(played.board, fields());
  ASSERT_TRUE(snapshot.ok());
  // Taking the snapshot lands the move on the board itself, so layout and history agree: the card
  // is in the cell and its move is in the list.
  EXPECT_FALSE(played.board.hasMoveInFlight());
  EXPECT_NE(snapshot.value().table.layout[kFreeCellRow][0], kEmptySlot);
  EXPECT_EQ(snapshot.value().table.history.size(), played.board.history().size());

  // So undo of the restored game takes the card out of the cell again.
  ASSERT_TRUE(restoreOnBoard(snapshot.value().table, fresh.board, FeatureNormal).ok());
  while (!fresh.board.history().empty()) {
    ASSERT_TRUE(fresh.board.withdraw());
    fresh.board.finishAllMoves();
  }
  EXPECT_EQ(layoutOfBoard(fresh.board), snapshot.value().table.startLayout);
}

TEST_F(SnapshotBoard, RefusedFileLeavesTheTableAsItWas) {
  playSomeMoves(played.board);
  // The target table has a game in progress, so even a half-applied restore would show as a
  // changed layout or history.
  const Endgame before = layoutOfBoard(played.board);
  const auto historyBefore = played.board.history();
  const struct {
    const char* what;
    const char* bytes;
  } files[] = {
      {"not a property list", "garbage"},
      {"a dictionary without keys", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"},
  };
  for (const auto& f : files) {
    PlayTestDir::write(playSnapshotPath(), f.bytes);
    EXPECT_FALSE(restoreGameFile(playSnapshotPath(), played.board, FeatureNormal).ok()) << f.what;
    EXPECT_EQ(layoutOfBoard(played.board), before) << f.what;
    EXPECT_EQ(played.board.history(), historyBefore) << f.what;
  }
}

// A damaged automatic snapshot would be written over when the page leaves; it is kept beside it
// instead, bytes unchanged. A finished game, another stage's snapshot and a saved game the
// player named stay where they are.
TEST_F(SnapshotBoard, DamagedAutomaticSnapshotsAreKeptAsideAndReported) {
  struct Case {
    const char* what;
    std::string path;
    std::string bytes;
    // True when the file must leave its path and reappear beside it with ".unreadable-" added to
    // its name.
    bool keptAside;
  };
  playSomeMoves(played.board);
  ASSERT_TRUE(saveGameWithName("mine", played.board, fields()).ok());
  const std::string good = PlayTestDir::read(savedGamePath("mine").value());
  std::string finished = good;
  const std::string inPlay = "<key>status</key>\n\t<string>0";
  // The search text repeats the writer's line break and tab exactly. If that layout changed, find
  // would return npos and replace would throw. Turning status 0 into 1 makes the otherwise intact
  // file a finished game.
  finished.replace(finished.find(inPlay), inPlay.size(), "<key>status</key>\n\t<string>1");
  const Case cases[] = {
      {"a play snapshot cut short", playSnapshotPath(), good.substr(0, good.size() / 2), true},
      {"a stage snapshot that is no property list", stageSnapshotPath(), "garbage", true},
      {"a finished game", playSnapshotPath(), finished, false},
      {"a damaged saved game", savedGamePath("broken").value(), "garbage", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the folder, so that a file set aside in an earlier round is not counted in this one.
    std::filesystem::remove_all(std::filesystem::path(c.path).parent_path());
    std::filesystem::create_directories(std::filesystem::path(c.path).parent_path());
    PlayTestDir::write(c.path, c.bytes);
    std::vector<std::string> errors;
    // Keeps error lines only, so other log output cannot disturb the count of one below.
    engine::setLogSink([&](engine::LogPriority priority, std::string_view line) {
      if (priority == engine::LogPriority::Error) errors.emplace_back(line);
    });
    const bool restored = c.path == stageSnapshotPath() ? restoreStageFile(c.path, fresh.board, 20).ok()
                                                         : restoreGameFile(c.path, fresh.board, FeatureNormal).ok();
    // The sink refers to errors, which ends with this round, so it is taken out straight after the
    // restore.
    engine::setLogSink({});
    EXPECT_FALSE(restored);
    // The file is moved, not copied: when it is kept aside, nothing remains at the old path.
    EXPECT_EQ(FcFileUtil::fileExist(c.path), !c.keptAside);
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(c.path).parent_path())) {
      // rfind with position 0 matches only at the start of the name. What follows the prefix is
      // left open.
      if (entry.path().filename().string().rfind(std::filesystem::path(c.path).filename().string() + ".unreadable-", 0) == 0)
        aside.push_back(entry.path().string());
    }
    ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
      EXPECT_EQ(PlayTestDir::read(aside[0]), c.bytes);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("is damaged"), std::string::npos) << errors[0];
    }
  }
}

TEST_F(SnapshotBoard, FinishedGameRemovesThePlaySnapshotAndItsSavedGameIsRefused) {
  // Everything home but the king of spades; sending it home wins.
  const Endgame nearlyWon = testfx::fullTable({"KS"}, "-- -- -- --", "KH KC KD QS");
  ASSERT_TRUE(played.board.updateBoardWith(FeatureNormal, nearlyWon, nearlyWon, {}, false).startedPlay());
  ASSERT_TRUE(savePlaySnapshot(played.board, fields()).ok());
  // Makes sure there is a file to remove, so its absence after the win means something.
  ASSERT_TRUE(FcFileUtil::fileExist(playSnapshotPath()));

  ASSERT_EQ(played.board.playMove(TableLocation::column(0, 0), TableLocation::foundation(CardSuitSpades)),
            PlayMoveResult::Started);
  played.board.finishAllMoves();
  ASSERT_TRUE(played.board.isGameOver());

  // Saving a finished game succeeds by deleting the snapshot.
  ASSERT_TRUE(savePlaySnapshot(played.board, fields()).ok());
  EXPECT_FALSE(FcFileUtil::fileExist(playSnapshotPath()));

  // A named save is still written after a win; the refusal comes only when it is restored.
  ASSERT_TRUE(saveGameWithName("won", played.board, fields()).ok());
  ASSERT_TRUE(gameFileExistWithName("won"));
  EXPECT_EQ(restoreGameFile(savedGamePath("won").value(), fresh.board, FeatureLoadGame).problem(),
            SnapshotProblem::GameOver);
}

TEST_F(SnapshotBoard, SavedGameUnderAHostileNameIsNotWritten) {
  playSomeMoves(played.board);
  for (const char* name : {"../lastgame", "..", "a/b", ""}) {
    EXPECT_EQ(saveGameWithName(name, played.board, fields()).problem(), SnapshotProblem::BadName) << name;
  }
  // A name with a parent step could lead out of the saved folder, so the play snapshot's path is
  // checked as well as the folder.
  EXPECT_FALSE(FcFileUtil::fileExist(playSnapshotPath()));
  std::vector<std::string> folders, files;
  FcFileUtil::FindAllFile(FcFileUtil::getSavedDirectory(), folders, files, "");
  EXPECT_TRUE(files.empty());
}

TEST_F(SnapshotBoard, StageSnapshotIsWrittenOnlyAfterAMoveAndOnlyRestoresItsOwnStage) {
  constexpr int kStageDeal = 20;
  ASSERT_TRUE(played.board.updateBoardWith(FeatureGuanka, kStageDeal, false).startedPlay());
  // Planted so that the save without a move must delete a file, not merely skip writing one.
  PlayTestDir::write(stageSnapshotPath(), "an older snapshot");
  ASSERT_TRUE(saveStageSnapshot(played.board, kStageDeal, 5).ok());
  EXPECT_FALSE(FcFileUtil::fileExist(stageSnapshotPath())) << "no move made: the snapshot goes";

  ASSERT_EQ(played.board.playMove(testfx::topOf(played.board, 4), TableLocation::freeCell(3)),
            PlayMoveResult::Started);
  // The move was not landed by the test. The equal layouts and histories further down show that
  // the save took it in.
  ASSERT_TRUE(saveStageSnapshot(played.board, kStageDeal, 41).ok());
  ASSERT_TRUE(FcFileUtil::fileExist(stageSnapshotPath()));

  // Puts stage 21 on the fresh table, so the refused restore of stage 20 has a layout it could
  // spoil.
  ASSERT_TRUE(fresh.board.updateBoardWith(FeatureGuanka, kStageDeal + 1, false).startedPlay());
  const Endgame other = layoutOfBoard(fresh.board);
  EXPECT_EQ(restoreStageFile(stageSnapshotPath(), fresh.board, kStageDeal + 1).problem(), SnapshotProblem::OtherStage);
  EXPECT_EQ(layoutOfBoard(fresh.board), other);
  EXPECT_TRUE(FcFileUtil::fileExist(stageSnapshotPath())) << "another stage's snapshot stays";

  // The same file is accepted once the stage matches, and it replaces the stage 21 table.
  auto restored = restoreStageFile(stageSnapshotPath(), fresh.board, kStageDeal);
  ASSERT_TRUE(restored.ok()) << restored.error().message;
  EXPECT_EQ(restored.value().table.timerSeconds, 41);
  EXPECT_EQ(layoutOfBoard(fresh.board), layoutOfBoard(played.board));
  EXPECT_EQ(fresh.board.history(), played.board.history());
  EXPECT_EQ(fresh.board.feature(), FeatureGuanka);
}

// A hand-made history that would take all 52 cards into one column: undo must never walk it,
// and the game it leaves must still be saved and restored.
TEST_F(SnapshotBoard, HistoryThatTakesBackNoRealMovesIsDroppedAndTheLayoutKept) {
  const Endgame deal = makeDealEndgame(EngineWrapper::getLayoutForGameNum(kDeal));
  GameSnapshot crafted;
  crafted.dealNumber = kDeal;
  crafted.table.layout = deal;
  crafted.table.startLayout = deal;
  // Oldest first; undo takes the top card of columns 1 to 7 back onto column 0, one by one.
  std::vector<int> sizes;
  for (int c = 0; c < kColumnCount; ++c) sizes.push_back(static_cast<int>(deal[c].size()));
  int column0 = sizes[0];
  for (int c = 1; c < kColumnCount; ++c) {
    while (sizes[c] > 0) {
      // Inserting at the front puts the first pair made at the end, where undo begins. With seven
      // cards each in columns 0 and 1, that pair is row 7 of column 0 and row 6 of column 1, so
      // undo would lift the top card of column 1 onto column 0.
      crafted.table.history.insert(crafted.table.history.begin(),
                                   {TableLocation::column(0, column0++), TableLocation::column(c, --sizes[c])});
    }
  }
  // Column 0 keeps its own 7 cards, and the other 52 - 7 = 45 each get one move.
  ASSERT_EQ(crafted.table.history.size(), 45u);
  ASSERT_TRUE(writeGameSnapshotFile(playSnapshotPath(), crafted).ok());

  std::vector<std::string> errors;
  engine::setLogSink([&](engine::LogPriority priority, std::string_view line) {
    if (priority == engine::LogPriority::Error) errors.emplace_back(line);
  });
  auto restored = restoreGameFile(playSnapshotPath(), fresh.board, FeatureNormal);
  engine::setLogSink({});
  // The restore still succeeds: only the history is given up, with the layout and start layout
  // intact.
  ASSERT_TRUE(restored.ok()) << restored.error().message;
  EXPECT_EQ(layoutOfBoard(fresh.board), deal);
  EXPECT_TRUE(fresh.board.history().empty());
  EXPECT_FALSE(fresh.board.withdraw());
  ASSERT_EQ(errors.size(), 1u);
  // Move 45 is the newest entry, the first one that undo would take back.
  EXPECT_NE(errors[0].find("history move 45"), std::string::npos) << errors[0];

  // The game goes on and its next snapshot restores whole.
  ASSERT_EQ(fresh.board.playMove(testfx::topOf(fresh.board, 0), TableLocation::freeCell(0)), PlayMoveResult::Started);
  fresh.board.finishAllMoves();
  ASSERT_TRUE(savePlaySnapshot(fresh.board, fields()).ok());
  // Goes the other way this time, from the fresh table to the played one.
  ASSERT_TRUE(restoreGameFile(playSnapshotPath(), played.board, FeatureNormal).ok());
  EXPECT_EQ(played.board.history(), fresh.board.history());
  EXPECT_EQ(layoutOfBoard(played.board), layoutOfBoard(fresh.board));
}

TEST_F(SnapshotBoard, TableWithNothingLaidOutWritesNothing) {
  // This table was never dealt, so the save fails on its row count before a file is made.
  EXPECT_EQ(savePlaySnapshot(fresh.board, fields()).problem(), SnapshotProblem::WrongRowCount);
  EXPECT_FALSE(FcFileUtil::fileExist(playSnapshotPath()));
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// Keeps the tables and helpers under a suite name of its own, which also becomes part of the test
// directory's name.
class SnapshotRedo : public SnapshotBoard {};

TEST_F(SnapshotRedo, UndoneMovesSurviveASaveAndRestoreAndRedoWalksForward) {
  playSomeMoves(played.board);
  // Taken before the undos, as the state that two redos must reach again.
  const Endgame end = layoutOfBoard(played.board);
  const auto history = played.board.history();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(played.board.withdraw());
    played.board.finishAllMoves();
  }
  // Saved with two moves taken back, so the file has to carry both the shorter history and the
  // redo list.
  ASSERT_TRUE(savePlaySnapshot(played.board, fields()).ok());

  ASSERT_TRUE(restoreGameFile(playSnapshotPath(), fresh.board, FeatureNormal).ok());
  EXPECT_EQ(fresh.board.redoList(), played.board.redoList());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(fresh.board.redo()) << "redo " << i;
    fresh.board.finishAllMoves();
  }
  EXPECT_EQ(layoutOfBoard(fresh.board), end);
  EXPECT_EQ(fresh.board.history(), history);
}

TEST_F(SnapshotRedo, FilesWithoutRedoAreUnchangedAndADamagedRedoListOnlyLosesTheRedo) {
  playSomeMoves(played.board);
  auto snapshot = snapshotFromBoard(played.board, fields());
  ASSERT_TRUE(snapshot.ok());
  auto dict = writeGameSnapshot(snapshot.value());
  ASSERT_TRUE(dict.ok());
  // With nothing to redo the key is left out altogether, not written as an empty list.
  EXPECT_EQ(dict.value().find(snapshotkeys::kRedo), nullptr) << "nothing undone, nothing new in the file";

  ASSERT_TRUE(played.board.withdraw());
  played.board.finishAllMoves();
  snapshot = snapshotFromBoard(played.board, fields());
  dict = writeGameSnapshot(snapshot.value());
  // One undo is enough to make the key appear.
  ASSERT_NE(dict.value().find(snapshotkeys::kRedo), nullptr);

  // One value has the wrong type; the other is a list whose single entry is not a move.
  const engine::PlistValue damaged[] = {engine::PlistValue(std::string("not a list")),
                                        engine::PlistValue(engine::PlistArray{engine::PlistValue(std::string("x"))})};
  for (const auto& value : damaged) {
    // Works on a copy, so the second value is not put into a file already changed by the first.
    engine::PlistDict file = dict.value();
    file.set(snapshotkeys::kRedo, value);
    auto read = readGameSnapshot(file);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_TRUE(read.value().table.redo.empty());
    // The history is one move shorter after the undo above, and it must be read in full although
    // the redo list is dropped.
    EXPECT_EQ(read.value().table.history, played.board.history());
  }
}

}  // namespace
}  // namespace vorlane
