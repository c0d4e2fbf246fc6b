#pragma once
// One row of a ranking as the page shows it.

#include <string>

#include "engine/core/RefCounted.h"

namespace vorlane {

class RankingItem : public engine::RefCounted {
 public:
  static engine::Ref<RankingItem> createItem() { return engine::makeRef<RankingItem>(); }

  std::string rank;   // as the server formats it
  std::string title;  // the player's name as shown, on one line
  int headIndex = -1;
  int level = 0;      // the ranked value
};

}  // namespace vorlane
