#pragma once
// The head icon a page asks the head icon page for: shared between them, written by the icon page.

#include <string>

#include "engine/core/RefCounted.h"

namespace vorlane {

class RegInforItem : public engine::RefCounted {
 public:
  static engine::Ref<RegInforItem> create() { return engine::makeRef<RegInforItem>(); }

  int headIndex = -1;     // 0 to 11; -1 while none is chosen
  std::string headImage;  // "p<i>.png"; empty while none is chosen
};

}  // namespace vorlane
