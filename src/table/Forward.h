#pragma once
// Forward declarations of the card table's types, for headers that only pass them along.

namespace vorlane {

class BoardModel;
class BoardModelObserver;
class BoardUtil;
class Card;
class PlayPageEventDelegate;
class TableSettings;
struct CardFace;
struct LoadResult;
struct MoveItem;
struct TableLocation;
struct TableRect;

}  // namespace vorlane
