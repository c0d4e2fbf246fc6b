/*
 * Stores a move history as text records and reads it back, each place being its type, index and
 * position as decimal numbers. Order is kept both ways. Reading is all or nothing: the first
 * malformed or off-table place yields an error and no moves. Whether the moves follow the rules is
 * not examined here.
 */
#include "table/HistoryFormat.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace vorlane {

namespace {

// The first three numbers of the text, split at blanks; none when there are fewer or one of
// them is not a whole decimal number. Anything after the third is ignored.
std::optional<TableLocation> readPlace(std::string_view text) {
    int values[3] = {0, 0, 0};
    int found = 0;
    size_t i = 0;
    while (found < 3 && i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // The last number has no blank after it; find() then returns npos and the minimum turns
        // that into the end of the text.
        const size_t end = std::min(text.find(' ', i), text.size());
        const char* first = text.data() + i;
        const char* last = text.data() + end;
        auto [stop, error] = std::from_chars(first, last, values[found]);
        // The number must use up the whole piece: "12x" parses as 12 but stops early and is
        // refused.
        if (error != std::errc() || stop != last) return std::nullopt;
        ++found;
        i = end;
    }
    if (found < 3) return std::nullopt;
    // The type is cast without a range check, so the caller has to test isOnTable() before using
    // the place.
    return TableLocation::create(static_cast<TableLocationType>(values[0]), values[1], values[2]);
}

}  // namespace

std::string writeHistoryPlace(const TableLocation& place) {
    return fmt::format("{} {} {}", static_cast<int>(place.type), place.index, place.position);
}

std::vector<HistoryRecord> writeHistoryRecords(const std::vector<MoveItem>& history) {
    std::vector<HistoryRecord> records;
    records.reserve(history.size());
    for (const MoveItem& item : history) records.push_back({writeHistoryPlace(item.from), writeHistoryPlace(item.to)});
    return records;
}

HistoryReadResult readHistoryRecords(const std::vector<HistoryRecord>& records) {
    HistoryReadResult result;
    result.items.reserve(records.size());
    for (size_t n = 0; n < records.size(); ++n) {
        const auto from = readPlace(records[n].from);
        const auto to = readPlace(records[n].to);
        // When both places are malformed, the source is the one reported. A null here means both
        // hold a value, which the next branch relies on to dereference them.
        const char* wrong = !from ? kHistoryFromKey : !to ? kHistoryToKey : nullptr;
        if (wrong != nullptr) {
            result.error = fmt::format("move {}: \"{}\" is not three numbers", n + 1, wrong);
        } else if (!from->isOnTable() || !to->isOnTable()) {
            result.error = fmt::format("move {}: a place that is not on the table", n + 1);
        }
        if (!result.ok()) {
            // Drops the moves already read, so no caller can take up a partial history.
            result.items.clear();
            return result;
        }
        result.items.push_back({*from, *to});
    }
    return result;
}

}  // namespace vorlane
