/*
 * Turns one parsed HTTP request into one JSON answer for the game's account, ranking, feedback and
 * test routes. handle parses the target, route picks a handler by method and path, and the handler
 * checks its rate limit where it has one, validates the input, calls the store and builds the
 * answer with the small JSON helpers. Login and registration end in openSession, which stores a
 * token's digest; later calls find the player again by that digest. Between requests, state lives
 * in the store and the rate limiters.
 */
#include "GameService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <string>

#include "Credentials.h"
#include "RequestInput.h"
#include "engine/services/Base64.h"

namespace vorlane::server {

// One limiter per guarded action, each with its own budget, so logins do not use up the attempts
// for registering or sending feedback. The header gets by with a forward declaration because the
// shared_ptr takes its deleter where the object is made, in this file.
struct GameService::Limiters {
  explicit Limiters(const AbuseLimits& limits)
      : loginPerAddress(limits.loginPerAddress),
        loginPerName(limits.loginPerName),
        registerPerAddress(limits.registerPerAddress),
        nameCheckPerAddress(limits.nameCheckPerAddress),
        feedbackPerAddress(limits.feedbackPerAddress) {}
  RateLimiter loginPerAddress;
  RateLimiter loginPerName;
  RateLimiter registerPerAddress;
  RateLimiter nameCheckPerAddress;
  RateLimiter feedbackPerAddress;
};

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr const char* kPrefix = "/myweb/";
constexpr const char* kMoreAppName = "config/freecell/android/moreapp.dat";
// Nothing to advertise: the game then leaves its more-apps entry out of the menu.
constexpr const char* kMoreAppAnswer = R"({"status":"0","appid":"","en":"","zh":"","tr":""})";

// The code is passed beside the body because protocolStatus repeats the status inside it; callers
// must keep the two equal. The HTTP status defaults to 200, so a refusal such as status 1 still
// goes out as a 200 answer.
GameResponse json(std::string body, const char* code, int http = 200) {
  GameResponse response;
  response.httpStatus = http;
  response.body = std::move(body);
  response.protocolStatus = code;
  return response;
}

GameResponse answer(const char* code, int http = 200) {
  return json(std::string("{\"status\":\"") + code + "\"}", code, http);
}

// The storage failed: the player sees the usual failure, the operator an error line.
GameResponse internalError() {
  GameResponse response = answer(status::kServerError, 500);
  response.internalError = true;
  return response;
}

void key(Writer& writer, const char* name) { writer.Key(name); }
void text(Writer& writer, const char* name, const std::string& value) {
  writer.Key(name);
  // The explicit length keeps a zero byte inside the value; the writer escapes it, so the finished
  // buffer can still be read as a C string.
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// What a login or registration answers: the token and the player's server-side state.
GameResponse session(const Player& player, const std::string& token) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  text(writer, "status", status::kOk);
  text(writer, "token", token);
  text(writer, "name", player.name);
  key(writer, "score");
  writer.Int64(player.score);
  key(writer, "guanka");
  writer.Int64(player.guanka);
  text(writer, "head", std::to_string(player.head));
  writer.EndObject();
  return json(buffer.GetString(), status::kOk);
}

// The player a token names; notFound for a malformed, unknown or lapsed token.
Outcome playerForToken(GameStore& store, const std::string& token, Player& player) {
  // A token of the wrong shape is turned down without a store lookup. The store is asked for the
  // digest, since openSession saves that and not the token itself.
  if (!looksLikeToken(token)) return Outcome::notFound;
  return store.findByToken(tokenDigest(token), player);
}

GameResponse failure(Outcome outcome) {
  return outcome == Outcome::notFound ? answer(status::kRefused) : internalError();
}

// The level member holds whichever value the list is ranked by: a player with guanka 12 and score
// 3400 shows 12 in the stage ranking and 3400 in the score ranking.
void writeRow(Writer& writer, const RankedRow& row, RankingType type) {
  writer.StartObject();
  text(writer, "name", row.player.name);
  key(writer, "head");
  writer.Int(row.player.head);
  text(writer, "level", std::to_string(type == RankingType::score ? row.player.score : row.player.guanka));
  text(writer, "rank", std::to_string(row.rank));
  writer.EndObject();
}

std::string path(const char* endpoint) { return std::string(kPrefix) + endpoint; }

}  // namespace

