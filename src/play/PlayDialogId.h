#pragma once
// The play page's confirmation dialogs carry which question they asked, so one answer handler
// serves them all.

#include "engine/core/RefCounted.h"

namespace vorlane {

class DialogId : public engine::RefCounted {
 public:
  explicit DialogId(int id) : value(id) {}
  int value;
};

}  // namespace vorlane
