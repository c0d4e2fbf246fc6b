#pragma once
// The server's command line.

#include <string>
#include <vector>

namespace vorlane::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0 lets the system choose; the chosen port is printed
  std::string databasePath = "vorlane-server.sqlite";
  int threads = 4;
  bool help = false;
};

inline constexpr const char* kServerUsage =
    "usage: vorlane-server [--listen HOST:PORT] [--db FILE] [--threads N] [--help]\n"
    "  --listen HOST:PORT  address to serve on (default 127.0.0.1:8080; port 0 picks a free one)\n"
    "  --db FILE           SQLite database, created when missing (default vorlane-server.sqlite)\n"
    "  --threads N         request worker threads, 1 to 64 (default 4)\n";

// The options, or an error text in `error` when the command line is wrong.
[[nodiscard]] bool parseServerOptions(const std::vector<std::string>& args, ServerOptions& options,
                                      std::string& error);

}  // namespace vorlane::server
