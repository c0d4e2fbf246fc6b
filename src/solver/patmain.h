#pragma once
// Entry points of one solver instance: configuration, layout reading, the run driver and the
// numbered-deal layouts.

#include <string>
#include <vector>

#include "solver/CardBytes.h"
#include "table/Endgame.h"

namespace vorlane {

class AiRobot;

class patmain {
 public:
  // A column row is read through a text buffer of this size: at most 33 card codes fit.
  static constexpr int kPileTextRoom = 100;

  explicit patmain(AiRobot* robot) : robot_(robot) {}

  int solve(int number, bool speed);
  int solve(const Endgame& layout, bool speed);

  void set_param(int n);
  void play();

  // The 8 column rows of a numbered deal (no free-cell or foundation rows).
  Endgame getLayoutForGameNum(int n);
  void printLayoutToArray(std::vector<std::vector<std::string>>& out);

  // False for a layout without exactly 52 cards (or without a row the count needs).
  bool read_layout_from_array(const Endgame& layout);
  int parse_pile(const char* text, unsigned char* cards, int max);
  int parse_node(const std::string& code, unsigned char& card);

 private:
  void configure(bool speed);

  AiRobot* robot_;
};

}  // namespace vorlane
