#pragma once
// One line per answered request on stderr: time (UTC), client, method, path, HTTP status,
// protocol status, latency. The path only: query strings carry tokens. Lines are buffered
// and written out several times a second, so logging costs no system call per request.

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "GameRequest.h"

namespace vorlane::server {

// The line for one request, without its line feed.
std::string accessLogLine(const GameRequest& request, const GameResponse& response, double milliseconds,
                          std::int64_t unixMilliseconds);

class AccessLog {
 public:
  explicit AccessLog(std::FILE* out);
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  void write(const GameRequest& request, const GameResponse& response, double milliseconds);
  // A line of the server's own (start, stop, errors), written at once.
  void note(const std::string& text);

 private:
  void flushLoop();

  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread flusher_;
};

}  // namespace vorlane::server