GameService::GameService(GameStore& store, const ServiceSettings& settings)
    : store_(store), settings_(settings), limiters_(std::make_shared<Limiters>(settings.limits)) {}

GameResponse GameService::busy() {
  GameResponse response = answer(status::kTooMany, 503);
  response.retryAfterSeconds = 1;
  return response;
}

// Compares the raw target up to the query: without a '?' find gives npos, and min turns that into
// the whole length. For /myweb/fclogin.action?a=1 the first 21 characters are compared. A new
// route that hashes passwords must be added here as well as in route.
bool GameService::checksPassword(const std::string& target) {
  const std::string_view path(target.data(), std::min(target.find('?'), target.size()));
  return path == "/myweb/fclogin.action" || path == "/myweb/fcregister.action";
}

// fcupdatehead is a GET too but changes the player, so it must stay out of this list, as must the
// test routes that create players.
bool GameService::onlyReads(const GameRequest& request) {
  if (request.method != "GET") return false;
  const std::string_view path(request.target.data(), std::min(request.target.find('?'), request.target.size()));
  return path == "/health" || path == "/myweb/fcgetstatus.action" || path == "/myweb/fcexist.action" ||
         path == "/myweb/upload/get.action";
}

// With rate limits switched off nothing is counted. Otherwise a refusal becomes a 429 with the
// limiter's waiting time; `refused` stays untouched when the attempt is allowed.
bool GameService::allowed(RateLimiter& limiter, const std::string& key, GameResponse& refused) {
  if (!settings_.rateLimits) return true;
  int retryAfter = 0;
  if (limiter.allow(key, retryAfter)) return true;
  refused = answer(status::kTooMany, 429);
  refused.retryAfterSeconds = retryAfter;
  return false;
}

GameResponse GameService::handle(const GameRequest& request) {
  const RequestTarget target(request.target);
  return route(request, target);
}

// The first match of method and path wins, and a known path with the wrong method falls through to
// the same 404 as an unknown one.
GameResponse GameService::route(const GameRequest& request, const RequestTarget& target) {
  const std::string& at = target.path();
  const bool get = request.method == "GET";
  const bool post = request.method == "POST";
  if (get && at == "/health") return health();
  if (get && at == path("fcexist.action")) return exists(target, request.client);
  if (post && at == path("fclogin.action")) return login(request);
  if (post && at == path("fcregister.action")) return registration(request);
  if (get && at == path("fcupdatehead.action")) return updateHead(target);
  if (post && at == path("fcuploadstatus.action")) return uploadStatus(request);
  if (get && at == path("fcgetstatus.action")) return ranking(target);
  if (post && at == path("fcfeedback.action")) return feedback(request, target);
  if (get && at == path("upload/get.action")) {
    // Only the one configuration the game asks for: the name never reaches the file system.
    if (target.value("name") != kMoreAppName) return answer(status::kNotFound, 404);
    return json(kMoreAppAnswer, status::kOk);
  }
  if (settings_.testEndpoints && get && at == path("fctestguanka.action"))
    return testRecords(RankingType::stage, target);
  if (settings_.testEndpoints && get && at == path("fctestscore.action"))
    return testRecords(RankingType::score, target);
  return answer(status::kNotFound, 404);
}

GameResponse GameService::health() {
  return store_.healthy() ? answer(status::kOk) : internalError();
}

// The digest is stored before the token is handed out, so the player never gets a token that the
// store has not accepted.
GameResponse GameService::openSession(const Player& player) {
  const std::string token = newToken();
  if (store_.addSession(player.id, tokenDigest(token)) != Outcome::ok) return internalError();
  return session(player, token);
}

GameResponse GameService::exists(const RequestTarget& target, const std::string& client) {
  GameResponse refused;
  if (!allowed(limiters_->nameCheckPerAddress, client, refused)) return refused;
  const std::string name = target.value("username");
  if (!isValidName(name)) return answer(status::kBadRequest);
  Player player;
  const Outcome outcome = store_.findByName(name, player);
  if (outcome == Outcome::failed) return internalError();
  // The meaning is turned round here: a player found means the name is taken and answers 1, while
  // notFound means it is free and answers 0.
  return answer(outcome == Outcome::ok ? status::kRefused : status::kOk);
}

