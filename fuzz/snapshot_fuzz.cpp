// A saved game or play snapshot as found on disk: whatever is restored, undo walks the history
// back to its start move by move, never piling a column past its slots, and the table always
// holds all 52 cards.

#include "FuzzSupport.h"
#include "engine/services/PropertyList.h"
#include "play/GameSnapshot.h"
#include "play/SnapshotBoard.h"
#include "table/BoardModel.h"
#include "table/BoardUtil.h"

namespace {

void checkTable(const vorlane::BoardModel& board) {
  int cards = 0;
  for (int c = 0; c < vorlane::kColumnCount; ++c) {
    FUZZ_CHECK(board.getCardNumAtColumn(c) <= vorlane::kMaxColumnCards);
    cards += board.getCardNumAtColumn(c);
  }
  for (int k = 0; k < vorlane::kFreeCellCount; ++k) cards += board.getFreeCellCard(k) ? 1 : 0;
  for (int s = 0; s < vorlane::kSuitCount; ++s) cards += board.getCardNumAtStack(s);
  FUZZ_CHECK(cards == vorlane::kDeckSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = vorlane::engine::parsePropertyList(vorlane::fuzz::asText(data, size));
  if (!parsed || !parsed.value().asDict()) return 0;
  auto snapshot = vorlane::readGameSnapshot(*parsed.value().asDict());
  if (!snapshot) return 0;
  vorlane::BoardModel board(vorlane::TableSize{1440, 2000}, nullptr, nullptr);
  if (!vorlane::restoreOnBoard(snapshot.value().table, board, vorlane::FeatureNormal)) return 0;
  checkTable(board);
  while (!board.history().empty()) {
    const std::size_t before = board.history().size();
    if (!board.withdraw()) break;  // a step whose cards cannot go back stops undo
    board.finishAllMoves();
    FUZZ_CHECK(board.history().size() < before);
    checkTable(board);
  }
  return 0;
}
