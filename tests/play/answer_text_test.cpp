// The answer text the answer page copies: numbering, the step kinds, the separator and the
// explanation, and the translation's marks filled without trusting them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/AnswerText.h"

namespace vorlane {
namespace {

AnswerTexts englishTexts() {
  return {"%s onto %s", " to a free cell", " to an empty column", " to its foundation", "Card codes."};
}

Move step(int type, std::string card, std::string target = {}) { return {type, std::move(card), std::move(target)}; }

TEST(AnswerTextTest, ThreeStepsAreNumberedThenTheSeparatorThenTheExplanation) {
  const std::vector<Move> moves = {step(MoveToFreeCell, "KH"), step(MoveToFoundation, "QH"),
                                   step(MoveOntoCard, "KH", "QS")};
  EXPECT_EQ(buildAnswerText(moves, englishTexts()),
            "1. KH to a free cell\n"
            "2. QH to its foundation\n"
            "3. KH onto QS\n"
            "------------------------------------\n"
            "Card codes.");
}

TEST(AnswerTextTest, EachStepKindHasItsLine) {
  const struct {
    Move move;
    const char* line;
  } cases[] = {
      {step(MoveOntoCard, "9C", "TH"), "9C onto TH"},
      {step(MoveToFreeCell, "9C"), "9C to a free cell"},  // the code straight before the text
      {step(MoveToEmptyColumn, "9C"), "9C to an empty column"},
      {step(MoveToFoundation, "9C"), "9C to its foundation"},
      {step(4, "9C"), ""},
      {step(-1, "9C"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(answerStepText(c.move, englishTexts()), c.line) << c.move.type;
}

TEST(AnswerTextTest, NoStepsLeaveTheSeparatorAndTheExplanation) {
  EXPECT_EQ(buildAnswerText({}, englishTexts()), "------------------------------------\nCard codes.");
  EXPECT_EQ(std::string(kAnswerSeparator).size(), 36u);
}

TEST(AnswerTextTest, TranslatedMarksAreFilledWithoutTrustingThem) {
  const struct {
    const char* format;
    const char* filled;
  } cases[] = {
      {"%s onto %s", "9C onto TH"},
      {"%2$s takes %1$s", "TH takes 9C"},  // a language that names the target first
      {"%s, %s, %s", "9C, TH, %s"},        // a third mark has no argument
      {"%9$s %s", "%9$s 9C"},
      {"%d %n %x %p %", "%d %n %x %p %"},  // printf marks mean nothing here
      {"100%% %s", "100% 9C"},
      {"", ""},
      {"%", "%"},
      {"%1$", "%1$"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillPlaceholders(c.format, {"9C", "TH"}), c.filled) << c.format;
}

TEST(AnswerTextTest, ASolverMoveBecomesTheSameStep) {
  HintResult hint;
  hint.moveType = HintResult::kOntoCard;
  hint.card = "QH";
  hint.destCard = "KS";
  EXPECT_EQ(moveFromHint(hint), step(MoveOntoCard, "QH", "KS"));
}

}  // namespace
}  // namespace vorlane
