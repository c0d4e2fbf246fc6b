#pragma once
// The HTTP client: GET and POST with a tag per request, extra headers and a body. Transfers
// run on a small pool of worker threads; every completion is delivered on the main thread
// through the queue given to the client. Response bodies are capped (a hostile server cannot
// exhaust memory), TLS certificates are verified, redirects are not followed and only http
// and https URLs are fetched.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace vorlane::engine {

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::string tag;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with POST
};

struct HttpResponse {
  HttpRequest request;
  bool succeeded = false;   // the transfer completed and a status line arrived
  long responseCode = 0;    // the HTTP status code; 0 when no answer arrived
  std::string body;
  std::string error;        // why the transfer failed, when it did
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  static constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

  explicit HttpClient(MainThreadQueue& mainThread, std::size_t maxWorkers = 4);
  // Aborts transfers in flight and waits for the workers; completions not yet delivered are
  // dropped.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void setConnectTimeout(std::chrono::milliseconds timeout);
  // The longest a whole transfer may take once connected.
  void setTransferTimeout(std::chrono::milliseconds timeout);

  // Queues the request; `completion` runs on the main thread once it finished or failed.
  void send(HttpRequest request, Completion completion);

 private:
  struct Job {
    HttpRequest request;
    Completion completion;
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds transferTimeout;
  };

  void workerLoop();
  HttpResponse perform(const Job& job);

  MainThreadQueue& mainThread_;
  const std::size_t maxWorkers_;
  // Cleared on destruction; completions already queued on the main thread check it there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::thread> workers_;
  std::size_t idleWorkers_ = 0;
  bool stopping_ = false;
  std::chrono::milliseconds connectTimeout_{10000};
  std::chrono::milliseconds transferTimeout_{30000};
};

}  // namespace vorlane::engine
