/*
 * Renders solver moves as numbered, localised lines. buildAnswerText walks the moves and calls
 * answerStepText for each, which picks a text by move type; the move onto a card goes through
 * fillPlaceholders because its two codes may sit anywhere in the sentence. The other kinds simply
 * append their text to the card's code, so a percent sign in those texts has no special meaning.
 */
#include "play/AnswerText.h"

#include <fmt/format.h>

namespace vorlane {

std::string fillPlaceholders(std::string_view format, const std::vector<std::string_view>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t next = 0;  // the argument a plain "%s" takes
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    const char after = format[i + 1];
    if (after == '%') {
      out += '%';
      ++i;
    } else if (after == 's') {
      if (next < args.size()) {
        // Arguments are copied without being scanned again, so a percent sign inside one stays
        // plain text.
        out += args[next++];
      } else {
        out += "%s";
      }
      ++i;
    } else if (after >= '1' && after <= '9' && i + 3 < format.size() && format[i + 2] == '$' &&
               format[i + 3] == 's') {
      // A translation may need the two codes the other way round.
      const std::size_t n = static_cast<std::size_t>(after - '1');
      // Numbered marks do not advance `next`: with arguments A and B, "%2$s %1$s" gives "B A", and
      // "%1$s %s" gives "A A".
      if (n < args.size()) {
        out += args[n];
      } else {
        out.append(format.substr(i, 4));
      }
      i += 3;
    } else {
      // Just the percent sign is copied; the character after it gets its own turn, so in "%5%s"
      // the "%s" is still filled.
      out += c;
    }
  }
  return out;
}

std::string answerStepText(const Move& move, const AnswerTexts& texts) {
  switch (move.type) {
    case MoveOntoCard: return fillPlaceholders(texts.moveTo, {move.cardCode, move.targetCode});
    case MoveToFreeCell: return move.cardCode + texts.toTemp;
    case MoveToEmptyColumn: return move.cardCode + texts.toEmpty;
    case MoveToFoundation: return move.cardCode + texts.toOut;
    default: return {};
  }
}

std::string buildAnswerText(const std::vector<Move>& moves, const AnswerTexts& texts) {
  std::string text;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    text += fmt::format("{}. ", i + 1);
    // A step of an unknown kind keeps its number with nothing after it, so the numbers continue to
    // match positions in `moves`.
    text += answerStepText(moves[i], texts);
    text += '\n';
  }
  text += kAnswerSeparator;
  text += '\n';
  text += texts.explain;
  return text;
}

Move moveFromHint(const HintResult& hint) {
  Move move;
  move.type = hint.moveType;
  move.cardCode = hint.card;
  move.targetCode = hint.destCard;
  return move;
}

}  // namespace vorlane
