#include "table/SolverHintSource.h"

#include "solver/EngineWrapper.h"

namespace vorlane {

namespace {

class SolverHintRequest final : public HintRequest, public enginedelegate {
public:
    explicit SolverHintRequest(HintSource::Answer answer) : answer_(std::move(answer)) {}
    // The worker keeps the wrapper alive until its delivery has run; the flag makes that
    // delivery skip this object, which is gone by then.
    ~SolverHintRequest() override {
        if (engine_) engine_->cancelled = true;
    }

    bool start(const Endgame& layout, const SolverHintSource::Poster& poster) {
        engine_ = EngineWrapper::createWithEndgame(layout, false, this);
        if (poster) engine_->setPoster(poster);
        return engine_->solve();
    }

    void didSolveFinishedWith(int status, const std::vector<HintResult*>& results, void*) override {
        const std::vector<Move> moves = movesFromHintResults(results);
        // The receiver may destroy this request during the call, so nothing of it is touched
        // once the answer runs.
        const HintSource::Answer answer = answer_;
        answer(status, moves);
    }

private:
    HintSource::Answer answer_;
    std::shared_ptr<EngineWrapper> engine_;
};

}  // namespace

std::unique_ptr<HintRequest> SolverHintSource::requestHint(const Endgame& layout, Answer answer) {
    auto request = std::make_unique<SolverHintRequest>(std::move(answer));
    if (!request->start(layout, poster_)) return nullptr;
    return request;
}

Move moveFromHintResult(const HintResult& hint) { return {hint.moveType, hint.card, hint.destCard}; }

std::vector<Move> movesFromHintResults(const std::vector<HintResult*>& hints) {
    std::vector<Move> moves;
    moves.reserve(hints.size());
    for (const HintResult* hint : hints) moves.push_back(hint ? moveFromHintResult(*hint) : Move{-1, {}, {}});
    return moves;
}

}  // namespace vorlane
