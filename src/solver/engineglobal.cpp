/*
 * Holds the search's weight table and manages the answer records of an engineglobal, which keeps
 * each record twice: an owning pointer, and a raw one in `results` for readers.
 */
#include "solver/engineglobal.h"

#include <algorithm>

namespace vorlane {

// Weights 0-10 and the queue coefficients of the eight parameter sets; set 0 drives the speed
// search and set 1 the best search.
const ParamSet kParamSets[kParamSetCount] = {
    {{4, 1, 8, -1, 7, 11, 4, 2, 2, 1, 2}, {0.0032, 0.32, -3.0}},
    {{3, 4, 7, -4, -2, 1, 0, -4, 4, -1, 1}, {-0.0008, 0.14, -1.0}},
    {{2, 4, 7, -2, -2, 1, 0, -5, 4, -1, 1}, {-0.0024, 0.22, 0.0}},
    {{1, 3, 2, 2, 2, 3, -2, 2, 2, -1, 1}, {0.0008, 0.02, -4.0}},
    {{2, 2, 4, 0, 1, 2, 1, 1, 2, -1, 1}, {-0.0008, 0.18, -5.0}},
    {{1, 1, 6, -2, -1, -2, -2, -3, 0, -1, 2}, {0.0, 0.08, 2.0}},
    {{2, 6, 2, 0, -5, -9, -5, -11, 3, 1, 1}, {-0.0056, 0.42, -5.0}},
    {{2, 2, 5, -3, -1, -3, -3, -4, 4, 1, 3}, {-0.0032, 0.24, 2.0}},
};

// Each instance gets its own copy of the parameter sets, and -1 fills both pile tables at the
// start.
engineglobal::engineglobal() {
  std::copy(std::begin(kParamSets), std::end(kParamSets), std::begin(param_sets));
  std::fill(std::begin(pile_id), std::end(pile_id), -1);
  std::fill(std::begin(pile_top), std::end(pile_top), -1);
}

engineglobal::~engineglobal() { resetResult(); }

// Frees the records, so pointers copied out of `results` earlier dangle after this call.
void engineglobal::resetResult() {
  results.clear();
  owned_results_.clear();
}

void engineglobal::addResult(std::unique_ptr<HintResult> result) {
  // The raw pointer is taken before the move empties `result`; the record itself stays at the same
  // address.
  results.push_back(result.get());
  owned_results_.push_back(std::move(result));
}

}  // namespace vorlane
