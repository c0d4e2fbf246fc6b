/*
 * Converts between the layout array and LayoutContents. Reading goes through columns, free cells
 * and foundations in that order, marking cards in one shared table so that a repeat is caught
 * wherever it stands, and the first error ends it. The playable variant adds the full-deck check
 * on top, and writing produces rows that can be read back.
 */
#include "table/EndgameFormat.h"

#include <fmt/format.h>

#include "table/BoardUtil.h"
#include "table/Card.h"

namespace vorlane {

namespace {

constexpr int kRowEntryLimit = 4;

std::string describeCard(CardFace face) { return Card::createCardStrWith(face.suit, face.rank); }

// The contents stay empty, so nothing of a half-read layout reaches the caller.
LayoutReadResult failure(LayoutError error, std::string message) {
    LayoutReadResult result;
    result.error = error;
    result.message = std::move(message);
    return result;
}

// Marks each card as seen; answers the first card that was already there.
std::optional<CardFace> markSeen(std::array<bool, kDeckSize>& seen, CardSuit suit, int fromRank, int toRank) {
    for (int r = fromRank; r <= toRank; ++r) {
        // One slot per card, 13 to a suit: the five of diamonds is 2 * 13 + 4 = 30. The rank must
        // be at least 1, or the index slips into the previous suit.
        bool& slot = seen[suit * kRankCount + (r - 1)];
        if (slot) return CardFace{suit, static_cast<CardRank>(r)};
        slot = true;
    }
    return std::nullopt;
}

}  // namespace

bool isEmptySlotMarker(const std::string& entry) { return entry == "\n" || entry == "\r"; }

std::optional<CardFace> readLayoutEntry(const std::string& entry) {
    if (entry.size() < 2) return std::nullopt;
    const int rank = BoardUtil::transformRankFromEngineChar(entry[0]);
    const int suit = BoardUtil::transformSuitFromEngineChar(entry[1]);
    if (rank < 0 || suit < 0) return std::nullopt;
    return CardFace{static_cast<CardSuit>(suit), static_cast<CardRank>(rank)};
}

int LayoutContents::cardCount() const {
    int count = 0;
    for (const auto& column : columns) count += static_cast<int>(column.size());
    for (const auto& cell : freeCells) count += cell ? 1 : 0;
    // A top rank is also the number of cards beneath and including it: a seven on top counts as 7
    // cards.
    for (CardRank top : foundationTops) count += top;
    return count;
}

LayoutReadResult readEndgame(const Endgame& layout) {
    // Only the column rows are required; without rows 8 and 9 the free cells and foundations stay
    // empty.
    if (layout.size() < static_cast<size_t>(kColumnRowCount)) {
        return failure(LayoutError::MissingColumnRows,
                       fmt::format("layout has {} rows, needs at least {} column rows", layout.size(),
                                   kColumnRowCount));
    }
    LayoutReadResult result;
    LayoutContents& contents = result.contents;
    std::array<bool, kDeckSize> seen{};
    for (int c = 0; c < kColumnRowCount; ++c) {
        const auto& row = layout[c];
        // Tested before the entries are parsed, so an overlong row is reported as such even if it
        // also holds a bad code.
        if (row.size() > static_cast<size_t>(kMaxColumnCards)) {
            return failure(LayoutError::ColumnTooLong,
                           fmt::format("column {} holds {} cards, at most {} fit", c, row.size(), kMaxColumnCards));
        }
        for (size_t p = 0; p < row.size(); ++p) {
            auto face = readLayoutEntry(row[p]);
            if (!face) {
                return failure(LayoutError::BadColumnEntry,
                               fmt::format("column {} position {} is not a card code", c, p));
            }
            if (auto twice = markSeen(seen, face->suit, face->rank, face->rank)) {
                return failure(LayoutError::DuplicateCard, fmt::format("{} appears twice", describeCard(*twice)));
            }
            contents.columns[c].push_back(*face);
        }
    }
    if (layout.size() > static_cast<size_t>(kFreeCellRow)) {
        const auto& row = layout[kFreeCellRow];
        // Entries after the fourth are ignored, which also keeps k inside the freeCells array.
        for (size_t k = 0; k < row.size() && k < static_cast<size_t>(kRowEntryLimit); ++k) {
            if (isEmptySlotMarker(row[k])) continue;
            auto face = readLayoutEntry(row[k]);
            if (!face) continue;
            if (auto twice = markSeen(seen, face->suit, face->rank, face->rank)) {
                return failure(LayoutError::DuplicateCard, fmt::format("{} appears twice", describeCard(*twice)));
            }
            contents.freeCells[k] = *face;
        }
    }
    if (layout.size() > static_cast<size_t>(kFoundationRow)) {
        const auto& row = layout[kFoundationRow];
        for (size_t k = 0; k < row.size() && k < static_cast<size_t>(kRowEntryLimit); ++k) {
            if (isEmptySlotMarker(row[k])) continue;
            auto face = readLayoutEntry(row[k]);
            if (!face) continue;
            // A foundation entry stands for its whole suit up to that card, so naming a suit
            // twice names its ace twice.
            if (auto twice = markSeen(seen, face->suit, CardRankAce, face->rank)) {
                return failure(LayoutError::DuplicateCard, fmt::format("{} appears twice", describeCard(*twice)));
            }
            // Filed by the card's own suit, not by its position in the row: a diamond in the first
            // entry still lands on foundation 2.
            contents.foundationTops[face->suit] = face->rank;
        }
    }
    return result;
}

LayoutReadResult readPlayableEndgame(const Endgame& layout) {
    LayoutReadResult result = readEndgame(layout);
    // Repeats have already been refused, so the count can only fall short of 52, and reaching it
    // means the whole deck is there. The contents are kept when it falls short, unlike with the
    // other errors.
    if (result.ok() && !result.contents.isComplete()) {
        result.error = LayoutError::Incomplete;
        result.message = fmt::format("layout holds {} cards, not {}", result.contents.cardCount(), kDeckSize);
    }
    return result;
}

Endgame writeEndgame(const LayoutContents& contents) {
    Endgame layout(kLayoutRowCount);
    for (int c = 0; c < kColumnRowCount; ++c) {
        for (CardFace face : contents.columns[c]) layout[c].push_back(describeCard(face));
    }
    for (const auto& cell : contents.freeCells) {
        // Empty cells are written as markers rather than left out, because a card's position in
        // the row is its cell number.
        layout[kFreeCellRow].push_back(cell ? describeCard(*cell) : kEmptySlot);
    }
    for (int s = 0; s < kSuitCount; ++s) {
        CardRank top = contents.foundationTops[s];
        layout[kFoundationRow].push_back(top == CardRankNone
                                             ? std::string(kEmptySlot)
                                             : describeCard({static_cast<CardSuit>(s), top}));
    }
    return layout;
}

Endgame makeDealEndgame(const std::vector<std::vector<std::string>>& columnRows) {
    Endgame layout(columnRows.begin(), columnRows.end());
    // Pads with empty columns or cuts extra rows, so the two rows added next land exactly at the
    // free-cell and foundation indices. The card codes themselves are not checked here.
    layout.resize(kColumnRowCount);
    layout.push_back(std::vector<std::string>(kRowEntryLimit, kEmptySlot));
    layout.push_back(std::vector<std::string>(kRowEntryLimit, kEmptySlot));
    return layout;
}

}  // namespace vorlane
