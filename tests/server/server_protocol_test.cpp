// The server's answers to the requests the game sends, and to requests it would never send.

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "TestStorage.h"
#include "engine/services/Base64.h"

namespace {

using vorlane::engine::base64Encode;

// RFC 3986 unreserved bytes stay, everything else is escaped: what the game does to a query value.
std::string escapeValue(const std::string& text) {
  std::string out;
  // The bytes are taken as unsigned because isalnum is undefined for negative values, and a
  // sign-extended byte would print as more than two hex digits.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Four bytes hold the percent sign, two digits and the terminator; '=' (0x3D), for instance,
      // becomes "%3D".
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// Holds one reply in a form that can be checked even when the request failed: http stays 0 and
// json stays null if nothing came back. The accessors test the type before reading, since
// RapidJSON asserts on a missing member or a wrong type.
struct Answer {
  int http = 0;
  rapidjson::Document json;
  std::string status() const {
    return json.IsObject() && json.HasMember("status") && json["status"].IsString() ? json["status"].GetString()
                                                                                    : "<none>";
  }
  std::string text(const char* name) const {
    return json.IsObject() && json.HasMember(name) && json[name].IsString() ? json[name].GetString() : "<none>";
  }
};

// Gives each test its own directory, storage and server process. Requests travel over client_ and
// come back through read(), while query() looks into the storage behind the server's back, so a
// test can compare what was answered with what was kept.
class ServerProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory carries the suite and test name, as in
    // "ServerProtocolTest.FeedbackIsStoredAsTyped", which keeps tests from sharing stored players.
    dir_ = freshTestDir(std::string(info->test_suite_name()) + "." + info->name());
    std::string error;
    storage_ = std::make_unique<TestStorage>(dir_, error);
    // A fatal failure here skips the test body, but GoogleTest still calls TearDown, which is why
    // TearDown must cope with a server_ that was never created.
    ASSERT_EQ(error, "");
    server_ = std::make_unique<ServerProcess>(storage_->location());
    ASSERT_TRUE(server_->start());
    client_ = connect();
  }
  // A registration or a login hashes a password at 64 MiB: on a loaded machine that takes
  // longer than httplib's five seconds.
  std::unique_ptr<httplib::Client> connect() const {
    // The port is read from the current server_, so both callers start the server first. A
    // restarted server needs a new client.
    auto client = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client->set_connection_timeout(5);
    client->set_read_timeout(20);
    return client;
  }
  // Goes from user to used: the connection closes first, then the server exits, then the storage
  // is released, and only then is the directory deleted. A nonzero exit code fails the test even
  // when all its requests passed.
  void TearDown() override {
    client_.reset();
    if (server_) {
      EXPECT_EQ(server_->stop(), 0);
    }
    server_.reset();
    storage_.reset();
    std::error_code ec;
    // The error_code overload keeps a failed deletion from throwing out of the teardown.
    std::filesystem::remove_all(dir_, ec);
  }

  static Answer read(const httplib::Result& result) {
    Answer answer;
    if (!result) return answer;
    answer.http = result->status;
    answer.json.Parse(result->body.c_str());
    return answer;
  }
  Answer get(const std::string& endpoint) { return read(client_->Get("/myweb/" + endpoint)); }
  Answer post(const std::string& endpoint, const std::string& body) {
    return read(client_->Post("/myweb/" + endpoint, body, "application/json; charset=utf-8"));
  }

  // The values are joined into the JSON without escaping. That works because Base64 has no quotes,
  // backslashes or control characters, so a password such as x"y cannot break the body.
  static std::string credentials(const std::string& name, const std::string& password) {
    return "{\"name\":\"" + base64Encode(name) + "\", \"pwd\":\"" + base64Encode(password) + "\"}";
  }
  // The head icon is sent as a JSON string, while guanka and score are sent as numbers. The
  // default head of -1 is a value the server is expected to accept, whereas 99 is refused.
  Answer registerPlayer(const std::string& name, const std::string& password, int head = -1, int guanka = 0,
                        int score = 0) {
    return post("fcregister.action?t=fcuser", "{\"name\":\"" + base64Encode(name) + "\",\"pwd\":\"" +
                                                  base64Encode(password) + "\",\"head\":\"" + std::to_string(head) +
                                                  "\",\"guanka\":" + std::to_string(guanka) +
                                                  ",\"score\":" + std::to_string(score) + "}");
  }
  // The name is encoded twice, first as Base64 and then for the URL, because the '+', '/' and '='
  // of Base64 have meanings of their own in a query.
  Answer exists(const std::string& name) {
    return get("fcexist.action?username=" + escapeValue(base64Encode(name)) + "&t=fcuser");
  }
  // Type 1 ranks by score and type 0 by guanka. An empty token leaves the parameter out
  // altogether, and the token is not escaped, so it must be free of characters special to a URL.
  Answer ranking(int type, int page, const std::string& token = "", int rows = 20) {
    return get("fcgetstatus.action?t=fcuser&type=" + std::to_string(type) + "&p=" + std::to_string(page) +
               "&n=" + std::to_string(rows) + (token.empty() ? "" : "&token=" + token));
  }

