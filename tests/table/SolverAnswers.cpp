/*
 * Bridges the solver's engine and the table's layout and move types.
 */
#include "SolverAnswers.h"

#include "solver/EngineWrapper.h"
#include "table/SolverHintSource.h"

namespace vorlane::testfx {

Endgame dealLayout(int number) {
    Endgame layout = EngineWrapper::getLayoutForGameNum(number);
    // Appends rows of four empty slots up to kLayoutRowCount.
    layout.resize(kLayoutRowCount, std::vector<std::string>(4, kEmptySlot));
    return layout;
}

int solveNow(const Endgame& layout, std::vector<Move>& moves) {
    auto request = EngineWrapper::createWithEndgame(layout, false, nullptr);
    // Starts at a value that cannot be mistaken for solved.
    int status = -1;
    std::vector<HintResult*> answer;
    request->solveSync(status, answer);
    moves = movesFromHintResults(answer);
    return status;
}

}  // namespace vorlane::testfx
