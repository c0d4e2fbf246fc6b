#pragma once
// The HTTP layer, on libmicrohttpd in epoll mode: a few event threads hold every connection,
// idle or slow ones cost a socket and a little memory, never a thread. A complete request
// goes first to `answerAtOnce`, which may answer it on the event thread (quick reads that
// never wait); otherwise to `dispatch`, which answers it later from any thread while the
// connection sleeps. Connections get TCP_NODELAY, a long listen backlog, an idle time-out and a
// cap on requests per connection.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>

#include "GameRequest.h"

struct MHD_Daemon;

namespace vorlane::server {

struct HttpSettings {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0 lets the system choose
  bool reusePort = false;  // several processes on one port, the kernel spreading connections
  int eventThreads = 2;
  unsigned maxConnections = 8192;
  // A connection that sends nothing (no header, no body byte) for this long is closed.
  unsigned idleTimeoutSeconds = 10;
  // However it trickles them in, a request's headers must be complete this long after the
  // connection opens or the request line arrives, and its body this long after the headers.
  unsigned headerTimeoutSeconds = 20;
  unsigned bodyTimeoutSeconds = 30;
  unsigned maxRequestsPerConnection = 1000;
  unsigned backlog = 4096;
  std::size_t maxBodyBytes = 64 * 1024;
  // Behind a reverse proxy on this machine: the client is the last address in X-Forwarded-For.
  bool trustForwardedFor = false;
};

class HttpServer {
 public:
  using Reply = std::function<void(GameResponse)>;
  // Must call the reply exactly once, from any thread.
  using Dispatch = std::function<void(GameRequest, Reply)>;
  // An answer now, or nothing to hand the request to `dispatch`.
  using AnswerAtOnce = std::function<std::optional<GameResponse>(const GameRequest&)>;
  // One call per answered request, with its latency from the request line to the answer sent.
  using Log = std::function<void(const GameRequest&, const GameResponse&, double milliseconds)>;

  HttpServer() = default;
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  [[nodiscard]] bool start(const HttpSettings& settings, AnswerAtOnce answerAtOnce, Dispatch dispatch, Log log,
                           std::string& error);
  int port() const { return port_; }

  // The three steps of a clean stop: no new connections; wait until no request is in
  // flight (at most `grace`); close everything. Every reply must have been given before `stop`.
  void stopAccepting();
  bool waitIdle(std::chrono::milliseconds grace);
  void stop();

 private:
  struct Exchange;
  struct Hooks;
  struct Connection;
  friend struct Hooks;
  using TimePoint = std::chrono::steady_clock::time_point;

  // Deadlines of the connections that owe the server a header or a body; a connection past
  // its deadline is shut down, which the event thread then sees and closes.
  void watch(Connection* connection);
  void unwatch(Connection* connection);
  void setDeadline(Connection* connection, TimePoint deadline, bool onlyIfNone = false);
  void reapLoop();

  HttpSettings settings_;
  AnswerAtOnce answerAtOnce_;
  Dispatch dispatch_;
  Log log_;
  MHD_Daemon* daemon_ = nullptr;
  int port_ = 0;
  std::atomic<int> inFlight_{0};
  std::atomic<bool> draining_{false};

  std::mutex watchMutex_;
  std::condition_variable reaperWake_;
  std::unordered_set<Connection*> watched_;
  bool reaperStopping_ = false;
  std::thread reaper_;
};

}  // namespace vorlane::server
