#pragma once
// One request and its answer as the game's protocol sees them, apart from any socket or
// HTTP library: what the HTTP layer hands to the service and what it sends back.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlane::server {

struct GameRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // path and query exactly as sent: "/myweb/fclogin.action?t=fcuser"
  std::string body;
  std::string client;  // the client's address, for the limits and the log
};

struct GameResponse {
  int httpStatus = 200;
  std::string body;
  std::string protocolStatus;  // the answer's "status", for the log
  int retryAfterSeconds = 0;   // sent as Retry-After when not 0
  // A fault of the server (storage down, disk full), not of the request: logged as an error.
  bool internalError = false;
};

// The path and the decoded query parameters of a request target. Parameters are decoded
// the way form values are ("%41" and "+" for a space); the first of repeated keys counts.
class RequestTarget {
 public:
  explicit RequestTarget(std::string_view target);

  const std::string& path() const { return path_; }
  bool has(std::string_view key) const;
  // The value, or an empty text when the key is absent.
  std::string value(std::string_view key) const;

 private:
  std::string path_;
  std::vector<std::pair<std::string, std::string>> params_;
};

// "%XX" escapes decoded (malformed ones kept as they are), "+" turned into a space when asked.
std::string decodeUrlText(std::string_view text, bool plusIsSpace);

}  // namespace vorlane::server
