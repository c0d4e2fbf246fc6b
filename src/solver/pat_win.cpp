// Turns the path to a won position into the answer records.
#include <vector>

#include "solver/AiRobot.h"
#include "solver/pat.h"

namespace vorlane {

void pat::win(pos* position) {
  engineglobal& g = robot_->global();
  std::vector<const MOVE*> path;
  // The start position has no parent and its move is no part of the answer. The path comes out
  // last move first, hence the reversed loop below.
  for (const pos* p = position; p != nullptr && p->parent != nullptr; p = p->parent) {
    path.push_back(&p->move);
  }
  g.resetResult();
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const MOVE& m = **it;
    auto result = std::make_unique<HintResult>();
    result->card = cardCode(m.card);
    // One card without a code empties the whole answer, so results never keeps part of a path.
    if (result->card.empty()) {
      g.resetResult();
      return;
    }
    if (m.to_kind == kFoundation) {
      result->moveType = HintResult::kToFoundation;
    } else if (m.to_kind == kFreeCell) {
      result->moveType = HintResult::kToFreeCell;
    } else if (m.dest_card == 0) {
      // A zero dest_card tells a move to an empty column from one onto a card.
      result->moveType = HintResult::kToEmptyColumn;
    } else {
      result->moveType = HintResult::kOntoCard;
      result->destCard = cardCode(m.dest_card);
    }
    g.addResult(std::move(result));
  }
}

}  // namespace vorlane
