#pragma once
// One saved game as the saved-games list shows it: its file, the file's time as shown and as
// seconds for sorting, and its place in delete mode.

#include <string>

#include "engine/core/RefCounted.h"

namespace vorlane {

enum SavedItemDeleteState : int { SavedItemNormal = 0, SavedItemUnmarked = 1, SavedItemMarked = 2 };

class SavedItem : public engine::RefCounted {
 public:
  static engine::Ref<SavedItem> create() {
    auto item = engine::makeRef<SavedItem>();
    return item->init() ? item : nullptr;
  }
  // The item for the file at `path`, with its times read from the file.
  static engine::Ref<SavedItem> createForFile(const std::string& path);
  bool init() { return true; }

  // The name the player gave it: the file name without folder and extension.
  std::string name() const;

  std::string path;
  std::string timeText;   // "2024-05-01 09:07", local time
  std::string timeStamp;  // seconds since 1970, decimal
  int deleteState = SavedItemNormal;
};

}  // namespace vorlane
