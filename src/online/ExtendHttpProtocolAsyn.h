#pragma once
// The one task manager for every exchange with the game server. A caller hands it a unique
// tag, a URL (and for a POST a JSON body), a receiver and an optional context; the result
// reaches the receiver on the main thread unless the tag was cancelled first. The task list
// is guarded by one mutex that is never held while a receiver runs, so a receiver may start
// new tasks.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/RefCounted.h"
#include "engine/services/HttpClient.h"
#include "online/ExtendHttpProtocolDelegate.h"
#include "online/HttpConnectionInfo.h"

namespace vorlane {

// The server base URL (it ends with "/"); callers append an endpoint path.
std::string getGlobalHostName();
// Replaces the build's default (the --server option); a missing final "/" is added.
void setGlobalHostName(const std::string& url);

class ExtendHttpProtocolAsyn final : public engine::RefCounted {
 public:
  static constexpr auto kConnectTimeout = std::chrono::seconds(10);

  static ExtendHttpProtocolAsyn* getInstance();
  // The manager if it exists, without creating it (for shutdown paths).
  static ExtendHttpProtocolAsyn* getInstanceNotCreate();
  static void releaseInstance();

  // The client that carries the requests (the program's, or a test's). Without one every
  // task is refused.
  void setHttpClient(engine::HttpClient* client);

  int getUniqueNumber();
  bool couldAddNewTask(const std::string& tag);
  bool asynHttpGetTask(const std::string& tag, ExtendHttpProtocolDelegate* delegate, const std::string& url,
                       engine::Ref<engine::RefCounted> context = nullptr, bool urlIsEscaped = false);
  bool asynHttpPostTask(const std::string& tag, ExtendHttpProtocolDelegate* delegate, const std::string& url,
                        const std::string& body, engine::Ref<engine::RefCounted> context = nullptr);
  // Forgets the live task; its receiver will not be called and its context is released now.
  void cancelTask(const std::string& tag);
  // The completion of every request, on the main thread.
  void httpReqFinished(const engine::HttpResponse& response);

  // Light escaping of a whole URL: spaces and bytes of 0x80 or more become %XX.
  static std::string urlescape(const std::string& text);
  // Strict escaping of one query value: all but letters, digits and "-._~" become %XX.
  static std::string urlescape1(const std::string& text);

  std::size_t liveTaskCount();

 private:
  bool startTask(const std::string& tag, ExtendHttpProtocolDelegate* delegate, engine::HttpRequest request,
                 engine::Ref<engine::RefCounted> context);

  std::mutex mutex_;
  std::vector<engine::Ref<HttpConnectionInfo>> tasks_;
  int nextUniqueNumber_ = 1;
  engine::HttpClient* client_ = nullptr;
};

}  // namespace vorlane
