#pragma once
// One stage of the ladder as the play page receives it, and the interface through which the
// play page asks for stages.

#include <string>

#include "engine/core/RefCounted.h"

namespace vorlane {

class GameEntry;

class GuankaItem : public engine::RefCounted {
 public:
  static engine::Ref<GuankaItem> create() { return engine::makeRef<GuankaItem>(); }

  std::string text;       // the entry as read, "deal,second,breaktime"
  int dealNumber = 0;
  int breakTime = 0;      // solver time of the deal in processor-clock ticks
  int secondValue = 0;
  bool isCurrent = false;  // the stage to be won now (false for a stage already won)
  int level = 1;
  int position = 0;
  int lastPosition = 20000;
};

class GuankaSourceDelegate {
 public:
  virtual ~GuankaSourceDelegate() = default;
  // The stage at `position`, or none when it is locked, out of range or unreadable.
  virtual engine::Ref<GuankaItem> getGuankaAtIndex(int position) = 0;
};

// The stage item at `position` when the player's stage index is `currentIndex`: none above
// the current index, outside the ladder, or for an entry that is not three decimal numbers.
engine::Ref<GuankaItem> makeGuankaItem(GameEntry& entry, int position, int currentIndex);

// Always 3; kept for callers that ask, it has no effect on the game.
int getGuankaRightNumForToday();
void setGuankaRightNumForToday(int count);

}  // namespace vorlane
