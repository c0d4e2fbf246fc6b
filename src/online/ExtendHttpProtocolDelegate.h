#pragma once
// The receiver of a task's result. Results arrive on the main thread.

#include <string>

namespace vorlane {

class ExtendHttpProtocolDelegate {
 public:
  // `code` is the HTTP status code; `data` the whole body, empty when the request failed.
  // Only 200 with a non-empty body is an answer of the server.
  virtual void didReceiveResponseData(const std::string& tag, int code, const std::string& data,
                                      void* context) = 0;
  // Progress hook; no task reports progress.
  virtual void didNotifyPercent(float) {}

 protected:
  ~ExtendHttpProtocolDelegate() = default;
};

}  // namespace vorlane
