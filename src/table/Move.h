#pragma once
// One step of a solver answer as the table browses or hints it. A step names no source place:
// the table finds the card among its exposed cards and picks a destination of the given kind.

#include <cstdint>
#include <string>

namespace vorlane {

enum MoveType : std::int32_t {
    MoveOntoCard = 0,       // onto the card named by targetCode
    MoveToFreeCell = 1,     // to the lowest empty free cell
    MoveToEmptyColumn = 2,  // to the lowest empty column
    MoveToFoundation = 3,   // to the foundation of the card's suit
};

struct Move {
    std::int32_t type = MoveOntoCard;
    std::string cardCode;
    std::string targetCode;  // read only for MoveOntoCard

    friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace vorlane
