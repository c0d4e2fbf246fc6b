#pragma once
// Receiver of a solver answer, called on the main thread.

#include <vector>

#include "solver/HintResult.h"

namespace vorlane {

class enginedelegate {
 public:
  virtual ~enginedelegate() = default;
  // status 0 solved, 1 no solution, -1 failed; context is the EngineWrapper that answered. The
  // result records belong to that wrapper: copy what is needed during the call.
  virtual void didSolveFinishedWith(int status, const std::vector<HintResult*>& results,
                                    void* context) = 0;
};

}  // namespace vorlane