  // One column of one row of the server's own storage, read directly.
  std::string query(const std::string& sql) { return storage_->query(sql); }

  // Members are destroyed in reverse order of declaration, so client_ goes before server_ and
  // server_ before storage_, the same order as in TearDown. Keep it when adding members.
  std::filesystem::path dir_;
  std::unique_ptr<TestStorage> storage_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerProtocolTest, RegisterThenNameIsTakenAndLoginChecksThePassword) {
  EXPECT_EQ(exists("Ada Lovelace").status(), "0");

  const Answer reg = registerPlayer("Ada Lovelace", "pässwörd", 4, 12, 1600);
  ASSERT_EQ(reg.http, 200);
  ASSERT_EQ(reg.status(), "0");
  EXPECT_EQ(reg.text("name"), base64Encode("Ada Lovelace"));
  EXPECT_EQ(reg.text("head"), "4");
  EXPECT_EQ(reg.json["score"].GetInt(), 1600);
  EXPECT_EQ(reg.json["guanka"].GetInt(), 12);
  EXPECT_EQ(reg.text("token").size(), 64u);

  EXPECT_EQ(exists("Ada Lovelace").status(), "1");
  // The second attempt uses another password, so status "2" depends on the name alone.
  EXPECT_EQ(registerPlayer("Ada Lovelace", "other").status(), "2");

  const Answer login = post("fclogin.action?t=fcuser", credentials("Ada Lovelace", "pässwörd"));
  ASSERT_EQ(login.status(), "0");
  EXPECT_EQ(login.json["score"].GetInt(), 1600);
  // Logging in issues a new token rather than handing out the one from registration.
  EXPECT_NE(login.text("token"), reg.text("token"));
  // A wrong password and an unknown name get the same status "1".
  EXPECT_EQ(post("fclogin.action?t=fcuser", credentials("Ada Lovelace", "wrong")).status(), "1");
  EXPECT_EQ(post("fclogin.action?t=fcuser", credentials("Nobody", "pässwörd")).status(), "1");

  // Neither the password nor the tokens are in the file as given.
  const std::string hash = query("SELECT password_hash FROM players");
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // test.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  EXPECT_EQ(query("SELECT COUNT(*) FROM sessions WHERE " + storage_->hexOf("digest") + " = upper('" + reg.text("token") + "')"), "0");
  // One session comes from the registration and one from the successful login; the refused
  // registration and the two failed logins add none.
  EXPECT_EQ(query("SELECT COUNT(*) FROM sessions"), "2");
}

