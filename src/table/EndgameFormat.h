#pragma once
// Reading and writing the layout array. A layout read here is checked as a whole before any
// card is placed, so the table never ends up holding the same card twice.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "table/CardTypes.h"
#include "table/Endgame.h"

namespace vorlane {

// "\n", and "\r" as well, mark an empty free cell or foundation.
bool isEmptySlotMarker(const std::string& entry);

// One card code: the first two characters count, anything after them is ignored. None when
// the entry is too short or a character is outside the tables.
std::optional<CardFace> readLayoutEntry(const std::string& entry);

enum class LayoutError {
    None,
    MissingColumnRows,   // fewer than the 8 column rows
    BadColumnEntry,      // a column entry that is not a card code
    DuplicateCard,       // a card named twice, which also covers more than 52 cards
    ColumnTooLong,       // more cards in one column than its slots can show
    Incomplete,          // well formed, but not all 52 cards (readPlayableEndgame only)
};

// What a layout puts where. Free-cell and foundation entries that are not card codes are
// skipped and leave their place empty; a column entry that is not one rejects the layout.
struct LayoutContents {
    std::array<std::vector<CardFace>, kColumnRowCount> columns;
    std::array<std::optional<CardFace>, 4> freeCells;
    // Top rank of each foundation by suit; CardRankNone when empty.
    std::array<CardRank, 4> foundationTops{CardRankNone, CardRankNone, CardRankNone, CardRankNone};

    int cardCount() const;
    // Only a layout holding all 52 cards starts a game.
    bool isComplete() const { return cardCount() == kDeckSize; }
};

struct LayoutReadResult {
    LayoutError error = LayoutError::None;
    std::string message;  // says what was wrong, for logs and tool output
    LayoutContents contents;

    bool ok() const { return error == LayoutError::None; }
};

[[nodiscard]] LayoutReadResult readEndgame(const Endgame& layout);

// The checks a layout passes before it starts a game: readEndgame's, and all 52 cards on the
// table. The game and the command-line tools share them, so a tool never takes a table the
// game would refuse.
[[nodiscard]] LayoutReadResult readPlayableEndgame(const Endgame& layout);

// The layout of given contents: always 10 rows, rows 8 and 9 of exactly 4 entries, the
// foundations in suit order.
Endgame writeEndgame(const LayoutContents& contents);

// A numbered deal's 8 column rows plus empty free-cell and foundation rows.
Endgame makeDealEndgame(const std::vector<std::vector<std::string>>& columnRows);

}  // namespace vorlane