GameResponse GameService::login(const GameRequest& request) {
  GameResponse refused;
  if (!allowed(limiters_->loginPerAddress, request.client, refused)) return refused;
  const auto body = parseObject(request.body);
  if (!body) return answer(status::kBadRequest);
  const auto name = stringMember(*body, "name");
  const auto password = stringMember(*body, "pwd");
  if (!name || !password) return answer(status::kBadRequest);
  // Guessing one player's password from many addresses meets this limit instead.
  if (!allowed(limiters_->loginPerName, *name, refused)) return refused;
  const auto plain = decodePassword(*password);
  // A name or password that cannot be valid gets the same refusal as an unknown name or a wrong
  // password, so the answer does not tell which part was wrong.
  if (!isValidName(*name) || !plain) return answer(status::kRefused);
  Player player;
  const Outcome outcome = store_.findByName(*name, player);
  if (outcome != Outcome::ok) return failure(outcome);
  if (!verifyPassword(player.passwordHash, *plain)) return answer(status::kRefused);
  return openSession(player);
}

GameResponse GameService::registration(const GameRequest& request) {
  GameResponse refused;
  if (!allowed(limiters_->registerPerAddress, request.client, refused)) return refused;
  const auto body = parseObject(request.body);
  if (!body) return answer(status::kBadRequest);
  const auto name = stringMember(*body, "name");
  const auto password = stringMember(*body, "pwd");
  // An absent member takes its default, but one that is present and unreadable leaves the optional
  // empty and fails the check below. A body with only name and pwd thus continues with head -1,
  // guanka 0 and score 0.
  const auto head = body->HasMember("head") ? numberMember(*body, "head") : std::optional<std::int64_t>(-1);
  const auto guanka = body->HasMember("guanka") ? numberMember(*body, "guanka") : std::optional<std::int64_t>(0);
  const auto score = body->HasMember("score") ? numberMember(*body, "score") : std::optional<std::int64_t>(0);
  if (!name || !password || !isValidName(*name) || !head || !isValidHead(*head) || !guanka ||
      !isValidGuanka(*guanka) || !score || !isValidScore(*score))
    return answer(status::kBadRequest);
  const auto plain = decodePassword(*password);
  if (!plain) return answer(status::kBadRequest);

  Player player;
  // The lookup comes before hashing so that a name already taken does not cost a password hash.
  Outcome outcome = store_.findByName(*name, player);
  if (outcome == Outcome::ok) return answer(status::kNameTaken);
  if (outcome == Outcome::failed) return internalError();
  const auto hash = hashPassword(*plain);
  if (!hash) return internalError();
  // The id 0 is a placeholder; createPlayer sets the real one, which openSession then needs for
  // the session.
  player = Player{0, *name, *hash, static_cast<int>(*head), *guanka, *score};
  outcome = store_.createPlayer(player);
  // Two registrations of one name can both pass the check above; the unique key decides.
  if (outcome == Outcome::conflict) return answer(status::kNameTaken);
  if (outcome != Outcome::ok) return internalError();
  return openSession(player);
}

GameResponse GameService::updateHead(const RequestTarget& target) {
  Player player;
  // The token is checked before the head value, so a lapsed session answers 1 even when the head
  // is invalid too.
  const Outcome outcome = playerForToken(store_, target.value("token"), player);
  if (outcome != Outcome::ok) return failure(outcome);
  const auto head = parseDecimal(target.value("head"));
  if (!head || !isValidHead(*head)) return answer(status::kBadRequest);
  return store_.setHead(player.id, static_cast<int>(*head)) == Outcome::ok ? answer(status::kOk) : internalError();
}

GameResponse GameService::uploadStatus(const GameRequest& request) {
  const auto body = parseObject(request.body);
  if (!body) return answer(status::kBadRequest);
  const auto token = stringMember(*body, "token");
  if (!token) return answer(status::kRefused);
  // The keeper sends both numbers as JSON integers, never as text.
  const auto guanka = body->FindMember("guanka");
  const auto score = body->FindMember("score");
  // Each test for a missing member must come before the access to its value, since the end
  // iterator cannot be dereferenced. IsInt64 turns down both "12" and 1.5. These checks run before
  // the token lookup, so bad numbers answer 3 even with a lapsed token.
  if (guanka == body->MemberEnd() || !guanka->value.IsInt64() || !isValidGuanka(guanka->value.GetInt64()) ||
      score == body->MemberEnd() || !score->value.IsInt64() || !isValidScore(score->value.GetInt64()))
    return answer(status::kBadRequest);
  Player player;
  const Outcome outcome = playerForToken(store_, *token, player);
  if (outcome != Outcome::ok) return failure(outcome);
  const bool stored = store_.setStatus(player.id, guanka->value.GetInt64(), score->value.GetInt64()) == Outcome::ok;
  return stored ? answer(status::kOk) : internalError();
}

