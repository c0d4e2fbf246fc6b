#pragma once
// Shortening a fast answer, counted in single-card moves. First the tables along the answer are
// joined wherever one or two moves lead from an earlier one to a later one, and the cheapest
// way through them becomes the answer (repeated while it gains). Then, while the limits allow,
// beam searches ever wider look for a cheaper answer from the start, each shortened the same
// way; the cheapest answer found stands.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/FastSolver.h"

namespace vorlane::fast {

using Line = std::vector<Move>;

// Returns the most memory it used; positions grows by the tables it looked at.
std::size_t shortenLine(const Table& start, Line& line, const Limits& limits, std::int64_t& positions);

// The single-card moves of a line from start, automatic foundation moves included.
std::vector<HintResult> playLine(const Table& start, const Line& line);

}  // namespace vorlane::fast
