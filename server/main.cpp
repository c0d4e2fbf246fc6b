// vorlane-server: the reference game server. Serves the game's online protocol until
// SIGINT or SIGTERM.

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "Credentials.h"
#include "GameRoutes.h"
#include "GameStore.h"
#include "ServerOptions.h"

using namespace vorlane::server;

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
  GameStore store;
  if (!store.open(options.databasePath, error)) {
    std::fprintf(stderr, "vorlane-server: cannot open database %s: %s\n", options.databasePath.c_str(),
                 error.c_str());
    return 1;
  }

  // Signals go to one waiting thread, so stopping the server happens outside a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  const int threads = options.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(5);
  server.set_keep_alive_max_count(100);
  // Paths only: query strings carry tokens.
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
  });
  installGameRoutes(server, store);

  int port = options.port;
  const bool bound = port == 0 ? (port = server.bind_to_any_port(options.host)) > 0
                               : server.bind_to_port(options.host, port);
  if (!bound) {
    std::fprintf(stderr, "vorlane-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }

  std::atomic<bool> finished{false};
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (!finished) server.stop();
  });

  std::printf("vorlane-server listening on %s:%d\n", options.host.c_str(), port);
  std::fflush(stdout);
  const bool served = server.listen_after_bind();
  finished = true;
  // Wakes the waiting thread when the server ended on its own.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}
