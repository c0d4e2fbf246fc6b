#pragma once
// Reading one page of a ranking from the server's answer. Rows are taken from any JSON object
// answer whatever its status; the status only says whether the page succeeded.

#include <optional>
#include <string>
#include <vector>

#include "online/RankingItem.h"

namespace vorlane {

struct RankingAnswer {
  bool succeeded = false;          // a JSON object whose "status" is "0"
  std::optional<bool> hasMore;     // present when the answer says
  engine::Ref<RankingItem> own;    // the player's own entry, when the answer has one
  std::vector<engine::Ref<RankingItem>> rows;
};

// `meText` is the localised word put in brackets after the player's own name.
RankingAnswer parseRankingAnswer(int code, const std::string& body, const std::string& meText);

}  // namespace vorlane
