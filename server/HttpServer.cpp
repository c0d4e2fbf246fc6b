/*
 * Runs an HTTP server on libmicrohttpd and hands complete requests to callbacks. For each request
 * the library calls requestStarted, then access for the headers, for the pieces of the body and at
 * its end, and requestEnded last. access either answers on the event thread or suspends the
 * connection, dispatches the request and sends the stored answer once the reply has resumed it.
 * Meanwhile a reaper thread shuts down connections whose deadline has passed. For an orderly end,
 * stopAccepting comes first, then waitIdle, then stop.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace vorlane::server {

// What a connection carries from one request to the next. `deadline` is guarded by the
// server's watch mutex; the rest belongs to the connection's event thread.
struct HttpServer::Connection {
  int fd = -1;
  unsigned requests = 0;
  // The maximum time point stands for no deadline; setDeadline and reapLoop both rely on it.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// One request from its request line to its answer.
struct HttpServer::Exchange {
  GameRequest request;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  bool headersSeen = false;
  bool tooLarge = false;
  // Set once the request goes to dispatch_, so a wake-up without an answer does not dispatch it a
  // second time.
  bool dispatched = false;
  // Written by the replying thread before it wakes the connection; read after.
  std::optional<GameResponse> response;
  std::optional<GameResponse> sent;
};

namespace {

std::string addressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (!address) return "-";
  if (address->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  else if (address->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
  return text[0] ? text : "-";
}

bool isLoopback(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6)
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  return false;
}

std::string trim(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

GameResponse tooLargeAnswer() {
  GameResponse response;
  response.httpStatus = 413;
  response.body = "{\"status\":\"3\"}";
  response.protocolStatus = "3";
  return response;
}

}  // namespace

struct HttpServer::Hooks {
  static Connection* connectionOf(MHD_Connection* connection) {
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<Connection*>(info->socket_context) : nullptr;
  }

  static void* requestStarted(void* cls, const char* uri, MHD_Connection* connection) {
    auto* server = static_cast<HttpServer*>(cls);
    server->inFlight_.fetch_add(1, std::memory_order_relaxed);
    // The first request keeps the deadline set when the connection opened; a later one on the same
    // connection, where requestEnded has cleared it, starts a new header time.
    server->setDeadline(connectionOf(connection),
                        std::chrono::steady_clock::now() + std::chrono::seconds(server->settings_.headerTimeoutSeconds),
                        true);
    auto* exchange = new Exchange;
    exchange->request.target = uri ? uri : "";
    return exchange;
  }

  static void requestEnded(void* cls, MHD_Connection* connection, void** requestContext,
                           MHD_RequestTerminationCode) {
    auto* server = static_cast<HttpServer*>(cls);
    // Between requests only the idle time-out applies.
    server->setDeadline(connectionOf(connection), TimePoint::max());
    auto* exchange = static_cast<Exchange*>(*requestContext);
    *requestContext = nullptr;
    if (exchange) {
      if (exchange->sent && server->log_) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - exchange->started).count();
        server->log_(exchange->request, *exchange->sent, ms);
      }
      delete exchange;
    }
    // Lowered last, so waitIdle still counts the request while its log line is written.
    server->inFlight_.fetch_sub(1, std::memory_order_relaxed);
  }

  static void connectionChanged(void* cls, MHD_Connection* connection, void** socketContext,
                                MHD_ConnectionNotificationCode code) {
    auto* server = static_cast<HttpServer*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      auto* state = new Connection;
      *socketContext = state;
      const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      if (info) {
        state->fd = info->connect_fd;
        // Small answers go out at once instead of waiting for the peer's delayed ACK.
        const int on = 1;
        setsockopt(state->fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      }
      state->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(server->settings_.headerTimeoutSeconds);
      server->watch(state);
    } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
      auto* state = static_cast<Connection*>(*socketContext);
      // Before the socket is closed, so the reaper never touches a descriptor that was reused.
      server->unwatch(state);
      delete state;
      *socketContext = nullptr;
    }
  }

  static MHD_Result send(HttpServer& server, MHD_Connection* connection, Exchange& exchange, GameResponse response) {
    // The library copies the body, so response can be moved into exchange.sent below while the
    // answer is still going out.
    MHD_Response* reply = MHD_create_response_from_buffer(response.body.size(), response.body.data(),
                                                          MHD_RESPMEM_MUST_COPY);
    if (!reply) return MHD_NO;
    MHD_add_response_header(reply, "Content-Type", "application/json; charset=utf-8");
    if (response.retryAfterSeconds > 0)
      MHD_add_response_header(reply, "Retry-After", std::to_string(response.retryAfterSeconds).c_str());
    Connection* state = connectionOf(connection);
    server.setDeadline(state, TimePoint::max());
    // While draining, each kept-alive connection gets its last answer.
    if (server.draining_.load() || (state && ++state->requests >= server.settings_.maxRequestsPerConnection))
      MHD_add_response_header(reply, "Connection", "close");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(response.httpStatus), reply);
    MHD_destroy_response(reply);
    exchange.sent = std::move(response);
    return queued;
  }

  static std::string clientOf(HttpServer& server, MHD_Connection* connection) {
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    const sockaddr* peer = info ? info->client_addr : nullptr;
    if (server.settings_.trustForwardedFor && isLoopback(peer)) {
      const char* forwarded = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "X-Forwarded-For");
      if (forwarded) {
        const std::string chain = forwarded;
        // A proxy appends the peer it saw, so the last entry is the one the local proxy wrote: "a,
        // b" gives b. An empty or overlong entry falls back to the socket's address.
        const std::string last = trim(chain.substr(chain.rfind(',') == std::string::npos ? 0 : chain.rfind(',') + 1));
        if (!last.empty() && last.size() <= INET6_ADDRSTRLEN) return last;
      }
    }
    return addressText(peer);
  }

  static MHD_Result access(void* cls, MHD_Connection* connection, const char*, const char* method, const char*,
                           const char* uploadData, size_t* uploadSize, void** requestContext) {
    auto& server = *static_cast<HttpServer*>(cls);
    auto* exchange = static_cast<Exchange*>(*requestContext);
    if (!exchange) return MHD_NO;
    if (!exchange->headersSeen) {
      exchange->headersSeen = true;
      exchange->request.method = method ? method : "";
      exchange->request.client = clientOf(server, connection);
      const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
      // A declared length over the limit is answered before the body is read. A chunked body
      // declares no length, so the running count below covers it.
      if (length && std::strtoull(length, nullptr, 10) > server.settings_.maxBodyBytes)
        return send(server, connection, *exchange, tooLargeAnswer());
      server.setDeadline(connectionOf(connection),
                         std::chrono::steady_clock::now() + std::chrono::seconds(server.settings_.bodyTimeoutSeconds));
      return MHD_YES;
    }
    // Setting the size to 0 tells the library that the piece was consumed. A piece that would pass
    // the limit is dropped but still taken, and the 413 follows when the body ends.
    if (*uploadSize > 0) {
      if (exchange->request.body.size() + *uploadSize > server.settings_.maxBodyBytes)
        exchange->tooLarge = true;
      else
        exchange->request.body.append(uploadData, *uploadSize);
      *uploadSize = 0;
      return MHD_YES;
    }
    if (exchange->tooLarge) return send(server, connection, *exchange, tooLargeAnswer());
    if (exchange->response) return send(server, connection, *exchange, std::move(*exchange->response));
    if (exchange->dispatched) return MHD_YES;  // woken without an answer: keep waiting
    // This callback runs on the event thread and must not block, since other connections wait on
    // the same thread. An empty result passes the request on to dispatch_.
    if (server.answerAtOnce_) {
      if (auto answer = server.answerAtOnce_(exchange->request)) return send(server, connection, *exchange, std::move(*answer));
    }
    exchange->dispatched = true;
    // From here on the server owes the answer: no deadline for the client.
    server.setDeadline(connectionOf(connection), TimePoint::max());
    // Suspending must come before dispatching, because the reply may run on another thread before
    // dispatch_ returns, and its resume needs a connection already suspended.
    MHD_suspend_connection(connection);
    // The raw pointers stay valid while the connection is suspended. The reply is to be called
    // once, and resuming must be its last step: the event thread may then send the answer and
    // delete the exchange.
    server.dispatch_(exchange->request, [exchange, connection](GameResponse response) {
      exchange->response = std::move(response);
      MHD_resume_connection(connection);
    });
    return MHD_YES;
  }
};

HttpServer::~HttpServer() { stop(); }

bool HttpServer::start(const HttpSettings& settings, AnswerAtOnce answerAtOnce, Dispatch dispatch, Log log,
                       std::string& error) {
  // Stored before the daemon starts, since its event threads may at once call the hooks, which
  // read these members.
  settings_ = settings;
  answerAtOnce_ = std::move(answerAtOnce);
  dispatch_ = std::move(dispatch);
  log_ = std::move(log);

  sockaddr_storage address{};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
  // Only literal addresses are accepted, as inet_pton does no name lookup; localhost gives the
  // error below.
  if (inet_pton(AF_INET, settings.host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(settings.port));
  } else if (inet_pton(AF_INET6, settings.host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(settings.port));
    flags |= MHD_USE_IPv6;
  } else {
    error = "the listen address must be an IPv4 or IPv6 address";
    return false;
  }

  daemon_ = MHD_start_daemon(
      flags, static_cast<std::uint16_t>(settings.port), nullptr, nullptr, &Hooks::access, this,
      MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
      MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(settings.eventThreads),
      MHD_OPTION_CONNECTION_LIMIT, settings.maxConnections,
      MHD_OPTION_CONNECTION_TIMEOUT, settings.idleTimeoutSeconds,
      MHD_OPTION_LISTEN_BACKLOG_SIZE, settings.backlog,
      MHD_OPTION_LISTENING_ADDRESS_REUSE, settings.reusePort ? 1u : 0u,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(64 * 1024),
      MHD_OPTION_URI_LOG_CALLBACK, &Hooks::requestStarted, this,
      MHD_OPTION_NOTIFY_COMPLETED, &Hooks::requestEnded, this,
      MHD_OPTION_NOTIFY_CONNECTION, &Hooks::connectionChanged, this,
      MHD_OPTION_END);
  if (!daemon_) {
    error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
    return false;
  }
  // With port 0 the system picks a free port, so the real one is read back from the daemon.
  const auto* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = info ? info->port : settings.port;
  reaper_ = std::thread([this] { reapLoop(); });
  return true;
}

void HttpServer::watch(Connection* connection) {
  std::lock_guard lock(watchMutex_);
  watched_.insert(connection);
}

void HttpServer::unwatch(Connection* connection) {
  std::lock_guard lock(watchMutex_);
  watched_.erase(connection);
}

void HttpServer::setDeadline(Connection* connection, TimePoint deadline, bool onlyIfNone) {
  if (!connection) return;
  std::lock_guard lock(watchMutex_);
  if (onlyIfNone && connection->deadline != TimePoint::max()) return;
  connection->deadline = deadline;
}

// Holds the mutex while it scans, so unwatch waits and no listed connection is freed under it; the
// wait releases it in between. A deadline can pass unnoticed for about half a second, the length
// of one wait.
void HttpServer::reapLoop() {
  std::unique_lock lock(watchMutex_);
  while (!reaperStopping_) {
    reaperWake_.wait_for(lock, std::chrono::milliseconds(500));
    const auto now = std::chrono::steady_clock::now();
    for (Connection* connection : watched_) {
      // shutdown leaves the descriptor open; the library sees the end of the stream and closes it
      // itself. Clearing the deadline afterwards keeps the next rounds from shutting it down
      // again.
      if (connection->deadline > now || connection->fd < 0) continue;
      ::shutdown(connection->fd, SHUT_RDWR);
      connection->deadline = TimePoint::max();
    }
  }
}

void HttpServer::stopAccepting() {
  if (!daemon_) return;
  // Set before the listening socket goes, so answers sent from now on tell the client that the
  // connection closes.
  draining_ = true;
  const MHD_socket listening = MHD_quiesce_daemon(daemon_);
  // Quiescing hands the listening socket over to the caller, who has to close it.
  if (listening != MHD_INVALID_SOCKET) ::close(listening);
}

bool HttpServer::waitIdle(std::chrono::milliseconds grace) {
  const auto deadline = std::chrono::steady_clock::now() + grace;
  // The count covers a request from its first line to requestEnded, including the time other
  // threads work on it. False means the grace ran out with requests still open.
  while (inFlight_.load() > 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void HttpServer::stop() {
  if (!daemon_) return;
  // Stopping the daemon ends the event threads and closes the connections, which takes them off
  // the watch list; the reaper is joined after that. Clearing daemon_ makes a second call, such as
  // the one from the destructor, do nothing.
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  {
    std::lock_guard lock(watchMutex_);
    reaperStopping_ = true;
  }
  reaperWake_.notify_all();
  if (reaper_.joinable()) reaper_.join();
}

}  // namespace vorlane::server
