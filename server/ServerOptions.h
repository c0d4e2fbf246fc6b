#pragma once
// The server's command line.

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0 lets the system choose; the chosen port is printed
  std::string databasePath = "vorlane-server.sqlite";  // a file, or a postgresql:// URL
  int threads = 64;  // request workers; a worker waits out its request's commit
  int eventThreads = 0;  // 0: the usable cores, 2 to 16
  int hashThreads = 0;  // 0: a quarter of the usable cores, 1 to 8
  int dbConnections = 16;
  int idleTimeout = 10;    // seconds without a byte from the client
  int headerTimeout = 20;  // seconds for a request's headers; the body gets half as long again
  std::int64_t sessionMaxAge = 90LL * 24 * 3600;
  std::int64_t sessionIdle = 30LL * 24 * 3600;
  bool testEndpoints = false;
  bool rateLimits = true;
  bool reusePort = false;
  bool behindProxy = false;
  bool help = false;
};

inline constexpr const char* kServerUsage =
    "usage: vorlane-server [--listen HOST:PORT] [--db FILE|URL] [options] [--help]\n"
    "  --listen HOST:PORT      address to serve on (default 127.0.0.1:8080; port 0 picks a free one)\n"
    "  --db FILE               SQLite database, created 0600 when missing (default vorlane-server.sqlite)\n"
    "  --db postgresql://...   PostgreSQL database; several servers may share it\n"
    "  --threads N             request workers, 1 to 1024 (default 64)\n"
    "  --event-threads N       connection threads, 1 to 64 (default the usable cores, 2 to 16)\n"
    "  --hash-threads N        password hashes at once, 1 to 64 (default a quarter of the cores, 1 to 8)\n"
    "  --db-connections N      PostgreSQL connections, 1 to 256 (default 16)\n"
    "  --idle-timeout SECS     close a connection silent this long (default 10)\n"
    "  --header-timeout SECS   a request's headers must be in within this time (default 20)\n"
    "  --session-max-age SECS  a login token lapses this long after the login (default 7776000, 90 days)\n"
    "  --session-idle SECS     ... or this long after its last use (default 2592000, 30 days)\n"
    "  --reuse-port            share the port with other server processes (SO_REUSEPORT)\n"
    "  --behind-proxy          take the client address from X-Forwarded-For on loopback connections\n"
    "  --enable-test-endpoints serve fctestguanka and fctestscore, which add made-up players\n"
    "  --no-rate-limits        no per-address limits on logins and the like (load tests only)\n";

// The options, or an error text in `error` when the command line is wrong.
[[nodiscard]] bool parseServerOptions(const std::vector<std::string>& args, ServerOptions& options,
                                      std::string& error);

}  // namespace vorlane::server
