/*
 * Connects the game's HTTP endpoints to the store. Each handler checks its input, resolves the
 * player by name or token where one is needed, calls the store and answers with a JSON object
 * whose "status" tells the outcome. Refusals by the handlers mostly go out under HTTP 200, so a
 * client has to read that field. Login and registration end in openSession, which makes the token
 * that the later calls present. Failures outside the handlers get the same JSON form from the
 * error and exception handlers installed last.
 */
#include "GameRoutes.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "Credentials.h"
#include "RequestInput.h"
#include "engine/services/Base64.h"

namespace vorlane::server {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr const char* kPrefix = "/myweb/";
constexpr const char* kMoreAppName = "config/freecell/android/moreapp.dat";
// Nothing to advertise: the game then leaves its more-apps entry out of the menu.
constexpr const char* kMoreAppAnswer = R"({"status":"0","appid":"","en":"","zh":"","tr":""})";

// Sets the body but not the HTTP status, which httplib makes 200 unless someone has set another.
void send(httplib::Response& res, const std::string& json) {
  res.set_content(json, "application/json; charset=utf-8");
}

// The code goes in without JSON escaping, so it has to be plain text; the callers here pass status
// constants.
void sendStatus(httplib::Response& res, const char* code) {
  send(res, std::string("{\"status\":\"") + code + "\"}");
}

void key(Writer& writer, const char* name) { writer.Key(name); }
// Passing the length keeps a value with embedded zero characters whole, and the writer does the
// escaping.
void text(Writer& writer, const char* name, const std::string& value) {
  writer.Key(name);
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// What a login or registration answers: the token and the player's server-side state.
void sendSession(httplib::Response& res, const Player& player, const std::string& token) {
  // The JSON types are part of the protocol: score and guanka are numbers, while head is sent as
  // text.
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
  send(res, buffer.GetString());
}

// Hands out a fresh token for the player; false when it could not be stored.
bool openSession(GameStore& store, const Player& player, httplib::Response& res) {
  // The store receives only the digest, so this reply is the one place the token itself appears.
  // On false nothing has been written to the response, and the caller must send the error.
  const std::string token = newToken();
  if (store.addSession(player.id, tokenDigest(token)) != Outcome::ok) return false;
  sendSession(res, player, token);
  return true;
}

// The player a token names; notFound for a malformed, unknown or lapsed token.
Outcome playerForToken(GameStore& store, const std::string& token, Player& player) {
  // Text of the wrong shape is turned away without a database lookup.
  if (!looksLikeToken(token)) return Outcome::notFound;
  return store.findByToken(tokenDigest(token), player);
}

// Meant for outcomes other than ok, which would come out as a server error here.
const char* failure(Outcome outcome) {
  return outcome == Outcome::notFound ? status::kRefused : status::kServerError;
}

// Finding nobody is the good case: kOk means the name is free, kRefused that it is taken.
void handleExists(GameStore& store, const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.get_param_value("username");
  if (!isValidName(name)) return sendStatus(res, status::kBadRequest);
  Player player;
  const Outcome outcome = store.findByName(name, player);
  if (outcome == Outcome::failed) return sendStatus(res, status::kServerError);
  sendStatus(res, outcome == Outcome::ok ? status::kRefused : status::kOk);
}

void handleLogin(GameStore& store, const httplib::Request& req, httplib::Response& res) {
  const auto body = parseObject(req.body);
  if (!body) return sendStatus(res, status::kBadRequest);
  const auto name = stringMember(*body, "name");
  const auto password = stringMember(*body, "pwd");
  if (!name || !password) return sendStatus(res, status::kBadRequest);
  const auto plain = decodePassword(*password);
  // A body that lacks its members is a bad request, but a name or password that fails its checks
  // is answered like an unknown name or a wrong password, with kRefused.
  if (!isValidName(*name) || !plain) return sendStatus(res, status::kRefused);
  Player player;
  const Outcome outcome = store.findByName(*name, player);
  if (outcome != Outcome::ok) return sendStatus(res, failure(outcome));
  if (!verifyPassword(player.passwordHash, *plain)) return sendStatus(res, status::kRefused);
  if (!openSession(store, player, res)) sendStatus(res, status::kServerError);
}

void handleRegister(GameStore& store, const httplib::Request& req, httplib::Response& res) {
  const auto body = parseObject(req.body);
  if (!body) return sendStatus(res, status::kBadRequest);
  const auto name = stringMember(*body, "name");
  const auto password = stringMember(*body, "pwd");
  // The three numbers are optional. An absent one takes its default, -1 for head and 0 for the
  // others, while one that is present but unreadable stays empty and is refused below. Defaults
  // pass through the same range checks as sent values.
  const auto head = body->HasMember("head") ? numberMember(*body, "head") : std::optional<std::int64_t>(-1);
  const auto guanka = body->HasMember("guanka") ? numberMember(*body, "guanka") : std::optional<std::int64_t>(0);
  const auto score = body->HasMember("score") ? numberMember(*body, "score") : std::optional<std::int64_t>(0);
  // Each optional is tested before it is dereferenced, so the order within each pair matters.
  if (!name || !password || !isValidName(*name) || !head || !isValidHead(*head) || !guanka ||
      !isValidGuanka(*guanka) || !score || !isValidScore(*score))
    return sendStatus(res, status::kBadRequest);
  const auto plain = decodePassword(*password);
  if (!plain) return sendStatus(res, status::kBadRequest);

  Player player;
  // Here notFound is the outcome that lets registration go on. Looking first also spares the
  // deliberately slow password hash for a name already taken.
  Outcome outcome = store.findByName(*name, player);
  if (outcome == Outcome::ok) return sendStatus(res, status::kNameTaken);
  if (outcome == Outcome::failed) return sendStatus(res, status::kServerError);
  const auto hash = hashPassword(*plain);
  if (!hash) return sendStatus(res, status::kServerError);
  player = Player{0, *name, *hash, static_cast<int>(*head), *guanka, *score};
  outcome = store.createPlayer(player);
  // Two registrations of one name can both pass the check above; the unique key decides.
  if (outcome == Outcome::conflict) return sendStatus(res, status::kNameTaken);
  // openSession runs only once the player is stored, and sends the reply itself when it succeeds.
  if (outcome != Outcome::ok || !openSession(store, player, res)) sendStatus(res, status::kServerError);
}

void handleUpdateHead(GameStore& store, const httplib::Request& req, httplib::Response& res) {
  Player player;
  const Outcome outcome = playerForToken(store, req.get_param_value("token"), player);
  if (outcome != Outcome::ok) return sendStatus(res, failure(outcome));
  // The token is checked before the head, so a caller without a session gets kRefused even when
  // the head is bad too.
  const auto head = parseDecimal(req.get_param_value("head"));
  if (!head || !isValidHead(*head)) return sendStatus(res, status::kBadRequest);
  sendStatus(res, store.setHead(player.id, static_cast<int>(*head)) == Outcome::ok ? status::kOk
                                                                                   : status::kServerError);
}

void handleUploadStatus(GameStore& store, const httplib::Request& req, httplib::Response& res) {
  const auto body = parseObject(req.body);
  if (!body) return sendStatus(res, status::kBadRequest);
  const auto token = stringMember(*body, "token");
  // A missing token counts as not being logged in, not as a malformed body.
  if (!token) return sendStatus(res, status::kRefused);
  // The keeper sends both numbers as JSON integers, never as text.
  const auto guanka = body->FindMember("guanka");
  const auto score = body->FindMember("score");
  // The comparison with MemberEnd() must come first, because a missing member has no value to
  // read. IsInt64 turns away "5" and 5.0 alike. All this happens before the token lookup, so bad
  // numbers cost no database access.
  if (guanka == body->MemberEnd() || !guanka->value.IsInt64() || !isValidGuanka(guanka->value.GetInt64()) ||
      score == body->MemberEnd() || !score->value.IsInt64() || !isValidScore(score->value.GetInt64()))
    return sendStatus(res, status::kBadRequest);
  Player player;
  const Outcome outcome = playerForToken(store, *token, player);
  if (outcome != Outcome::ok) return sendStatus(res, failure(outcome));
  // The iterators point into body, which therefore has to live until this call.
  const bool stored = store.setStatus(player.id, guanka->value.GetInt64(), score->value.GetInt64()) == Outcome::ok;
  sendStatus(res, stored ? status::kOk : status::kServerError);
}

void writeRow(Writer& writer, const RankedRow& row, RankingType type) {
  writer.StartObject();
  text(writer, "name", row.player.name);
  key(writer, "head");
  writer.Int(row.player.head);
  // "level" carries whichever number the ranking sorts by. In the score ranking, a score of 1500
  // at rank 3 gives "level":"1500" and "rank":"3", both as text.
  text(writer, "level", std::to_string(type == RankingType::score ? row.player.score : row.player.guanka));
  text(writer, "rank", std::to_string(row.rank));
  writer.EndObject();
}

void handleRanking(GameStore& store, const httplib::Request& req, httplib::Response& res) {
  const auto type = parseDecimal(req.get_param_value("type"));
  const auto page = parseDecimal(req.get_param_value("p"));
  const auto rows = parseDecimal(req.get_param_value("n"));
  // Besides bounding the work of one request, this check is what makes the cast to RankingType and
  // the narrowing of the row count below valid.
  if (!type || (*type != 0 && *type != 1) || !page || *page < 0 || *page > RouteLimits::kMaxPage || !rows ||
      *rows < 1 || *rows > RouteLimits::kMaxPageRows)
    return sendStatus(res, status::kBadRequest);
  const RankingType ranking = static_cast<RankingType>(*type);

  std::vector<RankedRow> entries;
  bool hasMore = false;
  // Pages count from 0 and the second argument is the number of rows to skip: p=2 with n=20 starts
  // after 40 rows.
  if (store.rankingPage(ranking, *page * *rows, static_cast<int>(*rows), entries, hasMore) != Outcome::ok)
    return sendStatus(res, status::kServerError);

  // The own entry only for a token that really is a live session; any other token is
  // treated as no token at all.
  RankedRow own;
  bool hasOwn = false;
  if (req.has_param("token")) {
    const Outcome outcome = playerForToken(store, req.get_param_value("token"), own.player);
    // Only a storage failure ends the request here. With notFound, hasOwn stays false and the list
    // goes out without an own entry.
    if (outcome == Outcome::failed) return sendStatus(res, status::kServerError);
    if (outcome == Outcome::ok) {
      if (store.rankOf(ranking, own.player, own.rank) != Outcome::ok) return sendStatus(res, status::kServerError);
      hasOwn = true;
    }
  }

  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  text(writer, "status", status::kOk);
  text(writer, "hasmore", hasMore ? "1" : "0");
  // The "ranking" member is left out altogether when there is no own entry, so clients must not
  // expect it.
  if (hasOwn) {
    key(writer, "ranking");
    writeRow(writer, own, ranking);
  }
  key(writer, "data");
  writer.StartArray();
  for (const RankedRow& row : entries) writeRow(writer, row, ranking);
  writer.EndArray();
  writer.EndObject();
  send(res, buffer.GetString());
}

void handleFeedback(GameStore& store, const httplib::Request& req, httplib::Response& res) {
  const std::string device = req.get_param_value("userid");
  // The device id comes from the query, while the whole body is the feedback text, stored as sent
  // and not parsed as JSON.
  if (!isValidDeviceId(device) || !isValidFeedback(req.body)) return sendStatus(res, status::kBadRequest);
  sendStatus(res, store.addFeedback(device, req.body) == Outcome::ok ? status::kOk : status::kServerError);
}

void handleMoreApp(const httplib::Request& req, httplib::Response& res) {
  // Only the one configuration the game asks for: the name never reaches the file system.
  if (req.get_param_value("name") != kMoreAppName) {
    // The body set on the next line keeps the error handler from replacing this answer.
    res.status = 404;
    return sendStatus(res, status::kNotFound);
  }
  send(res, kMoreAppAnswer);
}

// Fills the rankings with made-up players for trying the pages out; nobody can log into them.
void handleTestRecords(GameStore& store, RankingType type, const httplib::Request& req, httplib::Response& res) {
  const auto count = parseDecimal(req.get_param_value("num"));
  auto reply = [&res](const char* code) {
    // These two endpoints repeat the code under both "status" and "code", unlike sendStatus.
    send(res, std::string("{\"status\":\"") + code + "\",\"code\":\"" + code + "\"}");
  };
  if (!count || *count < 1 || *count > RouteLimits::kMaxTestRecords) return reply(status::kBadRequest);
  for (std::int64_t i = 0; i < *count; ++i) {
    Player player;
    // Twelve hexadecimal digits of a fresh token, 48 random bits, make a clash with an existing
    // name very unlikely. The result is Base64 encoded before it is stored.
    player.name = engine::base64Encode((type == RankingType::stage ? "test-stage-" : "test-score-") +
                                       newToken().substr(0, 12));
    player.passwordHash = unusablePasswordHash();
    player.head = static_cast<int>(randomBelow(InputLimits::kHeadIcons));
    // Only the field of the chosen ranking is filled; the other keeps its default. Scores are
    // multiples of 100 from 0 to 99900.
    if (type == RankingType::stage)
      player.guanka = randomBelow(static_cast<unsigned>(InputLimits::kStages));
    else
      player.score = 100 * static_cast<std::int64_t>(randomBelow(1000));
    // The first failure ends the run, and players created before it remain.
    if (store.createPlayer(player) != Outcome::ok) return reply(status::kServerError);
  }
  reply(status::kOk);
}

std::string path(const char* endpoint) { return std::string(kPrefix) + endpoint; }

}  // namespace

// The handlers keep a plain pointer to the store, so it must outlive the server. httplib runs them
// on a pool of worker threads, so calls into the store can overlap.
void installGameRoutes(httplib::Server& server, GameStore& store) {
  GameStore* db = &store;
  server.set_payload_max_length(RouteLimits::kMaxBodyBytes);
  server.Get(path("fcexist.action"), [db](const auto& req, auto& res) { handleExists(*db, req, res); });
  server.Post(path("fclogin.action"), [db](const auto& req, auto& res) { handleLogin(*db, req, res); });
  server.Post(path("fcregister.action"), [db](const auto& req, auto& res) { handleRegister(*db, req, res); });
  server.Get(path("fcupdatehead.action"), [db](const auto& req, auto& res) { handleUpdateHead(*db, req, res); });
  server.Post(path("fcuploadstatus.action"),
              [db](const auto& req, auto& res) { handleUploadStatus(*db, req, res); });
  server.Get(path("fcgetstatus.action"), [db](const auto& req, auto& res) { handleRanking(*db, req, res); });
  server.Post(path("fcfeedback.action"), [db](const auto& req, auto& res) { handleFeedback(*db, req, res); });
  server.Get(path("upload/get.action"), [](const auto& req, auto& res) { handleMoreApp(req, res); });
  server.Get(path("fctestguanka.action"),
             [db](const auto& req, auto& res) { handleTestRecords(*db, RankingType::stage, req, res); });
  server.Get(path("fctestscore.action"),
             [db](const auto& req, auto& res) { handleTestRecords(*db, RankingType::score, req, res); });

  // Unknown paths, wrong methods and bodies over the limit still answer in the protocol's form.
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // A body already present is a handler's own answer and is left alone.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    // For example, a body over the limit arrives as 413 and becomes kBadRequest, while 500 and
    // above become kServerError.
    sendStatus(res, res.status == 404 ? status::kNotFound
                    : res.status >= 500 ? status::kServerError
                                        : status::kBadRequest);
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    // An exception that leaves a handler ends here, and its text is not passed on to the client.
    res.status = 500;
    sendStatus(res, status::kServerError);
  });
}

}  // namespace vorlane::server
