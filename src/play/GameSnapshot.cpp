/*
 * Turns snapshots into property-list dictionaries and back, stopping at the first problem and
 * handing its error up as the result. Both kinds of snapshot share the table part: writeTable and
 * readTable deal with layouts, history, timer and redo, while the four public functions add or
 * take the numbers around it. Reading is strict about all keys but two, since a bad timer becomes
 * 0 and a bad redo list becomes empty.
 */
#include "play/GameSnapshot.h"

#include <fmt/format.h>

#include "play/SnapshotCodec.h"

namespace vorlane {
namespace {

using engine::PlistArray;
using engine::PlistDict;
using engine::PlistValue;
namespace key = snapshotkeys;

SnapshotError missing(const char* name) {
  return {SnapshotProblem::MissingKey, fmt::format("\"{}\" is missing", name)};
}

// An absent key gives MissingKey; a value that cannot be decoded keeps the error decodeNumber gave
// it.
SnapshotResult<int> requiredNumber(const PlistDict& dict, const char* name) {
  const PlistValue* value = dict.find(name);
  if (value == nullptr) return missing(name);
  return decodeNumber(*value, name);
}

// Missing or empty means 0. A damaged timer is not worth losing the game over, so it reads
// as 0 as well.
int timerSeconds(const PlistDict& dict) {
  const PlistValue* value = dict.find(key::kTimer);
  if (value == nullptr) return 0;
  auto seconds = decodeNumber(*value, key::kTimer);
  // Negative times are treated as damaged too: 90 stays 90, while -5 becomes 0.
  return seconds && seconds.value() > 0 ? seconds.value() : 0;
}

// The redo list is a convenience: a damaged one is dropped rather than the game with it.
std::vector<MoveItem> redoMoves(const PlistDict& dict) {
  const PlistValue* value = dict.find(key::kRedo);
  if (value == nullptr || value->asArray() == nullptr) return {};
  // All or nothing: if decoding fails, no part of the redo list is kept.
  auto moves = decodeHistory(*value->asArray());
  return moves ? std::move(moves).value() : std::vector<MoveItem>{};
}

// Tells three failures apart: no key is MissingKey, a value that is not an array is BadLayout, and
// trouble inside the rows is whatever decodeLayout reports.
SnapshotResult<Endgame> requiredLayout(const PlistDict& dict, const char* name) {
  const PlistValue* value = dict.find(name);
  if (value == nullptr) return missing(name);
  const PlistArray* rows = value->asArray();
  if (rows == nullptr)
    return SnapshotError{SnapshotProblem::BadLayout, fmt::format("\"{}\" is not an array", name)};
  return decodeLayout(*rows, name);
}

SnapshotResult<SnapshotTable> readTable(const PlistDict& dict) {
  auto layout = requiredLayout(dict, key::kLayout);
  if (!layout) return layout.error();
  auto start = requiredLayout(dict, key::kStartLayout);
  if (!start) return start.error();
  const PlistValue* history = dict.find(key::kHistory);
  if (history == nullptr) return missing(key::kHistory);
  if (history->asArray() == nullptr)
    return SnapshotError{SnapshotProblem::BadHistory, "\"history\" is not an array"};
  auto moves = decodeHistory(*history->asArray());
  if (!moves) return moves.error();
  // Timer and redo cannot fail, so they come after every check. The values fill SnapshotTable by
  // position, and layout and startLayout have the same type, so swapping those two would still
  // compile.
  return SnapshotTable{std::move(layout).value(), std::move(start).value(), std::move(moves).value(),
                       timerSeconds(dict), redoMoves(dict)};
}

// The layouts first: they are the only part that can refuse the write.
SnapshotResult<PlistDict> writeTable(const SnapshotTable& table) {
  auto layout = encodeLayout(table.layout, key::kLayout);
  if (!layout) return layout.error();
  auto start = encodeLayout(table.startLayout, key::kStartLayout);
  if (!start) return start.error();
  PlistDict dict;
  dict.set(key::kLayout, std::move(layout).value());
  dict.set(key::kStartLayout, std::move(start).value());
  dict.set(key::kHistory, encodeHistory(table.history));
  dict.set(key::kTimer, encodeNumber(table.timerSeconds));
  // redoMoves reads the absent key back as an empty list, so leaving it out loses nothing.
  if (!table.redo.empty()) dict.set(key::kRedo, encodeHistory(table.redo));
  return dict;
}

}  // namespace

SnapshotResult<PlistDict> writeGameSnapshot(const GameSnapshot& snapshot) {
  auto table = writeTable(snapshot.table);
  if (!table) return table.error();
  PlistDict dict;
  dict.set(key::kBreakTime, encodeNumber(snapshot.breakTime));
  dict.set(key::kAddScore, encodeNumber(snapshot.addScore ? 1 : 0));
  dict.set(key::kLevel, encodeNumber(snapshot.level));
  dict.set(key::kNumber, encodeNumber(snapshot.dealNumber));
  dict.set(key::kStatus, encodeNumber(snapshot.gameOver ? 1 : 0));
  const PlistDict& rest = table.value();
  // The table's keys differ from the five set above, so neither group overwrites the other.
  for (std::size_t i = 0; i < rest.size(); ++i) dict.set(rest.keyAt(i), rest.valueAt(i));
  return dict;
}

SnapshotResult<PlistDict> writeStageSnapshot(const StageSnapshot& snapshot) {
  auto table = writeTable(snapshot.table);
  if (!table) return table.error();
  PlistDict dict = std::move(table).value();
  dict.set(key::kNumber, encodeNumber(snapshot.dealNumber));
  return dict;
}

SnapshotResult<GameSnapshot> readGameSnapshot(const PlistDict& dict) {
  GameSnapshot snapshot;
  struct Field {
    const char* name;
    int* target;
  };
  // The two flags are stored as numbers but are bools in the snapshot, so they are read into ints
  // first and converted at the end.
  int status = 0;
  int addScore = 0;
  // The order decides which error is reported when several keys are bad: with both status and
  // level missing, the caller hears about status.
  const Field fields[] = {{key::kStatus, &status},
                          {key::kLevel, &snapshot.level},
                          {key::kNumber, &snapshot.dealNumber},
                          {key::kAddScore, &addScore},
                          {key::kBreakTime, &snapshot.breakTime}};
  for (const Field& field : fields) {
    auto number = requiredNumber(dict, field.name);
    if (!number) return number.error();
    *field.target = number.value();
  }
  auto table = readTable(dict);
  if (!table) return table.error();
  // Tested only after the table has been read, so a finished game with a damaged layout reports
  // the layout, not GameOver.
  if (status != 0) return SnapshotError{SnapshotProblem::GameOver, "the game in the file is finished"};
  snapshot.gameOver = false;
  snapshot.addScore = addScore != 0;
  snapshot.table = std::move(table).value();
  return snapshot;
}

// Only the deal number and the table are looked at; a status or level in the dictionary has no
// effect here.
SnapshotResult<StageSnapshot> readStageSnapshot(const PlistDict& dict) {
  auto number = requiredNumber(dict, key::kNumber);
  if (!number) return number.error();
  auto table = readTable(dict);
  if (!table) return table.error();
  return StageSnapshot{number.value(), std::move(table).value()};
}

}  // namespace vorlane
