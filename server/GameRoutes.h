#pragma once
// The game's online protocol under "/myweb/": account, head icon, status upload, rankings,
// feedback, the more-apps offer and the test uploads. Every answer is a JSON object whose
// "status" member is a decimal string, "0" meaning success.

#include <httplib.h>

#include "GameStore.h"

namespace vorlane::server {

// The "status" codes the game's pages tell apart.
namespace status {
inline constexpr const char* kOk = "0";
// Wrong name or password at login, name taken at the name check, token not (or no longer) valid.
inline constexpr const char* kRefused = "1";
// Name taken at registration.
inline constexpr const char* kNameTaken = "2";
inline constexpr const char* kBadRequest = "3";
inline constexpr const char* kServerError = "4";
inline constexpr const char* kNotFound = "5";
}  // namespace status

struct RouteLimits {
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr std::int64_t kMaxPageRows = 100;
  static constexpr std::int64_t kMaxPage = 100000;
  static constexpr std::int64_t kMaxTestRecords = 100;
};

// Adds the routes and the JSON error answers; `store` must outlive the server.
void installGameRoutes(httplib::Server& server, GameStore& store);

}  // namespace vorlane::server