TEST_F(ServerProtocolTest, HeadIconChangesOnlyWithALiveToken) {
  const std::string token = registerPlayer("Grace", "hopper").text("token");
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(get("fcupdatehead.action?head=7&token=" + token + "&t=fcuser").status(), "0");
  EXPECT_EQ(query("SELECT head FROM players"), "7");

  // Changing just the first character keeps the length and the look of a real token, so the
  // refusal must come from looking the token up and not from its format. The choice between 'a'
  // and 'b' guarantees that it differs.
  std::string forged = token;
  forged[0] = forged[0] == 'a' ? 'b' : 'a';
  // The first four rows have a bad or missing token and expect "1"; the last two have a live token
  // but an unusable head and expect "3".
  struct Case {
    std::string query;
    const char* status;
  } cases[] = {
      {"head=3&token=" + forged, "1"},
      {"head=3&token=", "1"},
      {"head=3&token=' OR 1=1 --", "1"},
      {"head=3", "1"},
      {"head=12&token=" + token, "3"},
      {"head=x&token=" + token, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(get("fcupdatehead.action?" + c.query + "&t=fcuser").status(), c.status);
  }
  // The head set by the one good request is still there, so none of the six refused ones was
  // applied.
  EXPECT_EQ(query("SELECT head FROM players"), "7");
}

TEST_F(ServerProtocolTest, StatusUploadMovesThePlayerInTheRankings) {
  const std::string token = registerPlayer("Linus", "pw", 2, 5, 100).text("token");
  registerPlayer("Margaret", "pw", 3, 9, 900);
  Answer before = ranking(1, 0, token);
  ASSERT_EQ(before.status(), "0");
  // Linus has 100 points against Margaret's 900, hence rank 2. Wrapping one side in std::string
  // compares the text; two char pointers would be compared by address.
  EXPECT_EQ(before.json["ranking"]["rank"].GetString(), std::string("2"));

  EXPECT_EQ(post("fcuploadstatus.action?t=fcuser",
                 "{\"token\":\"" + token + "\",\"guanka\":40,\"score\":2000}").status(), "0");
  const Answer score = ranking(1, 0, token);
  EXPECT_EQ(score.json["ranking"]["rank"].GetString(), std::string("1"));
  // The level field holds whatever the ranking sorts by: the score 2000 here, the stage 40 for
  // type 0 below. Rank and level arrive as strings, head as a number.
  EXPECT_EQ(score.json["ranking"]["level"].GetString(), std::string("2000"));
  EXPECT_EQ(score.json["ranking"]["head"].GetInt(), 2);
  ASSERT_EQ(score.json["data"].Size(), 2u);
  EXPECT_EQ(score.json["data"][0]["name"].GetString(), base64Encode("Linus"));
  const Answer stage = ranking(0, 0, token);
  EXPECT_EQ(stage.json["ranking"]["level"].GetString(), std::string("40"));

  // A rejected upload changes nothing.
  std::string forged(64, 'f');
  EXPECT_EQ(post("fcuploadstatus.action?t=fcuser", "{\"token\":\"" + forged + "\",\"guanka\":1,\"score\":1}")
                .status(), "1");
  // The token is live in this upload and the next, so "3" stems from the values: a negative stage,
  // then a score sent as a string.
  EXPECT_EQ(post("fcuploadstatus.action?t=fcuser", "{\"token\":\"" + token + "\",\"guanka\":-1,\"score\":1}")
                .status(), "3");
  EXPECT_EQ(post("fcuploadstatus.action?t=fcuser", "{\"token\":\"" + token + "\",\"guanka\":1,\"score\":\"1\"}")
                .status(), "3");
  // Head 2 picks out Linus, since Margaret registered with 3. The values are still those of the
  // accepted upload.
  EXPECT_EQ(query("SELECT score || '/' || guanka FROM players WHERE head = 2"), "2000/40");
  // Any token other than a live one just leaves the own entry out.
  const Answer anonymous = ranking(1, 0, forged);
  EXPECT_EQ(anonymous.status(), "0");
  EXPECT_FALSE(anonymous.json.HasMember("ranking"));
}

TEST_F(ServerProtocolTest, RankingPagesFollowOnWithoutGapsOrRepeats) {
  // At 20 rows a page, 45 players make pages of 20, 20 and 5, with hasmore "1", "1" and "0".
  ASSERT_EQ(get("fctestscore.action?num=45&t=fcuser").text("code"), "0");
  std::vector<std::string> names;
  long previousLevel = 1L << 40;
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    const Answer answer = ranking(1, page);
    ASSERT_EQ(answer.status(), "0");
    EXPECT_EQ(answer.text("hasmore"), page < 2 ? "1" : "0");
    const auto& rows = answer.json["data"];
    ASSERT_EQ(rows.Size(), page < 2 ? 20u : 5u);
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
      // Ranks run on across pages: row index 3 of page 1 must have rank 1 * 20 + 3 + 1 = 24.
      EXPECT_EQ(std::stoi(rows[i]["rank"].GetString()), page * 20 + static_cast<int>(i) + 1);
      const long level = std::stol(rows[i]["level"].GetString());
      // Equal levels are allowed next to each other, so the order may only never rise;
      // previousLevel is kept across pages to check the seams as well.
      EXPECT_LE(level, previousLevel);
      previousLevel = level;
      names.push_back(rows[i]["name"].GetString());
    }
  }
  // Sorting brings equal names together, and std::unique returns the end only if it found no
  // neighbours to drop.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  // A page past the last one is answered with an empty list.
  const Answer beyond = ranking(1, 3);
  EXPECT_EQ(beyond.json["data"].Size(), 0u);
  EXPECT_EQ(beyond.text("hasmore"), "0");
}

