#include "ServerOptions.h"

#include "RequestInput.h"

namespace vorlane::server {

bool parseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg != "--listen" && arg != "--db" && arg != "--threads") {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (arg == "--db") {
      if (value.empty()) {
        error = "--db needs a file name";
        return false;
      }
      options.databasePath = value;
    } else if (arg == "--threads") {
      const auto threads = parseDecimal(value);
      if (!threads || *threads < 1 || *threads > 64) {
        error = "--threads wants a number from 1 to 64";
        return false;
      }
      options.threads = static_cast<int>(*threads);
    } else {
      const auto colon = value.rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : parseDecimal(value.substr(colon + 1));
      if (colon == 0 || !port || *port < 0 || *port > 65535) {
        error = "--listen wants HOST:PORT, for example 127.0.0.1:8080";
        return false;
      }
      options.host = value.substr(0, colon);
      options.port = static_cast<int>(*port);
    }
  }
  return true;
}

}  // namespace vorlane::server
