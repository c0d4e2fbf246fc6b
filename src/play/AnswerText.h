#pragma once
// The solver's answer as the text the answer page copies to the clipboard: one numbered line a
// step, a line of hyphens, then a note on how cards are written.
//
//   AnswerTexts texts{lookup("COPY_ANSWER_MOVE_TO"), ...};
//   const std::string text = buildAnswerText(moves, texts);
//
// The texts come from a translation, which the game does not control: a step's "%s" marks are
// filled by hand, never by printf, so a wrong or hostile mark only shows up as written.

#include <string>
#include <string_view>
#include <vector>

#include "solver/HintResult.h"
#include "table/Move.h"

namespace vorlane {

// The localised pieces of the answer text.
struct AnswerTexts {
  std::string moveTo;   // two marks: the card moved, then the card it goes onto
  std::string toTemp;   // follows the card's code directly
  std::string toEmpty;  // likewise
  std::string toOut;    // likewise
  std::string explain;  // ends the text
};

inline constexpr std::string_view kAnswerSeparator = "------------------------------------";

// Fills `format`'s marks: each "%s" takes the next argument, "%1$s" to "%9$s" name one, and
// "%%" is a percent sign. A mark without an argument and any other "%" sequence stay as written.
std::string fillPlaceholders(std::string_view format, const std::vector<std::string_view>& args);

// The text of one step after its number; empty for a step kind the game does not know.
std::string answerStepText(const Move& move, const AnswerTexts& texts);

// "1. <step>\n" ... "n. <step>\n", the separator and "\n", then the explanation.
std::string buildAnswerText(const std::vector<Move>& moves, const AnswerTexts& texts);

// The table's step for one solver move, field for field.
Move moveFromHint(const HintResult& hint);

}  // namespace vorlane
