#pragma once
// One live task of the HTTP task manager.

#include <string>

#include "engine/core/RefCounted.h"
#include "online/ExtendHttpProtocolDelegate.h"

namespace vorlane {

class HttpConnectionInfo final : public engine::RefCounted {
 public:
  HttpConnectionInfo(std::string tag, ExtendHttpProtocolDelegate* delegate, engine::Ref<engine::RefCounted> context)
      : delegate(delegate), context(std::move(context)), tag(std::move(tag)) {}

  ExtendHttpProtocolDelegate* delegate;  // not owned; may be null
  engine::Ref<engine::RefCounted> context;
  int responseCode = 200;
  std::string tag;
  std::string responseData;
};

}  // namespace vorlane
