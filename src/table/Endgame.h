#pragma once
// The layout array: the one exchange format for a whole table between the card table, the
// solver, the play page and the snapshot files. Rows 0 to 7 are the columns (bottom card
// first), row 8 the four free cells, row 9 the four foundations (top card of each, in the
// order hearts, clubs, diamonds, spades). An empty free cell or foundation is kEmptySlot.

#include <string>
#include <vector>

namespace vorlane {

using Endgame = std::vector<std::vector<std::string>>;

inline constexpr const char* kEmptySlot = "\n";
inline constexpr int kColumnRowCount = 8;
inline constexpr int kFreeCellRow = 8;
inline constexpr int kFoundationRow = 9;
inline constexpr int kLayoutRowCount = 10;

}  // namespace vorlane