GameResponse GameService::ranking(const RequestTarget& target) {
  const auto type = parseDecimal(target.value("type"));
  const auto page = parseDecimal(target.value("p"));
  const auto rows = parseDecimal(target.value("n"));
  if (!type || (*type != 0 && *type != 1) || !page || *page < 0 || *page > RouteLimits::kMaxPage || !rows ||
      *rows < 1 || *rows > RouteLimits::kMaxPageRows)
    return answer(status::kBadRequest);
  const RankingType kind = static_cast<RankingType>(*type);

  std::vector<RankedRow> entries;
  bool hasMore = false;
  // Pages count from 0: p=2 with n=20 starts at offset 40. At the limits the product is 100000 *
  // 100 = 10000000, far inside 64 bits, and the row count fits an int.
  if (store_.rankingPage(kind, *page * *rows, static_cast<int>(*rows), entries, hasMore) != Outcome::ok)
    return internalError();

  // The own entry only for a token that really is a live session; any other token is
  // treated as no token at all.
  RankedRow own;
  bool hasOwn = false;
  if (target.has("token")) {
    // The lookup fills own.player in place, and rankOf then works from that same record. A storage
    // failure still ends the request, unlike a token that names nobody.
    const Outcome outcome = playerForToken(store_, target.value("token"), own.player);
    if (outcome == Outcome::failed) return internalError();
    if (outcome == Outcome::ok) {
      if (store_.rankOf(kind, own.player, own.rank) != Outcome::ok) return internalError();
      hasOwn = true;
    }
  }

  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  text(writer, "status", status::kOk);
  text(writer, "hasmore", hasMore ? "1" : "0");
  if (hasOwn) {
    key(writer, "ranking");
    writeRow(writer, own, kind);
  }
  key(writer, "data");
  writer.StartArray();
  for (const RankedRow& row : entries) writeRow(writer, row, kind);
  writer.EndArray();
  writer.EndObject();
  return json(buffer.GetString(), status::kOk);
}

GameResponse GameService::feedback(const GameRequest& request, const RequestTarget& target) {
  GameResponse refused;
  if (!allowed(limiters_->feedbackPerAddress, request.client, refused)) return refused;
  const std::string device = target.value("userid");
  if (!isValidDeviceId(device) || !isValidFeedback(request.body)) return answer(status::kBadRequest);
  return store_.addFeedback(device, request.body) == Outcome::ok ? answer(status::kOk) : internalError();
}

// Fills the rankings with made-up players for trying the pages out; nobody can log into them.
GameResponse GameService::testRecords(RankingType type, const RequestTarget& target) {
  const auto count = parseDecimal(target.value("num"));
  auto reply = [](const char* code, int http = 200) {
    return json(std::string("{\"status\":\"") + code + "\",\"code\":\"" + code + "\"}", code, http);
  };
  if (!count || *count < 1 || *count > RouteLimits::kMaxTestRecords) return reply(status::kBadRequest);
  for (std::int64_t i = 0; i < *count; ++i) {
    Player player;
    player.name = engine::base64Encode((type == RankingType::stage ? "test-stage-" : "test-score-") +
                                       newToken().substr(0, 12));
    player.passwordHash = unusablePasswordHash();
    player.head = static_cast<int>(randomBelow(InputLimits::kHeadIcons));
    // Just the ranked value is filled in; the other keeps its default of 0. Scores are multiples
    // of 100, so a draw of 37 gives 3700.
    if (type == RankingType::stage)
      player.guanka = randomBelow(static_cast<unsigned>(InputLimits::kStages));
    else
      player.score = 100 * static_cast<std::int64_t>(randomBelow(1000));
    // The first failure ends the run, and players created in earlier rounds are not removed. A
    // name conflict counts as a failure here as well.
    if (store_.createPlayer(player) != Outcome::ok) {
      GameResponse failed = reply(status::kServerError, 500);
      failed.internalError = true;
      return failed;
    }
  }
  return reply(status::kOk);
}

}  // namespace vorlane::server
