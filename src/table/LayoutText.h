#pragma once
// The layout as plain text, for tools and test fixtures: one row a line, cards separated by
// spaces, columns first (bottom card first), then optionally the free-cell row and the
// foundation row, where "--" marks an empty place. An empty column is an empty line.
//
//   KS QH 5C 4C
//   ...                  (8 column lines)
//   -- 7H -- --
//   AH -- 3D --

#include <string>

#include "table/Endgame.h"

namespace vorlane {

struct LayoutTextResult {
    Endgame layout;
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
};

// Checks the shape only (8 to 10 rows, at most 4 cells and foundations); whether the entries
// are cards is for readEndgame to say.
[[nodiscard]] LayoutTextResult parseLayoutText(const std::string& text);

// One line per row, each ending with a line feed; empty cells and foundations as "--".
std::string formatLayoutText(const Endgame& layout);

}  // namespace vorlane