TEST_F(ServerProtocolTest, DeepPagesFollowOnWithoutGapsOrRepeatsToo) {
  // Enough players that the deep pages start from where the storage places them rather than
  // from the top; the stage ones all share score 0, the score ones stage 0.
  for (int i = 0; i < 8; ++i) ASSERT_EQ(get("fctestscore.action?num=100&t=fcuser").text("code"), "0");
  // The calls are repeated because one call may add at most 100 players. Eight and five of them
  // give 800 + 500 = 1300.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(get("fctestguanka.action?num=100&t=fcuser").text("code"), "0");
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    std::vector<std::string> names;
    long previous = 1L << 40;
    // At 100 rows a page, pages 0 to 12 are full, page 12 is the first without more to follow, and
    // page 13 is empty.
    for (int page = 0; page < 14; ++page) {
      const Answer answer = ranking(type, page, "", 100);
      ASSERT_EQ(answer.status(), "0");
      EXPECT_EQ(answer.text("hasmore"), page < 12 ? "1" : "0") << page;
      for (const auto& row : answer.json["data"].GetArray()) {
        // Before the push, names.size() is the number of rows seen so far, so the first row of
        // page 5 must have rank 501.
        EXPECT_EQ(std::stol(row["rank"].GetString()), static_cast<long>(names.size()) + 1);
        const long level = std::stol(row["level"].GetString());
        EXPECT_LE(level, previous);
        previous = level;
        names.push_back(row["name"].GetString());
      }
    }
    // The total catches rows that are missing at the end, which the running rank check cannot
    // notice.
    EXPECT_EQ(names.size(), 1300u);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  }
}

TEST_F(ServerProtocolTest, TheOwnRankAgreesWithThePagesAcrossTheWholeScale) {
  // Made-up players: the stage ones all at score 0, the score ones all at stage 0, so there
  // are long runs of equal values as well as spread ones.
  ASSERT_EQ(get("fctestscore.action?num=100&t=fcuser").text("code"), "0");
  ASSERT_EQ(get("fctestguanka.action?num=100&t=fcuser").text("code"), "0");
  const std::string token = registerPlayer("Climber", "pw").text("token");
  ASSERT_EQ(token.size(), 64u);
  const std::string me = base64Encode("Climber");
  // The pairs put the climber inside the runs of ties, between spread values and at the extremes.
  // 14999 is the last stage below the refused 15000, and 2147483647 is the largest signed 32-bit
  // value.
  struct Case {
    long long guanka, score;
  } cases[] = {{0, 0}, {5, 1500}, {14999, 99900}, {20, 2000000}, {3, 2147483647}, {0, 50}, {7000, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.guanka) + "/" + std::to_string(c.score));
    ASSERT_EQ(post("fcuploadstatus.action?t=fcuser", "{\"token\":\"" + token + "\",\"guanka\":" +
                                                      std::to_string(c.guanka) + ",\"score\":" + std::to_string(c.score) + "}")
                  .status(),
              "0");
    for (int type : {0, 1}) {
      // The two start values differ, so a climber who appears on no page fails the comparison.
      std::string placeInPages = "<absent>", ownRank;
      // The 200 made-up players and the climber fill pages of 100, 100 and 1, so three pages cover
      // everyone.
      for (int page = 0; page < 3; ++page) {
        const Answer answer = get("fcgetstatus.action?t=fcuser&type=" + std::to_string(type) + "&p=" +
                                  std::to_string(page) + "&n=100&token=" + token);
        ASSERT_EQ(answer.status(), "0");
        if (page == 0) ownRank = answer.json["ranking"]["rank"].GetString();
        for (const auto& row : answer.json["data"].GetArray())
          if (row["name"].GetString() == me) placeInPages = row["rank"].GetString();
      }
      // Ties make this strict: with 0/0 the climber shares score 0 with 100 stage players, so the
      // own rank has to break ties exactly as the page order does.
      EXPECT_EQ(ownRank, placeInPages) << "type " << type;
    }
  }
}

