/*
 * Replays an answer on its own model of the table and returns either the figures or the reason for
 * the first failure. The deal is parsed into eight columns; then each move is parsed, its card
 * located with find, the rules checked, and the cards taken off through lift and put down. The
 * figures are updated after each move from the table as it then stands. Success needs all 52 cards
 * on the foundations at the end.
 */
#include "AnswerReplay.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vorlane::packbuilder {
namespace {

// A character's index gives the card's numbers: in "TD", T is at index 9, so rank 10, and D at
// index 2, a red suit. Reordering kSuits would break red().
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "HCDS";

struct Card {
  int rank = 0;  // 1..13, 0 = none
  int suit = 0;  // index into kSuits
  bool red() const { return suit == 0 || suit == 2; }
  bool operator==(const Card&) const = default;
};

std::optional<Card> parseCard(std::string_view code) {
  if (code.size() != 2) return std::nullopt;
  const auto rank = kRanks.find(code[0]);
  const auto suit = kSuits.find(code[1]);
  if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
  return Card{static_cast<int>(rank) + 1, static_cast<int>(suit)};
}

bool stacksOn(const Card& moved, const Card& target) {
  return moved.rank + 1 == target.rank && moved.red() != target.red();
}

class Table {
 public:
  std::array<std::vector<Card>, 8> columns;
  std::array<std::optional<Card>, 4> cells;
  // Holds the highest rank home for each suit, indexed like kSuits. Suits fill upwards from the
  // ace, so it is also the number of cards home, which is why onFoundations can add the ranks up.
  std::array<int, 4> foundation{};

  int emptyCells() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), std::nullopt));
  }
  int emptyColumns() const {
    return static_cast<int>(std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.empty(); }));
  }
  int onFoundations() const { return foundation[0] + foundation[1] + foundation[2] + foundation[3]; }
  // Most cards one move may carry: each empty free cell and each empty column other than the
  // destination doubles what can be shuffled through.
  int moveLimit(bool toEmptyColumn) const {
    // Empty cells add one each, while empty columns double: with 2 empty cells and 1 empty column,
    // 3 << 1 = 6 cards may go onto a card, but only 3 into that empty column. The max keeps the
    // shift from going negative.
    const int columnsFree = emptyColumns() - (toEmptyColumn ? 1 : 0);
    return (emptyCells() + 1) << std::max(columnsFree, 0);
  }
};

struct Location {
  int column = -1;  // with position
  int position = 0;
  int cell = -1;
};

// A card already home is not found, because the foundations keep only ranks.
std::optional<Location> find(const Table& table, const Card& card) {
  for (int c = 0; c < 8; ++c) {
    const auto& column = table.columns[c];
    for (int p = 0; p < static_cast<int>(column.size()); ++p)
      if (column[p] == card) return Location{c, p, -1};
  }
  for (int i = 0; i < 4; ++i)
    if (table.cells[i] == card) return Location{-1, 0, i};
  return std::nullopt;
}

// Takes the moving cards off the table; validates that a run is in sequence.
std::optional<std::vector<Card>> lift(Table& table, const Location& from, std::string& why) {
  if (from.cell >= 0) {
    std::vector<Card> moving{*table.cells[from.cell]};
    table.cells[from.cell].reset();
    return moving;
  }
  auto& column = table.columns[from.column];
  std::vector<Card> moving(column.begin() + from.position, column.end());
  for (std::size_t i = 1; i < moving.size(); ++i) {
    if (!stacksOn(moving[i], moving[i - 1])) {
      why = "moves cards that are not in sequence";
      return std::nullopt;
    }
  }
  // The column shrinks only after the whole run has passed, so a failed lift leaves the table as
  // it was.
  column.resize(from.position);
  return moving;
}

}  // namespace

