#pragma once
// One made move. `from` is where the cards were picked up (for a column, the position of the
// lowest moved card); `to` is the target the move was started with.

#include "table/TableLocation.h"

namespace vorlane {

struct MoveItem {
    TableLocation from;
    TableLocation to;

    static MoveItem create() { return {}; }
    friend bool operator==(const MoveItem&, const MoveItem&) = default;
};

}  // namespace vorlane
