#include "table/HistoryCheck.h"

#include <fmt/format.h>

#include "table/BoardUtil.h"

namespace vorlane {
namespace {

bool isPlayableOn(CardFace card, CardFace below) {
    return isRedSuit(card.suit) != isRedSuit(below.suit) && below.rank == card.rank + 1;
}

// The cards a move took, as undo picks them up at the move's target; empty when undo would
// find nothing there.
std::vector<CardFace> takeBack(LayoutContents& table, const TableLocation& to) {
    switch (to.type) {
        case TableLocationStack: {
            CardRank& top = table.foundationTops[to.index];
            if (top == CardRankNone) return {};
            const CardFace card{static_cast<CardSuit>(to.index), top};
            top = static_cast<CardRank>(top - 1);
            return {card};
        }
        case TableLocationFreeCell: {
            auto& cell = table.freeCells[to.index];
            if (!cell) return {};
            const CardFace card = *cell;
            cell.reset();
            return {card};
        }
        case TableLocationColumn: {
            auto& column = table.columns[to.index];
            const int p = to.position;
            if (p < 0 || p >= static_cast<int>(column.size())) return {};
            for (std::size_t i = p + 1; i < column.size(); ++i) {
                if (!isPlayableOn(column[i], column[i - 1])) return {};
            }
            std::vector<CardFace> cards(column.begin() + p, column.end());
            column.resize(p);
            return cards;
        }
        default:
            return {};
    }
}

// How many cards one move may carry on this table, as the rules count it.
int moveCapacity(const LayoutContents& table, bool toEmptyColumn) {
    int emptyCells = 0;
    for (const auto& cell : table.freeCells) emptyCells += cell ? 0 : 1;
    int emptyColumns = 0;
    for (const auto& column : table.columns) emptyColumns += column.empty() ? 1 : 0;
    if (toEmptyColumn && emptyColumns > 0) --emptyColumns;
    return (emptyCells + 1) << emptyColumns;
}

// Why moving these cards to `to` was not legal on `before`, the table the move was made on;
// empty when it was.
std::string forwardFault(const LayoutContents& before, const std::vector<CardFace>& cards, const TableLocation& to) {
    if (to.isColumn()) {
        const auto& column = before.columns[to.index];
        if (!column.empty() && !isPlayableOn(cards.front(), column.back())) return "the cards could not rest there";
        const int capacity = moveCapacity(before, column.empty());
        if (static_cast<int>(cards.size()) > capacity) {
            return fmt::format("{} cards moved where at most {} could", cards.size(), capacity);
        }
    }
    // A foundation or a free cell took its card legally: undo found it on top of its own suit,
    // or alone in the cell.
    return {};
}

// Puts the cards back where the move took them from; why not, or empty.
std::string putBack(LayoutContents& table, const std::vector<CardFace>& cards, const TableLocation& from) {
    if (from.isFreeCell()) {
        auto& cell = table.freeCells[from.index];
        if (cards.size() != 1 || cell) return "the free cell it came from cannot take it back";
        cell = cards.front();
        return {};
    }
    auto& column = table.columns[from.index];
    column.insert(column.end(), cards.begin(), cards.end());
    if (column.size() > static_cast<std::size_t>(kMaxColumnCards)) {
        return fmt::format("column {} would hold {} cards, at most {} fit", from.index, column.size(),
                           kMaxColumnCards);
    }
    return {};
}

bool samePile(const TableLocation& a, const TableLocation& b) { return a.type == b.type && a.index == b.index; }

}  // namespace

std::string findHistoryFault(const LayoutContents& table, const std::vector<MoveItem>& history) {
    LayoutContents copy = table;
    for (std::size_t n = history.size(); n-- > 0;) {
        const MoveItem& move = history[n];
        const auto fault = [n](const std::string& why) { return fmt::format("history move {}: {}", n + 1, why); };
        // Cards are only ever picked up from a free cell or a column.
        if (!move.to.isOnTable() || !move.from.isOnTable() || move.from.isStack() || samePile(move.from, move.to)) {
            return fault("not a move between two places on the table");
        }
        const std::vector<CardFace> cards = takeBack(copy, move.to);
        if (cards.empty()) return fault("no cards to take back");
        if (cards.size() > 1 && !(move.to.isColumn() && move.from.isColumn())) {
            return fault("several cards outside the columns");
        }
        if (std::string why = putBack(copy, cards, move.from); !why.empty()) return fault(why);
        if (std::string why = forwardFault(copy, cards, move.to); !why.empty()) return fault(why);
    }
    return {};
}

}  // namespace vorlane
