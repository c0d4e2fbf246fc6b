#pragma once
// Complete tables from the cards a test cares about: every card not named is tucked under the
// named columns, so the named cards stay on top and the table holds all 52.

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TableFixtures.h"

namespace vorlane::testfx {

// `columns`: up to 8 rows of codes, bottom first; an empty row stays an empty column.
// `cells`, `foundations`: rows of layout text ("--" for empty; foundations name their top
// card). Spare cards go under the non-empty columns in turn.
inline Endgame fullTable(const std::vector<std::string>& columns, const std::string& cells = "-- -- -- --",
                         const std::string& foundations = "-- -- -- --") {
    static const char kRanks[] = " A23456789TJQK";
    static const char kSuits[] = "HCDS";
    std::vector<std::vector<std::string>> rows(8);
    std::set<std::string> used;
    auto words = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    };
    for (size_t c = 0; c < columns.size(); ++c) {
        rows[c] = words(columns[c]);
        used.insert(rows[c].begin(), rows[c].end());
    }
    for (const auto& w : words(cells)) used.insert(w);
    for (const auto& w : words(foundations)) {
        if (w == "--") continue;
        const auto face = readLayoutEntry(w);
        for (int r = 1; face && r <= face->rank; ++r) used.insert(std::string{kRanks[r], kSuits[face->suit]});
    }
    std::vector<int> hosts;
    for (int c = 0; c < 8; ++c) {
        if (!rows[c].empty()) hosts.push_back(c);
    }
    size_t next = 0;
    for (int s = 0; s < 4; ++s) {
        for (int r = 1; r <= 13; ++r) {
            const std::string code{kRanks[r], kSuits[s]};
            if (used.count(code) || hosts.empty()) continue;
            auto& row = rows[hosts[next++ % hosts.size()]];
            row.insert(row.begin(), code);
        }
    }
    std::string text;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) text += (i ? " " : "") + row[i];
        text += "\n";
    }
    text += cells + "\n" + foundations + "\n";
    auto parsed = parseLayoutText(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.layout;
}

inline Endgame layoutOfBoard(const BoardModel& board) {
    Endgame layout;
    board.getEndgamesFromBoard(layout);
    return layout;
}

// The place of a column's top card, and the slot above it.
inline TableLocation topOf(const BoardModel& board, int c) { return column(c, board.getCardNumAtColumn(c) - 1); }
inline TableLocation slotAbove(const BoardModel& board, int c) { return column(c, board.getCardNumAtColumn(c)); }

// A game in progress. Tops: a run 9H 8S 7D on column 0, TC on 1, 5C on 2 (it can go onto the
// 6D on 3), AH on 4, KD on 5, QS on 6, column 7 empty.
inline Endgame mixedTable() { return fullTable({"9H 8S 7D", "TC", "5C", "6D", "AH", "KD", "QS", ""}); }

}  // namespace vorlane::testfx
