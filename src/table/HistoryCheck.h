#pragma once
// Whether a stored history can be undone from the table it was stored with. Undo trusts its
// history, so a history that does not lead back through real moves (a damaged or hand-made
// file) could stack cards beyond a column's slots or out of order; it is walked back here on
// a copy of the table first.

#include <string>
#include <vector>

#include "table/EndgameFormat.h"
#include "table/MoveItem.h"

namespace vorlane {

// Takes the moves back, newest first, on a copy of `table`: each must take back a move the
// rules allowed on the table before it (a legal target, within the free cells' and empty
// columns' capacity), and no column may grow past its slots. Empty when every move passes;
// otherwise says which move failed and why.
[[nodiscard]] std::string findHistoryFault(const LayoutContents& table, const std::vector<MoveItem>& history);

}  // namespace vorlane
