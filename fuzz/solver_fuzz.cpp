// The solver on legal tables: a numbered deal played forward by legal moves that the input
// picks. The game's solve (within its budget) ends with an answer or "no solution", never a
// failure, and an answer is never empty.

#include <vector>

#include "FuzzSupport.h"
#include "solver/EngineWrapper.h"
#include "solver/SolveBudget.h"
#include "table/BoardModel.h"
#include "table/EndgameFormat.h"

namespace {

constexpr std::size_t kMaxMoves = 24;

std::vector<std::pair<vorlane::TableLocation, vorlane::TableLocation>> candidateMoves(const vorlane::BoardModel& board) {
  using vorlane::TableLocation;
  std::vector<std::pair<TableLocation, TableLocation>> moves;
  std::vector<TableLocation> from, to;
  for (int c = 0; c < vorlane::kColumnCount; ++c) {
    for (int p = 0; p < board.getCardNumAtColumn(c); ++p) from.push_back(TableLocation::column(c, p));
    to.push_back(TableLocation::column(c, board.getCardNumAtColumn(c)));
  }
  for (int k = 0; k < vorlane::kFreeCellCount; ++k) {
    from.push_back(TableLocation::freeCell(k));
    to.push_back(TableLocation::freeCell(k));
  }
  for (int s = 0; s < vorlane::kSuitCount; ++s) to.push_back(TableLocation::foundation(s));
  for (const auto& f : from)
    for (const auto& t : to) moves.emplace_back(f, t);
  return moves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int deal = 1 + (data[0] | data[1] << 8) % 32000;
  vorlane::BoardModel board(vorlane::TableSize{1440, 2000}, nullptr, nullptr);
  board.setDealSource([](int n) -> std::optional<vorlane::Endgame> { return vorlane::EngineWrapper::getLayoutForGameNum(n); });
  if (!board.updateBoardWith(vorlane::FeatureNormal, deal, false).startedPlay()) return 0;
  std::size_t made = 0;
  for (std::size_t i = 2; i + 1 < size && made < kMaxMoves && !board.isGameOver(); i += 2) {
    const auto moves = candidateMoves(board);
    const std::size_t pick = (data[i] | data[i + 1] << 8) % moves.size();
    // Tries from the picked one on, so most picks end in a legal move.
    for (std::size_t n = 0; n < moves.size(); ++n) {
      const auto& [from, to] = moves[(pick + n) % moves.size()];
      if (board.playMove(from, to) == vorlane::PlayMoveResult::Started) {
        board.finishAllMoves();
        ++made;
        break;
      }
    }
  }
  if (board.isGameOver()) return 0;
  vorlane::Endgame layout;
  board.getEndgamesFromBoard(layout);
  FUZZ_CHECK(vorlane::readPlayableEndgame(layout).ok());
  const vorlane::SolveRecord answer = vorlane::solveWithinBudget(layout);
  FUZZ_CHECK(answer.status == vorlane::kStatusSolved || answer.status == vorlane::kStatusNoSolution);
  if (answer.status == vorlane::kStatusSolved) FUZZ_CHECK(!answer.moves.empty());
  return 0;
}
