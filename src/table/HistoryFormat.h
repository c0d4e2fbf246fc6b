#pragma once
// The move history as the snapshot files keep it: one record per move, each place written as
// "%d %d %d" (type, index, position). A column place of column 2 at position 5 is "3 2 5".

#include <string>
#include <vector>

#include "table/MoveItem.h"

namespace vorlane {

// The dictionary keys of one stored move.
inline constexpr const char* kHistoryFromKey = "s";
inline constexpr const char* kHistoryToKey = "d";

struct HistoryRecord {
    std::string from;  // stored under "s"
    std::string to;    // stored under "d"

    friend bool operator==(const HistoryRecord&, const HistoryRecord&) = default;
};

std::string writeHistoryPlace(const TableLocation& place);
std::vector<HistoryRecord> writeHistoryRecords(const std::vector<MoveItem>& history);

struct HistoryReadResult {
    std::vector<MoveItem> items;
    std::string error;  // empty on success; says which record was wrong and how

    bool ok() const { return error.empty(); }
};

// All or nothing: one record that is not two places on the table (a missing key may be passed
// as an empty text) rejects the whole history, since undo would walk into the bad entry.
[[nodiscard]] HistoryReadResult readHistoryRecords(const std::vector<HistoryRecord>& records);

}  // namespace vorlane
