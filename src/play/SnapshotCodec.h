#pragma once
// The pieces of a snapshot file: layout rows as strings, the history as move dictionaries and
// scalars as "%d" strings. Readers check everything and answer the first thing that is wrong.

#include <string>
#include <vector>

#include "engine/services/PlistValue.h"
#include "play/SnapshotError.h"
#include "table/Endgame.h"
#include "table/MoveItem.h"

namespace vorlane {

// One row: its entries joined with single spaces. An empty free cell is the line feed marker,
// so the empty free-cell row is "\n \n \n \n".
std::string encodeLayoutRow(const std::vector<std::string>& row);
// Splits at every space; the empty string is the empty row.
std::vector<std::string> decodeLayoutRow(const std::string& text);

// Exactly 10 rows, else WrongRowCount and no array. `key` names the layout in the message.
SnapshotResult<engine::PlistArray> encodeLayout(const Endgame& layout, const char* key);
// Exactly 10 strings that make a complete table: every column entry a card code, four
// free-cell and four foundation entries that are card codes or empty markers, no card twice,
// all 52 cards.
SnapshotResult<Endgame> decodeLayout(const engine::PlistArray& rows, const char* key);

engine::PlistArray encodeHistory(const std::vector<MoveItem>& history);
// All or nothing: an entry that is not a dictionary with "s" and "d" of three numbers naming
// places on the table refuses the whole history, since undo would walk into it.
SnapshotResult<std::vector<MoveItem>> decodeHistory(const engine::PlistArray& entries);

std::string encodeNumber(int value);
// A whole decimal number in the range of int: an optional "-" and digits, nothing else. A
// property-list integer element is taken as well.
SnapshotResult<int> decodeNumber(const engine::PlistValue& value, const char* key);

}  // namespace vorlane
