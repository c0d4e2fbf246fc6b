/*
 * Replays a solver's answer move by move on the card table model and reports the first step the
 * table does not take. Both entry points build a fresh table through load(), then pass each move
 * to play(), which turns the move's card codes into table locations and asks the board to make it.
 * Errors travel as strings, with an empty one meaning success. The board changes with every step,
 * so moves must be played in answer order from the layout they were solved for.
 */
#include "AnswerReplay.h"

#include <memory>
#include <optional>

#include "table/BoardModel.h"
#include "table/BoardUtil.h"
#include "table/TableSettings.h"

namespace vorlane::solvertest {
namespace {

// The board is given a pointer to settings, so settings is declared first and destroyed last.
// load() keeps the whole struct on the heap, which leaves that address unchanged when the table is
// returned.
struct Table {
  MemoryTableSettings settings;
  std::unique_ptr<BoardModel> board;
  std::string error;
};

std::unique_ptr<Table> load(const Endgame& start) {
  auto table = std::make_unique<Table>();
  // The answer lists the automatic foundation moves itself.
  table->settings.setIntegerForKey(kSettingAutoToStack, 0);
  table->board = std::make_unique<BoardModel>(TableSize{1440, 2000}, &table->settings, nullptr);
  // A plain deal has eight rows, one per column. Two rows of four empty slots are added for the
  // free cells and foundations, while a ten-row layout passes through as it is.
  Endgame layout = start;
  while (layout.size() < 10) layout.emplace_back(4, kEmptySlot);
  const LoadResult loaded = table->board->updateBoardWith(FeatureNormal, layout, layout, {}, false);
  if (!loaded.startedPlay()) table->error = "the table did not start the layout: " + loaded.message;
  table->board->finishAllMoves();
  return table;
}

// Plays one move; empty on success.
std::string play(BoardModel& board, const HintResult& move) {
  if (move.card.size() != 2) return "bad card code '" + move.card + "'";
  const int rank = BoardUtil::transformRankFromEngineChar(move.card[0]);
  const int suit = BoardUtil::transformSuitFromEngineChar(move.card[1]);
  if (rank < 0 || suit < 0) return "bad card code '" + move.card + "'";
  Card* card = board.getCardFromDecks(static_cast<CardSuit>(suit), static_cast<CardRank>(rank));
  if (card == nullptr) return "card " + move.card + " not on the table";
  const TableLocation from = card->place();
  if (from.isColumn()) {
    // Only the last card of a column may move, because each step moves one card.
    if (board.getTopCardFromColumn(from.index) != card) return move.card + " is covered";
  } else if (!from.isFreeCell()) {
    return move.card + " is not in a column or free cell";
  }

  std::optional<TableLocation> to;
  switch (move.moveType) {
    case HintResult::kToFoundation:
      to = TableLocation::foundation(suit);
      break;
    case HintResult::kToFreeCell:
      // The !to condition ends the search at the first empty cell, and to stays unset when all are
      // taken.
      for (int k = 0; k < kFreeCellCount && !to; ++k) {
        if (board.getFreeCellCard(k) == nullptr) to = TableLocation::freeCell(k);
      }
      break;
    case HintResult::kToEmptyColumn:
      for (int c = 0; c < kColumnCount && !to; ++c) {
        if (board.getCardNumAtColumn(c) == 0) to = TableLocation::column(c, 0);
      }
      break;
    case HintResult::kOntoCard:
      for (int c = 0; c < kColumnCount && !to; ++c) {
        const Card* top = board.getTopCardFromColumn(c);
        if (top != nullptr && top->code() == move.destCard) {
          // The card count is the row just past the top card: onto a column of 6 cards, the move
          // goes to row 6.
          to = TableLocation::column(c, board.getCardNumAtColumn(c));
        }
      }
      break;
    default:
      return "unknown move type " + std::to_string(move.moveType);
  }
  if (!to) return "no destination of type " + std::to_string(move.moveType) + " for " + move.card;
  if (board.playMove(from, *to) != PlayMoveResult::Started) {
    return "the table refused " + move.card + " (type " + std::to_string(move.moveType) + ")";
  }
  board.finishAllMoves();
  return {};
}

}  // namespace

std::string replayAnswer(const Endgame& start, const std::vector<HintResult*>& moves) {
  auto table = load(start);
  if (!table->error.empty()) return table->error;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string fault = play(*table->board, *moves[i]);
    if (!fault.empty()) return "step " + std::to_string(i + 1) + ": " + fault;
  }
  for (int s = 0; s < kFoundationCount; ++s) {
    // Legal steps alone are not enough: each foundation must hold all 13 ranks.
    if (table->board->getCardNumAtStack(s) != 13) return "the answer ends before the table is won";
  }
  return {};
}

Endgame layoutAfter(const Endgame& start, const std::vector<HintResult*>& moves, std::size_t steps) {
  auto table = load(start);
  for (std::size_t i = 0; i < steps && i < moves.size(); ++i) play(*table->board, *moves[i]);
  Endgame layout;
  table->board->getEndgamesFromBoard(layout);
  return layout;
}

}  // namespace vorlane::solvertest
