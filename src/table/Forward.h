#pragma once
// Forward declarations of the card table's types, for headers that only pass them along.

namespace vorlane {

class BoardModel;
class BoardModelObserver;
class BoardUtil;
class Card;
class HintRequest;
class HintSource;
class PlayPageEventDelegate;
class TableSettings;
struct CardFace;
struct HistoryRecord;
struct LoadResult;
struct Move;
struct MoveItem;
struct TableLocation;
struct TableRect;

}  // namespace vorlane