TEST_F(ServerProtocolTest, FeedbackIsStoredAsTyped) {
  // The line break, the multi-byte characters, both kinds of quotes and the SQL would each show up
  // as a difference if the text were trimmed, re-encoded or pasted into a statement.
  const std::string text = "Die Karten sind zu klein.\n卡片太小了 \"quoted\" 'x'); DROP TABLE players; --";
  EXPECT_EQ(read(client_->Post("/myweb/fcfeedback.action?userid=user_1766400000_42&t=fcfeedback", text,
                               "application/json; charset=utf-8")).status(), "0");
  EXPECT_EQ(query("SELECT body FROM feedback"), text);
  EXPECT_EQ(query("SELECT device FROM feedback"), "user_1766400000_42");

  // Four refusals follow: an empty text, no userid, 9000 bytes, and bytes that are not valid
  // UTF-8. The count afterwards shows that only the first message was kept.
  EXPECT_EQ(post("fcfeedback.action?userid=user_1_2&t=fcfeedback", "").status(), "3");
  EXPECT_EQ(post("fcfeedback.action?t=fcfeedback", "no device").status(), "3");
  EXPECT_EQ(post("fcfeedback.action?userid=user_1_2&t=fcfeedback", std::string(9000, 'x')).status(), "3");
  EXPECT_EQ(post("fcfeedback.action?userid=user_1_2&t=fcfeedback", "\xff\xfe broken").status(), "3");
  EXPECT_EQ(query("SELECT COUNT(*) FROM feedback"), "1");
}

TEST_F(ServerProtocolTest, MoreAppsAnswersTheOneConfigurationItKnows) {
  const Answer answer = get("upload/get.action?name=config/freecell/android/moreapp.dat");
  ASSERT_EQ(answer.http, 200);
  EXPECT_EQ(answer.text("appid"), "");
  for (const char* name : {"en", "zh", "tr"}) EXPECT_TRUE(answer.json.HasMember(name)) << name;
  // A name other than the known one is answered as not found, with the same status "5" as an
  // unknown endpoint.
  const Answer other = get("upload/get.action?name=../../etc/passwd");
  EXPECT_EQ(other.http, 404);
  EXPECT_EQ(other.status(), "5");
}

TEST_F(ServerProtocolTest, TestUploadsAreBounded) {
  EXPECT_EQ(get("fctestguanka.action?num=3&t=fcuser").text("code"), "0");
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "3");
  // 0 and 101 lie just outside the accepted range, as other tests add 100 at once. The row count
  // after the loop confirms that no refused call added players.
  for (const char* num : {"0", "-4", "101", "abc", ""}) {
    SCOPED_TRACE(num);
    EXPECT_NE(get(std::string("fctestscore.action?num=") + num + "&t=fcuser").text("code"), "0");
  }
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "3");
  // Nobody can log into a made-up player.
  const std::string name = query("SELECT name FROM players");
  EXPECT_EQ(post("fclogin.action?t=fcuser", "{\"name\":\"" + name + "\", \"pwd\":\"IQ==\"}").status(), "1");
}

