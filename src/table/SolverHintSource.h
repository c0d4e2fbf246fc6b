#pragma once
// Hints from the solver front end: each request is one EngineWrapper solving the layout on a
// worker thread, its answer posted back to the main thread and turned into answer steps.

#include <memory>
#include <vector>

#include "solver/EngineWrapper.h"
#include "solver/HintResult.h"
#include "table/HintSource.h"

namespace vorlane {

class SolverHintSource final : public HintSource {
public:
    // Without a poster the answer travels by the solver's default poster, set at start-up.
    explicit SolverHintSource(MainThreadPoster poster = {}) : poster_(std::move(poster)) {}

    std::unique_ptr<HintRequest> requestHint(const Endgame& layout, Answer answer) override;

private:
    MainThreadPoster poster_;
};

// One answer step per solver move, in order. A missing record becomes a step of no kind, which
// the table refuses, so the steps after it keep their places.
Move moveFromHintResult(const HintResult& hint);
std::vector<Move> movesFromHintResults(const std::vector<HintResult*>& hints);

}  // namespace vorlane
