/*
 * Fetches a numbered deal and passes it on only when it has exactly eight rows.
 */
#include "table/view/NumberedDeals.h"

#include "solver/EngineWrapper.h"

namespace vorlane {

std::optional<Endgame> numberedDeal(int number) {
    Endgame rows = EngineWrapper::getLayoutForGameNum(number);
    if (rows.size() != 8) return std::nullopt;
    return rows;
}

}  // namespace vorlane