TEST_F(ServerProtocolTest, HostileRequestsGetAnErrorAndChangeNothing) {
  // The hostile name is a legitimate one here: it must register, be found and log in like any
  // other, which works only if it is handled as data throughout.
  ASSERT_EQ(registerPlayer("Robert'); DROP TABLE players;--", "x\"y").status(), "0");
  EXPECT_EQ(exists("Robert'); DROP TABLE players;--").status(), "1");
  EXPECT_EQ(post("fclogin.action?t=fcuser", credentials("Robert'); DROP TABLE players;--", "x\"y")).status(), "0");
  EXPECT_EQ(post("fclogin.action?t=fcuser", credentials("' OR '1'='1", "' OR '1'='1")).status(), "1");

  // Malformed input expects "3", a missing token "1" and an unknown endpoint "5". The page number
  // of twenty nines exceeds even an unsigned 64-bit integer, so it must be refused and not wrap
  // round to some valid page.
  struct Case {
    const char* what;
    std::string endpoint;
    std::string body;  // empty: GET
    const char* status;
  } cases[] = {
      {"non-JSON login", "fclogin.action?t=fcuser", "name=a&pwd=b", "3"},
      {"JSON array login", "fclogin.action?t=fcuser", "[1,2]", "3"},
      {"login without password", "fclogin.action?t=fcuser", "{\"name\":\"YQ==\"}", "3"},
      {"name not Base64", "fcregister.action?t=fcuser", "{\"name\":\"a b\",\"pwd\":\"YQ==\"}", "3"},
      {"name too long", "fcregister.action?t=fcuser",
       "{\"name\":\"" + base64Encode(std::string(65, 'n')) + "\",\"pwd\":\"YQ==\"}", "3"},
      {"name of spaces", "fcregister.action?t=fcuser", "{\"name\":\"" + base64Encode("   ") + "\",\"pwd\":\"YQ==\"}",
       "3"},
      {"head out of range", "fcregister.action?t=fcuser", "{\"name\":\"YQ==\",\"pwd\":\"YQ==\",\"head\":\"99\"}", "3"},
      {"negative score", "fcregister.action?t=fcuser", "{\"name\":\"YQ==\",\"pwd\":\"YQ==\",\"score\":-5}", "3"},
      {"stage beyond the ladder", "fcregister.action?t=fcuser", "{\"name\":\"YQ==\",\"pwd\":\"YQ==\",\"guanka\":15000}",
       "3"},
      {"upload not JSON", "fcuploadstatus.action?t=fcuser", "{token", "3"},
      {"upload without token", "fcuploadstatus.action?t=fcuser", "{\"guanka\":1,\"score\":1}", "1"},
      {"exists with SQL", "fcexist.action?username=%27%20OR%201%3D1&t=fcuser", "", "3"},
      {"ranking type", "fcgetstatus.action?t=fcuser&type=2&p=0&n=20", "", "3"},
      {"ranking page", "fcgetstatus.action?t=fcuser&type=1&p=-1&n=20", "", "3"},
      {"ranking size", "fcgetstatus.action?t=fcuser&type=1&p=0&n=100000", "", "3"},
      {"ranking huge page", "fcgetstatus.action?t=fcuser&type=1&p=99999999999999999999&n=20", "", "3"},
      {"unknown endpoint", "fcdelete.action", "", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty body selects GET, so a POST with an empty body cannot be expressed in this table.
    const Answer answer = c.body.empty() ? get(c.endpoint) : post(c.endpoint, c.body);
    EXPECT_EQ(answer.status(), c.status);
  }
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "1");
  // Both sessions stem from the registration and the good login at the top.
  EXPECT_EQ(query("SELECT COUNT(*) FROM sessions"), "2");
}

TEST_F(ServerProtocolTest, OversizedBodyIsRefusedAndTheServerCarriesOn) {
  // 102400 characters is a multiple of four and thus well-formed Base64, which leaves the size as
  // the reason for the refusal.
  const Answer big = post("fcregister.action?t=fcuser",
                          "{\"name\":\"YQ==\",\"pwd\":\"" + std::string(100 * 1024, 'A') + "\"}");
  EXPECT_EQ(big.http, 413);
  EXPECT_EQ(big.status(), "3");
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "0");
  // A normal request through the same client must still be answered after the 413.
  EXPECT_EQ(exists("after").status(), "0");
}

TEST_F(ServerProtocolTest, RacingRegistrationsOfOneNameMakeOneAccount) {
  constexpr int kClients = 4;
  // The vector has its full size before the threads start, and each thread writes only its own
  // element, so no lock is needed.
  std::vector<std::string> statuses(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    // The index is captured by value because the loop changes it while the threads run.
    clients.emplace_back([&, i] {
      // A client per thread lets the requests overlap instead of sharing client_.
      httplib::Client client("127.0.0.1", server_->port());
      client.set_read_timeout(20);
      const std::string body = "{\"name\":\"" + base64Encode("Same") + "\",\"pwd\":\"" +
                               base64Encode("pw" + std::to_string(i)) + "\"}";
      statuses[i] = read(client.Post("/myweb/fcregister.action?t=fcuser", body, "application/json")).status();
    });
  }
  // The statuses may be read only once all threads have finished.
  for (auto& client : clients) client.join();
  // Which client wins is left open. The other three must get "2", the answer for a name already
  // taken, and not some storage error.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "0"), 1);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "2"), kClients - 1);
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "1");
}

TEST_F(ServerProtocolTest, AccountsOutliveARestart) {
  ASSERT_EQ(registerPlayer("Edsger", "goto", 1, 2, 300).status(), "0");
  // The old server must have exited before the new one opens the same storage, which stays in
  // place throughout. The client is replaced too, since it was made for the old server's port.
  client_.reset();
  ASSERT_EQ(server_->stop(), 0);
  server_ = std::make_unique<ServerProcess>(storage_->location());
  ASSERT_TRUE(server_->start());
  client_ = connect();
  const Answer login = post("fclogin.action?t=fcuser", credentials("Edsger", "goto"));
  EXPECT_EQ(login.status(), "0");
  // The score comes from the registration before the restart, so the player's data survived along
  // with the password.
  EXPECT_EQ(login.json["score"].GetInt(), 300);
}

}  // namespace
