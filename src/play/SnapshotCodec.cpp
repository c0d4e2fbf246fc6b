/*
 * Converts layouts, move histories and numbers between their in-memory form and property-list
 * values. The functions share no state, and each decoder stops at the first fault and returns a
 * SnapshotError naming the key or place. Decoding is much stricter than encoding: a layout passes
 * a row count, a check of each entry and then a check as a whole, while encoding tests the row
 * count alone.
 */
#include "play/SnapshotCodec.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "table/EndgameFormat.h"
#include "table/HistoryFormat.h"

namespace vorlane {
namespace {

SnapshotError problem(SnapshotProblem kind, std::string message) { return {kind, std::move(message)}; }

// The length test holds a code to exactly two characters, whatever other spellings readLayoutEntry
// accepts.
bool isCardCode(const std::string& entry) { return entry.size() == 2 && readLayoutEntry(entry).has_value(); }

// The cell and foundation rows are written with exactly four entries; anything else is a
// damaged file, not a table to guess at.
std::string checkSlotRow(const std::vector<std::string>& row, const char* what) {
  if (row.size() != 4) return fmt::format("the {} row holds {} entries, not 4", what, row.size());
  for (const std::string& entry : row) {
    if (!isEmptySlotMarker(entry) && !isCardCode(entry))
      return fmt::format("the {} row holds \"{}\", which is not a card", what, entry);
  }
  return {};
}

}  // namespace

// Joins with single spaces, so decodeLayoutRow gets the same entries back only if none of them
// contains a space.
std::string encodeLayoutRow(const std::vector<std::string>& row) {
  std::string text;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) text += ' ';
    text += row[i];
  }
  return text;
}

std::vector<std::string> decodeLayoutRow(const std::string& text) {
  std::vector<std::string> row;
  // Without this an empty row would come back as one empty entry instead of none, and an empty
  // column would be refused.
  if (text.empty()) return row;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(' ', start);
    // Empty pieces are kept: "x  y" with two spaces gives "x", "" and "y", and a trailing space
    // gives a last "". In a column such a piece then fails the card check rather than being
    // silently dropped.
    row.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return row;
}

SnapshotResult<engine::PlistArray> encodeLayout(const Endgame& layout, const char* key) {
  if (layout.size() != static_cast<std::size_t>(kLayoutRowCount))
    return problem(SnapshotProblem::WrongRowCount,
                   fmt::format("\"{}\" has {} rows, not {}", key, layout.size(), kLayoutRowCount));
  engine::PlistArray rows;
  rows.reserve(layout.size());
  for (const auto& row : layout) rows.emplace_back(encodeLayoutRow(row));
  return rows;
}

SnapshotResult<Endgame> decodeLayout(const engine::PlistArray& rows, const char* key) {
  // Comes first because the checks further down index the rows by fixed numbers.
  if (rows.size() != static_cast<std::size_t>(kLayoutRowCount))
    return problem(SnapshotProblem::WrongRowCount,
                   fmt::format("\"{}\" has {} rows, not {}", key, rows.size(), kLayoutRowCount));
  Endgame layout;
  layout.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string* text = rows[r].asString();
    if (text == nullptr)
      return problem(SnapshotProblem::BadLayout, fmt::format("\"{}\" row {} is not a string", key, r + 1));
    layout.push_back(decodeLayoutRow(*text));
  }
  // A column may be empty but may not hold an empty-slot marker, which only the free-cell and
  // foundation rows allow. Messages count columns from 1.
  for (int c = 0; c < kColumnRowCount; ++c) {
    for (const std::string& entry : layout[c]) {
      if (!isCardCode(entry))
        return problem(SnapshotProblem::BadLayout,
                       fmt::format("\"{}\" column {} holds \"{}\", which is not a card", key, c + 1, entry));
    }
  }
  for (const auto& [row, what] : {std::pair{kFreeCellRow, "free-cell"}, std::pair{kFoundationRow, "foundation"}}) {
    const std::string wrong = checkSlotRow(layout[row], what);
    if (!wrong.empty()) return problem(SnapshotProblem::BadLayout, fmt::format("\"{}\": {}", key, wrong));
  }
  // The entries are sound one by one at this point; this judges the layout as a whole. Only the
  // verdict is used, and the rows are returned as they were read.
  const LayoutReadResult read = readPlayableEndgame(layout);
  if (!read.ok()) return problem(SnapshotProblem::BadLayout, fmt::format("\"{}\": {}", key, read.message));
  return layout;
}

engine::PlistArray encodeHistory(const std::vector<MoveItem>& history) {
  engine::PlistArray entries;
  entries.reserve(history.size());
  for (const HistoryRecord& record : writeHistoryRecords(history)) {
    engine::PlistDict move;
    move.set(kHistoryFromKey, record.from);
    move.set(kHistoryToKey, record.to);
    entries.emplace_back(std::move(move));
  }
  return entries;
}

// Works in two passes: the first collects the text pairs in their stored order, the second lets
// readHistoryRecords interpret the complete list. An error in the first pass names the move,
// counted from 1; when both keys are missing, the "from" key is the one reported.
SnapshotResult<std::vector<MoveItem>> decodeHistory(const engine::PlistArray& entries) {
  std::vector<HistoryRecord> records;
  records.reserve(entries.size());
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const engine::PlistDict* move = entries[n].asDict();
    if (move == nullptr)
      return problem(SnapshotProblem::BadHistory, fmt::format("history: move {} is not a dictionary", n + 1));
    const std::string* from = move->findString(kHistoryFromKey);
    const std::string* to = move->findString(kHistoryToKey);
    if (from == nullptr || to == nullptr)
      return problem(SnapshotProblem::BadHistory,
                     fmt::format("history: move {} has no \"{}\"", n + 1, from == nullptr ? kHistoryFromKey : kHistoryToKey));
    records.push_back({*from, *to});
  }
  HistoryReadResult read = readHistoryRecords(records);
  if (!read.ok()) return problem(SnapshotProblem::BadHistory, "history: " + read.error);
  // A member of a local is not moved implicitly on return, so without std::move the list would be
  // copied.
  return std::move(read.items);
}

std::string encodeNumber(int value) { return fmt::format("{}", value); }

// Takes a real integer as well as the decimal string that encodeNumber writes.
SnapshotResult<int> decodeNumber(const engine::PlistValue& value, const char* key) {
  if (auto integer = value.asInteger()) {
    // Tested in the wider type before the cast; with a 32-bit int, 2147483648 is refused instead
    // of wrapping to a negative number.
    if (*integer < std::numeric_limits<int>::min() || *integer > std::numeric_limits<int>::max())
      return problem(SnapshotProblem::NotANumber, fmt::format("\"{}\" is out of range", key));
    return static_cast<int>(*integer);
  }
  const std::string* text = value.asString();
  if (text == nullptr)
    return problem(SnapshotProblem::NotANumber, fmt::format("\"{}\" is not a decimal string", key));
  // An empty string counts as a missing key, not as a malformed number.
  if (text->empty()) return problem(SnapshotProblem::MissingKey, fmt::format("\"{}\" is empty", key));
  int number = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  auto [stop, error] = std::from_chars(first, last, number);
  // Both tests are needed: "12a" parses as 12 without an error but stops before the end, while a
  // value too large for int sets the error. A leading space or plus sign is refused too; "-5" is
  // accepted.
  if (error != std::errc() || stop != last)
    return problem(SnapshotProblem::NotANumber, fmt::format("\"{}\" is \"{}\", not a whole number", key, *text));
  return number;
}

}  // namespace vorlane