ReplayResult replayAnswer(const Endgame& deal, const std::vector<AnswerMove>& answer) {
  Table table;
  if (deal.size() < 8) return {std::nullopt, "the deal has fewer than eight columns"};
  int dealt = 0;
  for (int c = 0; c < 8; ++c) {
    for (const auto& code : deal[c]) {
      auto card = parseCard(code);
      if (!card) return {std::nullopt, "bad card code in the deal: " + code};
      table.columns[c].push_back(*card);
      ++dealt;
    }
  }
  // A repeated card is not reported here, but such a deal cannot win: with 52 cards in total some
  // other card is missing, and its suit can never be completed.
  if (dealt != 52) return {std::nullopt, "the deal does not hold 52 cards"};

  ReplayFigures figures;
  figures.minRoom = 4;
  bool columnCleared = false;
  long occupiedSum = 0;
  int occupiedMoves = 0;
  for (std::size_t step = 0; step < answer.size(); ++step) {
    const auto& move = answer[step];
    const auto fail = [&](const std::string& why) {
      return ReplayResult{std::nullopt, "move " + std::to_string(step + 1) + " (" + move.card + "): " + why};
    };
    const auto card = parseCard(move.card);
    if (!card) return fail("bad card code");
    const auto from = find(table, *card);
    if (!from) return fail("the card is not on the table");
    // A card in a column brings along everything above it: position 4 in a column of 7 moves 3
    // cards.
    const int count = from->cell >= 0 ? 1 : static_cast<int>(table.columns[from->column].size()) - from->position;

    std::string why;
    switch (move.moveType) {
      case 0: {
        const auto target = parseCard(move.destCard);
        if (!target) return fail("bad destination card");
        const auto to = find(table, *target);
        if (!to || to->column < 0 || table.columns[to->column].back() != *target)
          return fail("the destination card is not a column's top card");
        if (to->column == from->column) return fail("moves a run onto itself");
        if (!stacksOn(*card, *target)) return fail("does not follow the stacking rule");
        if (count > table.moveLimit(false)) return fail("carries more cards than the free room allows");
        auto moving = lift(table, *from, why);
        if (!moving) return fail(why);
        auto& dest = table.columns[to->column];
        dest.insert(dest.end(), moving->begin(), moving->end());
        break;
      }
      case 1: {
        if (count != 1) return fail("only a single card goes to a free cell");
        // The cell is chosen before the lift, so a card already in a free cell needs another one
        // that is empty. With a count of 1 there is no sequence for lift to reject, so its result
        // is used unchecked.
        const auto cell = std::find(table.cells.begin(), table.cells.end(), std::nullopt);
        if (cell == table.cells.end()) return fail("no free cell is empty");
        auto moving = lift(table, *from, why);
        *cell = moving->front();
        ++figures.cellMoves;
        break;
      }
      case 2: {
        auto column = std::find_if(table.columns.begin(), table.columns.end(), [](const auto& c) { return c.empty(); });
        if (column == table.columns.end()) return fail("no column is empty");
        if (count > table.moveLimit(true)) return fail("carries more cards than the free room allows");
        auto moving = lift(table, *from, why);
        if (!moving) return fail(why);
        *column = std::move(*moving);
        break;
      }
      case 3: {
        if (count != 1) return fail("only a top card goes to the foundation");
        // A foundation starts at 0, so only the ace fits first; after the 5 only the 6 does.
        if (table.foundation[card->suit] + 1 != card->rank) return fail("the foundation is not ready for it");
        (void)lift(table, *from, why);
        table.foundation[card->suit] = card->rank;
        ++figures.foundationMoves;
        break;
      }
      default:
        return fail("unknown move type");
    }
    ++figures.moves;
    figures.cardsMoved += count;
    figures.peakFreeCells = std::max(figures.peakFreeCells, 4 - table.emptyCells());
    // Follows the move count until the first card goes home: if that is move 5, the figure stays
    // at 4.
    if (figures.foundationMoves == 0) figures.movesBeforeFoundation = figures.moves;
    // The move that brings the 26th card home still enters the average; halfwayFoundation is then
    // above 0 and closes this block for the rest of the answer.
    if (figures.halfwayFoundation == 0) {
      occupiedSum += 4 - table.emptyCells();
      ++occupiedMoves;
      if (table.onFoundations() >= 26) figures.halfwayFoundation = figures.moves;
    }
    // Once a column is empty the game usually opens up; the tight stretch is what came before.
    if (!columnCleared) figures.minRoom = std::min(figures.minRoom, table.emptyCells() + table.emptyColumns());
    // Set after minRoom is updated, so the move that empties the first column still counts: with 1
    // empty cell it gives a room of 2. The flag stays set even if the column fills again.
    if (table.emptyColumns() > 0) columnCleared = true;
  }
  // Moves after a win need no check here, since find would already have failed on a table without
  // cards.
  if (table.onFoundations() != 52) return {std::nullopt, "the answer ends before every card is home"};
  if (occupiedMoves > 0) figures.meanCellsBeforeHalfway = static_cast<double>(occupiedSum) / occupiedMoves;
  return {figures, {}};
}

}  // namespace vorlane::packbuilder
