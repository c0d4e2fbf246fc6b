// The server under abuse: slow and numerous clients, login floods, hash floods, lapsed
// tokens, the test endpoints, the file's mode, internal errors and the request log. Each
// case is an attack or a fault that once hurt, now answered safely.

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RawConnection.h"
#include "ServerProcess.h"
#include "engine/services/Base64.h"

namespace {

using vorlane::engine::base64Encode;
using Clock = std::chrono::steady_clock;

struct Answer {
  int http = 0;
  std::string status = "<none>";
  std::string retryAfter;
  std::string token;
};

class ServerHardeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = freshTestDir(std::string(info->test_suite_name()) + "." + info->name());
  }
  void TearDown() override {
    if (server_) {
      EXPECT_EQ(server_->stop(), 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void startServer(std::vector<std::string> args = {}) {
    server_ = std::make_unique<ServerProcess>((dir_ / "server.sqlite").string(), std::move(args), dir_ / "server.log");
    ASSERT_TRUE(server_->start());
  }

  Answer request(const std::string& method, const std::string& target, const std::string& body = "",
                 const std::string& forwardedFor = "") {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(20);
    httplib::Headers headers;
    if (!forwardedFor.empty()) headers.emplace("X-Forwarded-For", forwardedFor);
    const auto result = method == "GET" ? client.Get(target, headers)
                                        : client.Post(target, headers, body, "application/json; charset=utf-8");
    Answer answer;
    if (!result) return answer;
    answer.http = result->status;
    answer.retryAfter = result->get_header_value("Retry-After");
    rapidjson::Document json;
    json.Parse(result->body.c_str());
    if (json.IsObject() && json.HasMember("status") && json["status"].IsString()) answer.status = json["status"].GetString();
    if (json.IsObject() && json.HasMember("token") && json["token"].IsString()) answer.token = json["token"].GetString();
    return answer;
  }
  static std::string credentials(const std::string& name, const std::string& password) {
    return "{\"name\":\"" + base64Encode(name) + "\", \"pwd\":\"" + base64Encode(password) + "\"}";
  }
  Answer registerPlayer(const std::string& name, const std::string& forwardedFor = "") {
    return request("POST", "/myweb/fcregister.action?t=fcuser", credentials(name, "secret"), forwardedFor);
  }
  Answer upload(const std::string& token, int score) {
    return request("POST", "/myweb/fcuploadstatus.action?t=fcuser",
                   "{\"token\":\"" + token + "\",\"guanka\":1,\"score\":" + std::to_string(score) + "}");
  }
  std::string log() {
    server_->stop();  // the log is complete once the server has stopped
    std::ifstream in(dir_ / "server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(ServerHardeningTest, SlowClientsDoNotStallTheOthers) {
  startServer();
  // Each sends a header byte now and then and never finishes: once four of these took
  // every worker.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server_->port()));
    ASSERT_TRUE(slow.back()->send("GET /myweb/fcgetstatus.action?t=fcuser"));
  }
  for (int round = 0; round < 3; ++round) {
    for (auto& connection : slow) connection->send("&");
    const auto sent = Clock::now();
    EXPECT_EQ(request("GET", "/myweb/fcexist.action?username=" + base64Encode("probe") + "&t=fcuser").status, "0");
    EXPECT_LT(Clock::now() - sent, std::chrono::seconds(5));
  }
}

TEST_F(ServerHardeningTest, IdleKeptAliveConnectionsDoNotHoldTheServer) {
  startServer();
  // Each asks once and then keeps its connection open without a word: once each of these
  // held a worker until its keep-alive ran out.
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 32; ++i) {
    idle.push_back(std::make_unique<RawConnection>(server_->port()));
    ASSERT_TRUE(idle.back()->send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_NE(idle.back()->receive(5000).find("200 OK"), std::string::npos) << i;
  }
  const auto sent = Clock::now();
  EXPECT_EQ(request("GET", "/myweb/fcexist.action?username=" + base64Encode("probe") + "&t=fcuser").status, "0");
  EXPECT_LT(Clock::now() - sent, std::chrono::seconds(5));
}

TEST_F(ServerHardeningTest, ManyClientsAtOnceAreAllAnswered) {
  startServer();
  constexpr int kClients = 128;
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&] {
      if (request("GET", "/health").status == "0") ++answered;
    });
  for (auto& client : clients) client.join();
  EXPECT_EQ(answered.load(), kClients);
}

TEST_F(ServerHardeningTest, ATricklingRequestIsCutOffAtItsDeadline) {
  startServer({"--header-timeout", "1"});
  RawConnection trickle(server_->port());
  ASSERT_TRUE(trickle.send("GET /health HTTP/1.1\r\n"));
  std::string got;
  const auto deadline = Clock::now() + std::chrono::seconds(8);
  // A byte every 300 ms keeps the idle time-out away; the header deadline still ends it.
  while (Clock::now() < deadline && got.empty()) {
    trickle.send("X");
    got = trickle.receive(300);
  }
  EXPECT_EQ(got, "<closed>");
  EXPECT_EQ(request("GET", "/health").status, "0");
}

TEST_F(ServerHardeningTest, KeptAliveConnectionsAnswerWithoutDelay) {
  startServer();
  httplib::Client client("127.0.0.1", server_->port());
  client.set_keep_alive(true);
  ASSERT_TRUE(client.Get("/health"));
  // Without TCP_NODELAY each answer on a reused connection waited for a delayed ACK (~40 ms).
  // The typical answer tells, not the sum: a loaded machine stalls some of them, not most.
  std::vector<Clock::duration> took;
  for (int i = 0; i < 51; ++i) {
    const auto started = Clock::now();
    ASSERT_TRUE(client.Get("/health"));
    took.push_back(Clock::now() - started);
  }
  std::nth_element(took.begin(), took.begin() + 25, took.end());
  EXPECT_LT(took[25], std::chrono::milliseconds(30));
}

TEST_F(ServerHardeningTest, AttemptsBeyondTheLimitsAreRefused) {
  startServer({"--behind-proxy"});
  ASSERT_EQ(registerPlayer("Target", "10.0.0.1").status, "0");
  struct Case {
    const char* what;
    int allowed;  // attempts that pass before the limit answers
    double perMinute;  // how fast the limit earns attempts back
    std::function<Answer(int)> attempt;
  } cases[] = {
      {"logins from one address", 20, 20,
       [&](int i) {
         return request("POST", "/myweb/fclogin.action?t=fcuser", credentials("Nobody" + std::to_string(i), "x"),
                        "10.0.1.1");
       }},
      {"logins for one name from many addresses", 10, 10,
       [&](int i) {
         return request("POST", "/myweb/fclogin.action?t=fcuser", credentials("Target", "guess" + std::to_string(i)),
                        "10.0.2." + std::to_string(i));
       }},
      {"registrations from one address", 10, 2,
       [&](int i) { return registerPlayer("Many" + std::to_string(i), "10.0.3.1"); }},
      {"name checks from one address", 60, 60,
       [&](int) {
         return request("GET", "/myweb/fcexist.action?username=" + base64Encode("x") + "&t=fcuser", "", "10.0.4.1");
       }},
      {"feedback from one address", 10, 2,
       [&](int) { return request("POST", "/myweb/fcfeedback.action?userid=user_1_2&t=fcfeedback", "hi", "10.0.5.1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int passed = 0;
    Answer refused;
    const auto started = Clock::now();
    for (int i = 0; i < c.allowed + 5; ++i) {
      const Answer answer = c.attempt(i);
      if (answer.status == "6") {
        refused = answer;
      } else {
        ++passed;
      }
    }
    // Attempts that hash a password are slow on a loaded machine; what the limit earned back
    // meanwhile may pass too.
    const double minutes = std::chrono::duration<double>(Clock::now() - started).count() / 60;
    EXPECT_GE(passed, c.allowed);
    EXPECT_LE(passed, c.allowed + static_cast<int>(minutes * c.perMinute) + 1);
    EXPECT_EQ(refused.http, 429);
    EXPECT_NE(refused.retryAfter, "");
  }
  // Without the proxy's word, every one of these came from the same loopback address.
  EXPECT_EQ(request("GET", "/health").status, "0");
}

TEST_F(ServerHardeningTest, PasswordHashesBeyondTheCapAreToldToComeBack) {
  startServer({"--hash-threads", "1", "--no-rate-limits"});
  constexpr int kClients = 24;
  std::vector<std::string> statuses(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&, i] { statuses[i] = registerPlayer("Flood" + std::to_string(i)).status; });
  for (auto& client : clients) client.join();
  const auto ok = std::count(statuses.begin(), statuses.end(), "0");
  const auto busy = std::count(statuses.begin(), statuses.end(), "6");
  EXPECT_EQ(ok + busy, kClients);
  // One hash at a time and four waiting: most of a burst is turned away at once.
  EXPECT_GE(busy, 1);
  EXPECT_GE(ok, 1);
}

TEST_F(ServerHardeningTest, TestEndpointsAreOffUnlessAskedFor) {
  startServer();
  for (const char* endpoint : {"fctestguanka", "fctestscore"}) {
    const Answer answer = request("GET", std::string("/myweb/") + endpoint + ".action?num=50&t=fcuser");
    EXPECT_EQ(answer.http, 404) << endpoint;
    EXPECT_EQ(answer.status, "5") << endpoint;
  }
}

TEST_F(ServerHardeningTest, TokensLapseWhenIdleAndWhenOld) {
  // Each registration hashes a password, which takes seconds on a loaded machine: every check
  // below holds however long that takes.
  startServer({"--session-idle", "3", "--session-max-age", "7"});
  const std::string idle = registerPlayer("Idle").token;
  ASSERT_EQ(upload(idle, 10).status, "0");
  const std::string busy = registerPlayer("Busy").token;
  const auto busySince = Clock::now();
  // Used every second, one token stays alive past the idle limit; the other lapses.
  for (int i = 0; i < 4; ++i) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(upload(busy, i).status, "0") << i;
  }
  EXPECT_EQ(upload(idle, 20).status, "1");
  // However often it is used, no token outlives its maximum age.
  for (int i = 0; Clock::now() - busySince < std::chrono::seconds(8); ++i) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    upload(busy, 100 + i);
  }
  EXPECT_EQ(upload(busy, 200).status, "1");
}

TEST_F(ServerHardeningTest, TheDatabaseFileIsTheOwnersOnly) {
  // A file left readable by an older server is tightened too.
  const auto file = dir_ / "server.sqlite";
  std::ofstream(file).close();
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  startServer();
  ASSERT_EQ(registerPlayer("Owner").status, "0");
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat info {};
    if (stat((file.string() + suffix).c_str(), &info) != 0) continue;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
  }
}

