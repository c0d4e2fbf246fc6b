// vorlane-server: the game server. Serves the game's online protocol until SIGINT or
// SIGTERM, then drains: no new connections, the requests in flight answered, the storage
// closed with everything it acknowledged on disk.

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "AccessLog.h"
#include "Credentials.h"
#include "GameService.h"
#include "GameStore.h"
#include "HttpServer.h"
#include "ServerOptions.h"
#include "WorkerPool.h"

using namespace vorlane::server;

namespace {

// Every connection is a descriptor: take all the system allows.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// The cores this process may run on (taskset, cgroups), not the machine's.
int usableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// A quarter of the cores, at most 8: each hash takes 64 MiB and a core for a good part of a
// second, and the other requests need the rest.
int defaultHashThreads() { return std::clamp(usableCores() / 4, 1, 8); }

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  std::string error;
  if (!parseServerOptions({argv + 1, argv + argc}, options, error)) {
    std::fprintf(stderr, "vorlane-server: %s\n%s", error.c_str(), kServerUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kServerUsage, stdout);
    return 0;
  }
  if (!initCredentials()) {
    std::fputs("vorlane-server: the crypto library cannot start\n", stderr);
    return 1;
  }
  raiseDescriptorLimit();

  // Signals go to one waiting thread, so stopping happens outside a handler; every thread
  // started from here on inherits the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  StoreSettings storeSettings;
  storeSettings.sessions.maxAgeSeconds = options.sessionMaxAge;
  storeSettings.sessions.idleSeconds = options.sessionIdle;
  storeSettings.connections = options.dbConnections;
  auto store = openGameStore(options.databasePath, storeSettings, error);
  if (!store) {
    // A URL may carry a password: name the kind of storage, not the location.
    std::fprintf(stderr, "vorlane-server: cannot open the database %s: %s\n",
                 isPostgresLocation(options.databasePath) ? "(PostgreSQL)" : options.databasePath.c_str(),
                 error.c_str());
    return 1;
  }

  ServiceSettings serviceSettings;
  serviceSettings.testEndpoints = options.testEndpoints;
  serviceSettings.rateLimits = options.rateLimits;
  GameService service(*store, serviceSettings);

  AccessLog log(stderr);
  const int hashThreads = options.hashThreads > 0 ? options.hashThreads : defaultHashThreads();
  WorkerPool workers(options.threads, static_cast<std::size_t>(options.threads) * 64);
  // Few waiting places: a login that would wait longer than a few hashes is told to come back.
  // Hashing threads run at a lower priority: a flood of logins slows logins, not the rankings.
  WorkerPool hashers(hashThreads, static_cast<std::size_t>(hashThreads) * 4, WorkerPool::Priority::low);

  HttpSettings http;
  http.host = options.host;
  http.port = options.port;
  http.reusePort = options.reusePort;
  // With SQLite the event threads answer the reads themselves: one for each core.
  http.eventThreads = options.eventThreads > 0 ? options.eventThreads : std::clamp(usableCores(), 2, 16);
  http.trustForwardedFor = options.behindProxy;
  http.maxBodyBytes = RouteLimits::kMaxBodyBytes;
  http.idleTimeoutSeconds = static_cast<unsigned>(options.idleTimeout);
  http.headerTimeoutSeconds = static_cast<unsigned>(options.headerTimeout);
  http.bodyTimeoutSeconds = static_cast<unsigned>(options.headerTimeout + options.headerTimeout / 2);
  HttpServer server;
  const bool readsAtOnce = store->readsAreLocal();
  const bool started = server.start(
      http,
      [&](const GameRequest& request) -> std::optional<GameResponse> {
        if (readsAtOnce && GameService::onlyReads(request)) return service.handle(request);
        return std::nullopt;
      },
      [&](GameRequest request, HttpServer::Reply reply) {
        WorkerPool& pool = GameService::checksPassword(request.target) ? hashers : workers;
        auto shared = std::make_shared<GameRequest>(std::move(request));
        if (!pool.post([&service, shared, reply] { reply(service.handle(*shared)); })) reply(GameService::busy());
      },
      [&](const GameRequest& request, const GameResponse& response, double ms) {
        log.write(request, response, ms);
      },
      error);
  if (!started) {
    std::fprintf(stderr, "vorlane-server: %s\n", error.c_str());
    return 1;
  }

  std::printf("vorlane-server listening on %s:%d\n", options.host.c_str(), server.port());
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stopSignals, &signal);
  log.note("stopping: no new connections, finishing the requests in flight");
  server.stopAccepting();
  if (!server.waitIdle(std::chrono::seconds(10))) log.note("requests still open after 10 s are cut off");
  // Workers first: every request they hold is answered before its connection goes away.
  workers.stop();
  hashers.stop();
  server.stop();
  store->close();
  log.note("stopped");
  return 0;
}
