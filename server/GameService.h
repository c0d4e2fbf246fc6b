#pragma once
// The game's online protocol under "/myweb/": account, head icon, status upload, rankings,
// feedback, the more-apps offer and the test uploads; and "/health" for operators. Every
// answer is a JSON object whose "status" member is a decimal string, "0" meaning success.
//
// `handle` reads one request and answers it, with no socket in sight: the HTTP layer calls
// it from its workers, and a fuzzer can call it directly.

#include <memory>
#include <string>

#include "GameRequest.h"
#include "GameStore.h"
#include "RateLimiter.h"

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
// Too many attempts from this address or for this name, or too many password checks at once.
inline constexpr const char* kTooMany = "6";
}  // namespace status

struct RouteLimits {
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr std::int64_t kMaxPageRows = 100;
  static constexpr std::int64_t kMaxPage = 100000;
  static constexpr std::int64_t kMaxTestRecords = 100;
};

// Attempts per client address (and per player name for logins): generous for a player,
// far too few for guessing passwords or filling the tables.
struct AbuseLimits {
  RateLimit loginPerAddress{20, 20};
  RateLimit loginPerName{10, 10};
  RateLimit registerPerAddress{10, 2};
  RateLimit nameCheckPerAddress{60, 60};
  RateLimit feedbackPerAddress{10, 2};
};

struct ServiceSettings {
  bool testEndpoints = false;  // fctestguanka and fctestscore fill the rankings with made-up players
  bool rateLimits = true;      // off only for load tests
  AbuseLimits limits;
};

class GameService {
 public:
  GameService(GameStore& store, const ServiceSettings& settings);

  GameResponse handle(const GameRequest& request);
  // The routes that check or make a password hash: the HTTP layer runs them on their own
  // few threads, so a flood of logins cannot take the memory or the workers of the rest.
  static bool checksPassword(const std::string& target);
  // The routes that only read: with an embedded storage they never wait, so the HTTP layer
  // may answer them on its event threads and spare two thread hand-offs.
  static bool onlyReads(const GameRequest& request);
  // What a request gets when it cannot be served now (too many waiting).
  static GameResponse busy();

 private:
  struct Limiters;

  GameResponse route(const GameRequest& request, const RequestTarget& target);
  GameResponse exists(const RequestTarget& target, const std::string& client);
  GameResponse login(const GameRequest& request);
  GameResponse registration(const GameRequest& request);
  GameResponse updateHead(const RequestTarget& target);
  GameResponse uploadStatus(const GameRequest& request);
  GameResponse ranking(const RequestTarget& target);
  GameResponse feedback(const GameRequest& request, const RequestTarget& target);
  GameResponse testRecords(RankingType type, const RequestTarget& target);
  GameResponse health();
  GameResponse openSession(const Player& player);
  // False (with the answer in `refused`) when the key has used up its attempts.
  bool allowed(RateLimiter& limiter, const std::string& key, GameResponse& refused);

  GameStore& store_;
  ServiceSettings settings_;
  std::shared_ptr<Limiters> limiters_;
};

}  // namespace vorlane::server