TEST_F(ServerHardeningTest, ASecondServerOnOneFileIsRefused) {
  startServer();
  ServerProcess second((dir_ / "server.sqlite").string(), {});
  EXPECT_FALSE(second.start());
  EXPECT_NE(second.stop(), 0);
  EXPECT_EQ(request("GET", "/health").status, "0");
}

TEST_F(ServerHardeningTest, StorageFaultsAnswerAsInternalErrorsAndAreLoggedSo) {
  // A storage that refuses every feedback row, as a full disk would.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "server.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE feedback (id INTEGER PRIMARY KEY, device TEXT NOT NULL, body TEXT NOT NULL, "
                         "created INTEGER NOT NULL);"
                         "CREATE TRIGGER refuse BEFORE INSERT ON feedback BEGIN SELECT RAISE(ABORT, 'full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  startServer();
  const Answer answer = request("POST", "/myweb/fcfeedback.action?userid=user_1_2&t=fcfeedback", "hello");
  EXPECT_EQ(answer.http, 500);
  EXPECT_EQ(answer.status, "4");
  const std::string text = log();
  EXPECT_NE(text.find("POST /myweb/fcfeedback.action 500 4 "), std::string::npos) << text;
  EXPECT_NE(text.find("error=internal"), std::string::npos) << text;
}

TEST_F(ServerHardeningTest, EveryRequestIsLoggedWithoutItsQuery) {
  startServer();
  const std::string token = registerPlayer("Logged").token;
  ASSERT_EQ(token.size(), 64u);
  request("GET", "/myweb/fcgetstatus.action?t=fcuser&type=1&p=0&n=20&token=" + token);
  request("GET", "/myweb/nothing-here");
  const std::string text = log();
  EXPECT_EQ(text.find(token), std::string::npos) << "a token in the log";
  for (const char* line : {"127.0.0.1 POST /myweb/fcregister.action 200 0 ", "127.0.0.1 GET /myweb/fcgetstatus.action 200 0 ",
                           "127.0.0.1 GET /myweb/nothing-here 404 5 "})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // Time first, latency last: "2026-12-24T10:00:00.123Z 127.0.0.1 GET /health 200 0 0.123ms".
  std::istringstream lines(text);
  std::string first;
  while (std::getline(lines, first) && first.rfind("vorlane-server:", 0) == 0) {
  }
  ASSERT_GE(first.size(), 24u);
  EXPECT_EQ(first[10], 'T');
  EXPECT_EQ(first[23], 'Z');
  EXPECT_EQ(first.substr(first.size() - 2), "ms");
}

}  // namespace
