// Several server processes on one PostgreSQL database serve the same players: no state
// lives in a process. Runs on the scratch PostgreSQL only.

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "TestStorage.h"
#include "engine/services/Base64.h"

namespace {

using vorlane::engine::base64Encode;

struct Answer {
  std::string status = "<none>";
  rapidjson::Document json;
};

// An empty body selects GET and a non-empty one POST. Each call builds its own client and so opens
// a new connection, which the shared port test depends on.
Answer call(int port, const std::string& target, const std::string& body = "") {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(20);
  const auto result = body.empty() ? client.Get(target) : client.Post(target, body, "application/json");
  Answer answer;
  if (!result) return answer;
  answer.json.Parse(result->body.c_str());
  // The object check must come first, since rapidjson's HasMember asserts on any other kind of
  // value, including what a failed parse leaves.
  if (answer.json.IsObject() && answer.json.HasMember("status") && answer.json["status"].IsString())
    answer.status = answer.json["status"].GetString();
  return answer;
}

// The values go into the JSON unescaped; that works because the base64 alphabet has no quotes or
// backslashes.
std::string credentials(const std::string& name, const std::string& password) {
  return "{\"name\":\"" + base64Encode(name) + "\", \"pwd\":\"" + base64Encode(password) + "\"}";
}

class ServerScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = freshTestDir(std::string(info->test_suite_name()) + "." + info->name());
    std::string error;
    storage_ = std::make_unique<TestStorage>(dir_, error);
    ASSERT_EQ(error, "");
    // A fatal failure here skips the test body, but TearDown still runs and finds servers_ empty.
    ASSERT_TRUE(storage_->isPostgres()) << "these tests need the scratch PostgreSQL";
  }
  void TearDown() override {
    // Servers stop before the storage they were pointed at is released. log() may have stopped one
    // already, so stop() has to return 0 on a second call too.
    for (auto& server : servers_) EXPECT_EQ(server->stop(), 0);
    servers_.clear();
    storage_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The returned reference stays valid when later calls grow servers_, because the vector holds
  // pointers and not the processes themselves. The log number is the position in servers_, which
  // is how log() finds the file again.
  ServerProcess& start(const std::string& address, std::vector<std::string> args) {
    const auto log = dir_ / ("server" + std::to_string(servers_.size()) + ".log");
    servers_.push_back(std::make_unique<ServerProcess>(storage_->location(), std::move(args), log));
    EXPECT_TRUE(servers_.back()->start(address));
    return *servers_.back();
  }
  // Stops the process first so that nothing more is written while the file is read. That server
  // can take no further calls in the test.
  std::string log(std::size_t index) {
    servers_[index]->stop();
    std::ifstream in(dir_ / ("server" + std::to_string(index) + ".log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
  std::unique_ptr<TestStorage> storage_;
  std::vector<std::unique_ptr<ServerProcess>> servers_;
};

TEST_F(ServerScalingTest, TwoProcessesServeTheSamePlayers) {
  const int a = start("127.0.0.1:0", {}).port();
  const int b = start("127.0.0.1:0", {}).port();

  ASSERT_EQ(call(a, "/myweb/fcregister.action?t=fcuser",
                 "{\"name\":\"" + base64Encode("Shared") + "\",\"pwd\":\"" + base64Encode("pw") + "\",\"score\":300}")
                .status,
            "0");
  // Here "1" means the name was found: process b sees an account that only process a was asked to
  // create.
  EXPECT_EQ(call(b, "/myweb/fcexist.action?username=" + base64Encode("Shared") + "&t=fcuser").status, "1");
  const Answer login = call(b, "/myweb/fclogin.action?t=fcuser", credentials("Shared", "pw"));
  ASSERT_EQ(login.status, "0");
  const std::string token = login.json["token"].GetString();
  EXPECT_EQ(login.json["score"].GetInt(), 300);
  // A token made by one process is good at the other.
  EXPECT_EQ(call(a, "/myweb/fcuploadstatus.action?t=fcuser", "{\"token\":\"" + token + "\",\"guanka\":7,\"score\":900}")
                .status,
            "0");
  const Answer ranking = call(b, "/myweb/fcgetstatus.action?t=fcuser&type=1&p=0&n=20&token=" + token);
  ASSERT_EQ(ranking.status, "0");
  // The uploaded score of 900 comes back as a string under "level", replacing the 300 given at
  // registration. Shared is the only player so far, hence rank 1.
  EXPECT_EQ(std::string(ranking.json["ranking"]["level"].GetString()), "900");
  EXPECT_EQ(std::string(ranking.json["ranking"]["rank"].GetString()), "1");

  // Racing registrations of one name at both processes still make one account.
  std::vector<std::string> statuses(8);
  std::vector<std::thread> racers;
  for (int i = 0; i < 8; ++i)
    racers.emplace_back([&, i] {
      // Odd i go to a and even i to b, four registrations each, so the race runs both within a
      // process and between the two.
      statuses[i] = call(i % 2 ? a : b, "/myweb/fcregister.action?t=fcuser", credentials("Race", "pw")).status;
    });
  for (auto& racer : racers) racer.join();
  // Only the single success is fixed; which error the seven losers get is left open.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "0"), 1);
  // Two rows: Shared and the one Race account.
  EXPECT_EQ(storage_->query("SELECT COUNT(*) FROM players"), "2");
}

TEST_F(ServerScalingTest, TwoProcessesShareOnePort) {
  // Port 0 lets the system pick; the second server needs the number that was really bound, and
  // both must ask for reuse for the second bind to succeed.
  const int port = start("127.0.0.1:0", {"--reuse-port"}).port();
  ASSERT_GT(port, 0);
  ASSERT_EQ(start("127.0.0.1:" + std::to_string(port), {"--reuse-port"}).port(), port);
  // The kernel spreads new connections over both listeners.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(call(port, "/health").status, "0") << i;
  // With an even spread, the chance that one of the two processes got none of the 64 connections
  // is 2 in 2^64. The logs are read only after the last request because log() stops the process.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NE(log(i).find("GET /health 200 0"), std::string::npos) << "process " << i;
}

}  // namespace
