#pragma once
// One row of a menu: its text, what choosing it does, and the text handed to that call.

#include <functional>
#include <string>

#include "engine/core/RefCounted.h"

namespace vorlane {

class SdMenuItem : public engine::RefCounted {
 public:
  // Receives the item's payload. It usually calls into the page that built the menu, which
  // outlives the menu.
  using Action = std::function<void(const std::string& payload)>;

  static engine::Ref<SdMenuItem> create(std::string title, Action action, std::string payload = {},
                                        int isMoreApp = 0) {
    auto item = engine::makeRef<SdMenuItem>();
    item->title = std::move(title);
    item->action = std::move(action);
    item->payload = std::move(payload);
    item->isMoreApp = isMoreApp;
    return item;
  }

  std::string title;  // already localised
  Action action;
  std::string payload;
  int isMoreApp = 0;  // 1 draws the row in the more-apps colour
};

}  // namespace vorlane
