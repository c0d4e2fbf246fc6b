#pragma once
// One HTTP request handled from its bytes to the answer's bytes, without a socket: the same
// parsing, routes and limits the listening server uses. For the fuzz target and tests.

#include <httplib.h>

#include <string>

namespace vorlane::server {

class RequestProcessor : public httplib::Server {
 public:
  // The raw request (request line, headers, body) in; the raw answer out, empty when the
  // server closed the connection without one.
  std::string handle(const std::string& rawRequest);
};

}  // namespace vorlane::server
