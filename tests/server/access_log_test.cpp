// The request log's line: what an operator greps for, and nothing a client can forge.

#include "AccessLog.h"

#include <gtest/gtest.h>

namespace vorlane::server {
namespace {

TEST(AccessLogTest, OneLineWithTimeClientRouteStatusesAndLatency) {
  GameRequest request{"POST", "/myweb/fclogin.action?t=fcuser&token=secret", "{}", "203.0.113.9"};
  GameResponse response;
  response.httpStatus = 429;
  response.protocolStatus = "6";
  // The time is in milliseconds since the epoch, so the trailing 123 becomes ".123Z". The query is
  // cut from the target, which keeps the token out of the line.
  EXPECT_EQ(accessLogLine(request, response, 1.25, 1766570400123LL),
            "2025-12-24T10:00:00.123Z 203.0.113.9 POST /myweb/fclogin.action 429 6 1.250ms");
  // The same response is used again; internalError is what adds the "error=internal" suffix.
  response.httpStatus = 500;
  response.protocolStatus = "4";
  response.internalError = true;
  EXPECT_EQ(accessLogLine(request, response, 0.5, 1766570400000LL),
            "2025-12-24T10:00:00.000Z 203.0.113.9 POST /myweb/fclogin.action 500 4 0.500ms error=internal");
}

TEST(AccessLogTest, AClientCannotBreakOrForgeALine) {
  // The target carries a line break followed by a complete made-up entry. The client address is
  // empty and must show as "-" to keep the columns in place.
  GameRequest request{"GET", "/myweb/x\r\n2025-01-01T00:00:00.000Z 1.2.3.4 GET /ok 200 0 1ms", "", ""};
  const std::string line = accessLogLine(request, GameResponse{}, 1, 0);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\r'), std::string::npos);
  EXPECT_NE(line.find(" - GET "), std::string::npos) << line;
}

}  // namespace
}  // namespace vorlane::server
