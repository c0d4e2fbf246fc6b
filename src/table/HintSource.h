#pragma once
// How the table asks for a hint without knowing the solver. The program hands the board a
// source wired to the solver front end (SolverHintSource); tests may hand it any other.

#include <functional>
#include <memory>
#include <vector>

#include "table/Endgame.h"
#include "table/Move.h"

namespace vorlane {

// A solve in progress. Destroying it cancels it: its answer is then never delivered.
class HintRequest {
public:
    virtual ~HintRequest() = default;
};

class HintSource {
public:
    // status 0 solved (moves from the layout handed over to the end), 1 no solution, -1 failed.
    using Answer = std::function<void(int status, const std::vector<Move>& moves)>;

    virtual ~HintSource() = default;

    // Starts solving `layout`. `answer` runs later on the main thread, never inside this call
    // and never after the request has been destroyed; it may destroy the request itself. None
    // when no solve could be started: nothing will be delivered then.
    virtual std::unique_ptr<HintRequest> requestHint(const Endgame& layout, Answer answer) = 0;
};

}  // namespace vorlane
