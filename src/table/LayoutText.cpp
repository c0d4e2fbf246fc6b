/*
 * Converts between layout text and rows of card words. Parsing splits the text into lines, checks
 * the row count, then splits each line into words; from kFreeCellRow on it also swaps "--" for the
 * layout's own empty marker and pads the row. Formatting writes the rows back in the same order,
 * with "--" for the empty marker.
 */
#include "table/LayoutText.h"

#include <fmt/format.h>

#include "table/EndgameFormat.h"

namespace vorlane {

namespace {

constexpr const char* kEmptyText = "--";

// An empty line in the middle is kept as an empty row, so an empty column holds its place:
// "KS\n\nQH" gives three rows.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The last line needs no line feed; a final line feed ends the last row, it adds none.
    if (!current.empty()) lines.push_back(current);
    // Text with CR LF line ends parses the same; a line of "\r" alone becomes an empty row.
    for (auto& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return lines;
}

// A run of spaces and tabs is one separator, so "KS  QH " gives two words and a blank line gives
// none.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!current.empty()) words.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) words.push_back(current);
    return words;
}

}  // namespace

LayoutTextResult parseLayoutText(const std::string& text) {
    LayoutTextResult result;
    const auto lines = splitLines(text);
    if (lines.size() < static_cast<size_t>(kColumnRowCount) || lines.size() > static_cast<size_t>(kLayoutRowCount)) {
        result.error = fmt::format("layout text has {} rows, expected {} to {}", lines.size(), kColumnRowCount,
                                   kLayoutRowCount);
        return result;
    }
    for (size_t row = 0; row < lines.size(); ++row) {
        auto words = splitWords(lines[row]);
        if (row >= static_cast<size_t>(kFreeCellRow)) {
            if (words.size() > 4) {
                result.error = fmt::format("row {} has {} entries, at most 4", row + 1, words.size());
                // Rows before the bad one are already stored; they are dropped so that an error
                // comes with no partial layout.
                result.layout.clear();
                return result;
            }
            const std::string empty(kEmptySlot);
            for (auto& word : words) {
                if (word == kEmptyText) word = empty;
            }
            // A short row is filled from the right: "AH --" becomes AH and three empty places.
            words.resize(4, empty);
        }
        result.layout.push_back(std::move(words));
    }
    return result;
}

std::string formatLayoutText(const Endgame& layout) {
    std::string text;
    for (const auto& row : layout) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ' ';
            text += isEmptySlotMarker(row[i]) ? kEmptyText : row[i];
        }
        text += '\n';
    }
    return text;
}

}  // namespace vorlane
