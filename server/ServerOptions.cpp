/*
 * Fills the options from the command line through three tables that tie an option's name to a
 * member pointer: switches, bounded integers and counts of seconds. The parser walks the arguments
 * once, tries the tables, and handles the address and the database by hand. It stops at the first
 * mistake with a text in `error`, and fields set before that keep their new values. A repeated
 * option overwrites the earlier one.
 */
#include "ServerOptions.h"

#include "RequestInput.h"

namespace vorlane::server {
namespace {

// `value` is what the switch writes, so an entry can also turn off something that is on by
// default.
struct Flag {
  const char* name;
  bool ServerOptions::*field;
  bool value;
};
constexpr Flag kFlags[] = {
    {"--enable-test-endpoints", &ServerOptions::testEndpoints, true},
    {"--no-rate-limits", &ServerOptions::rateLimits, false},
    {"--reuse-port", &ServerOptions::reusePort, true},
    {"--behind-proxy", &ServerOptions::behindProxy, true},
    {"--help", &ServerOptions::help, true},
    {"-h", &ServerOptions::help, true},
};

// Both bounds are inclusive and appear in the error text. Being ints, they also guarantee that the
// cast after the range check loses nothing.
struct Count {
  const char* name;
  int ServerOptions::*field;
  int min;
  int max;
};
constexpr Count kCounts[] = {
    {"--threads", &ServerOptions::threads, 1, 1024},
    {"--event-threads", &ServerOptions::eventThreads, 1, 64},
    {"--hash-threads", &ServerOptions::hashThreads, 1, 64},
    {"--db-connections", &ServerOptions::dbConnections, 1, 256},
    {"--idle-timeout", &ServerOptions::idleTimeout, 1, 3600},
    {"--header-timeout", &ServerOptions::headerTimeout, 1, 3600},
};

struct Seconds {
  const char* name;
  std::int64_t ServerOptions::*field;
};
constexpr Seconds kSeconds[] = {
    {"--session-max-age", &ServerOptions::sessionMaxAge},
    {"--session-idle", &ServerOptions::sessionIdle},
};

}  // namespace

bool parseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool matched = false;
    for (const Flag& flag : kFlags)
      if (arg == flag.name) {
        options.*flag.field = flag.value;
        matched = true;
      }
    if (matched) continue;
    const Count* count = nullptr;
    for (const Count& c : kCounts)
      if (arg == c.name) count = &c;
    const Seconds* seconds = nullptr;
    for (const Seconds& s : kSeconds)
      if (arg == s.name) seconds = &s;
    if (!count && !seconds && arg != "--listen" && arg != "--db") {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    // The next argument is the value even when it looks like an option: "--db --help" names a
    // database "--help". `arg` still refers to the option after this step.
    const std::string& value = args[++i];
    if (count) {
      const auto number = parseDecimal(value);
      if (!number || *number < count->min || *number > count->max) {
        error = arg + " wants a number from " + std::to_string(count->min) + " to " + std::to_string(count->max);
        return false;
      }
      options.*count->field = static_cast<int>(*number);
    } else if (seconds) {
      const auto number = parseDecimal(value);
      if (!number || *number < 1) {
        error = arg + " wants a number of seconds, at least 1";
        return false;
      }
      options.*seconds->field = *number;
    } else if (arg == "--db") {
      if (value.empty()) {
        error = "--db needs a file name or a postgresql:// URL";
        return false;
      }
      options.databasePath = value;
    } else {
      // The last colon separates the port, because an IPv6 address has colons of its own:
      // "[::1]:8080" splits at index 5.
      const auto colon = value.rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : parseDecimal(value.substr(colon + 1));
      if (colon == 0 || !port || *port < 0 || *port > 65535) {
        error = "--listen wants HOST:PORT, for example 127.0.0.1:8080";
        return false;
      }
      options.host = value.substr(0, colon);
      // "[::1]:8080": the brackets only mark where the address ends.
      if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
      options.port = static_cast<int>(*port);
    }
  }
  return true;
}

}  // namespace vorlane::server
