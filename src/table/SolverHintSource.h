#pragma once
// Hints from the solver front end: each request is one EngineWrapper solving the layout on a
// worker thread, its answer posted back to the main thread and turned into answer steps.
// The solver front end's header stays out of this one: its card constants clash with the
// table's, so a file that includes the board cannot include it.

#include <functional>
#include <memory>
#include <vector>

#include "solver/HintResult.h"
#include "table/HintSource.h"

namespace vorlane {

class SolverHintSource final : public HintSource {
public:
    // Runs a function on the main thread: the solver front end's MainThreadPoster.
    using Poster = std::function<void(std::function<void()>)>;

    // Without a poster the answer travels by the solver's default poster, set at start-up.
    explicit SolverHintSource(Poster poster = {}) : poster_(std::move(poster)) {}

    std::unique_ptr<HintRequest> requestHint(const Endgame& layout, Answer answer) override;

private:
    Poster poster_;
};

// One answer step per solver move, in order. A missing record becomes a step of no kind, which
// the table refuses, so the steps after it keep their places.
Move moveFromHintResult(const HintResult& hint);
std::vector<Move> movesFromHintResults(const std::vector<HintResult*>& hints);

}  // namespace vorlane
