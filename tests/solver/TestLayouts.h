#pragma once
// Small complete layouts for the solver tests: the cards that matter are named, every other
// card is tucked under columns 0 and 1, so the named top cards stay on top.

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "table/Endgame.h"

namespace vorlane::solvertest {

inline std::vector<std::string> splitCodes(const std::string& text) {
  std::vector<std::string> codes;
  std::istringstream in(text);
  for (std::string code; in >> code;) codes.push_back(code);
  return codes;
}

// foundations: top ranks of hearts, clubs, diamonds, spades (0 = empty). columns: up to 8
// rows of codes, bottom first. Columns 0 and 1 must not be empty: they take the other cards.
inline Endgame completeLayout(const int (&foundations)[4], const std::vector<std::string>& columns,
                              const std::vector<std::string>& cells = {}) {
  static const std::string kRanks = " A23456789TJQK";
  static const char kSuits[4] = {'H', 'C', 'D', 'S'};
  Endgame layout(8);
  std::set<std::string> used;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    layout[c] = splitCodes(columns[c]);
    used.insert(layout[c].begin(), layout[c].end());
  }
  std::vector<std::string> cellRow(4, kEmptySlot);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    cellRow[k] = cells[k];
    used.insert(cells[k]);
  }
  std::vector<std::string> foundationRow(4, kEmptySlot);
  for (int s = 0; s < 4; ++s) {
    for (int r = 1; r <= foundations[s]; ++r) used.insert(std::string{kRanks[r], kSuits[s]});
    if (foundations[s] > 0) foundationRow[s] = std::string{kRanks[foundations[s]], kSuits[s]};
  }
  std::vector<std::string> rest;
  for (int s = 0; s < 4; ++s) {
    for (int r = 1; r <= 13; ++r) {
      const std::string code{kRanks[r], kSuits[s]};
      if (!used.count(code)) rest.push_back(code);
    }
  }
  for (std::size_t i = 0; i < rest.size(); ++i) {
    auto& column = layout[i % 2];
    column.insert(column.begin(), rest[i]);
  }
  layout.push_back(cellRow);
  layout.push_back(foundationRow);
  return layout;
}

}  // namespace vorlane::solvertest
