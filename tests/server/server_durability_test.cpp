// What the server acknowledged is in the storage: after a burst of uploads from many
// clients, after the process is killed outright, and after a SIGTERM in the middle of
// traffic. Each client raises its own player's score by one per upload, so the scores in
// the storage count the acknowledged uploads exactly.

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <signal.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "TestStorage.h"
#include "engine/services/Base64.h"

namespace {

using vorlane::engine::base64Encode;

class ServerDurabilityTest : public ::testing::Test {
 protected:
  static constexpr int kClients = 16;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = freshTestDir(std::string(info->test_suite_name()) + "." + info->name());
    std::string error;
    storage_ = std::make_unique<TestStorage>(dir_, error);
    ASSERT_EQ(error, "");
    server_ = std::make_unique<ServerProcess>(storage_->location(), std::vector<std::string>{"--no-rate-limits"});
    ASSERT_TRUE(server_->start());
    for (int i = 0; i < kClients; ++i) {
      httplib::Client client("127.0.0.1", server_->port());
      client.set_read_timeout(20);
      const auto result = client.Post("/myweb/fcregister.action?t=fcuser",
                                      "{\"name\":\"" + base64Encode("Burst" + std::to_string(i)) + "\",\"pwd\":\"" +
                                          base64Encode("pw") + "\"}",
                                      "application/json");
      ASSERT_TRUE(result);
      rapidjson::Document json;
      json.Parse(result->body.c_str());
      ASSERT_TRUE(json.IsObject() && json.HasMember("token")) << result->body;
      tokens_.push_back(json["token"].GetString());
    }
  }
  void TearDown() override {
    server_.reset();
    storage_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Every client uploads scores 1, 2, 3... for its player until it has `perClient`
  // acknowledged or `stop` is set or the server stops answering. The acknowledged counts.
  std::vector<int> burst(int perClient, const std::atomic<bool>& stop) {
    std::vector<int> acknowledged(kClients, 0);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", server_->port());
        client.set_keep_alive(true);
        client.set_read_timeout(20);
        while (acknowledged[c] < perClient && !stop) {
          const auto result =
              client.Post("/myweb/fcuploadstatus.action?t=fcuser",
                          "{\"token\":\"" + tokens_[c] + "\",\"guanka\":0,\"score\":" +
                              std::to_string(acknowledged[c] + 1) + "}",
                          "application/json");
          if (!result) break;  // the server is gone
          if (result->status == 200 && result->body == "{\"status\":\"0\"}") ++acknowledged[c];
        }
      });
    for (auto& client : clients) client.join();
    return acknowledged;
  }

  void expectStored(const std::vector<int>& acknowledged) {
    for (int c = 0; c < kClients; ++c)
      EXPECT_EQ(storage_->query("SELECT score FROM players WHERE name = '" + base64Encode("Burst" + std::to_string(c)) +
                                "'"),
                std::to_string(acknowledged[c]))
          << "client " << c;
  }

  std::filesystem::path dir_;
  std::unique_ptr<TestStorage> storage_;
  std::unique_ptr<ServerProcess> server_;
  std::vector<std::string> tokens_;
};

TEST_F(ServerDurabilityTest, EveryAcknowledgedUploadOutlivesAKill) {
  std::atomic<bool> stop{false};
  const auto acknowledged = burst(40, stop);
  int total = 0;
  for (int count : acknowledged) total += count;
  EXPECT_EQ(total, 40 * kClients);
  // No clean stop: what was acknowledged must already be on disk.
  server_->kill9();
  expectStored(acknowledged);
}

TEST_F(ServerDurabilityTest, SigtermInTheMiddleOfTrafficLosesNothingAcknowledged) {
  std::atomic<bool> stop{false};
  std::vector<int> acknowledged;
  std::thread traffic([&] { acknowledged = burst(1 << 30, stop); });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(server_->stop(SIGTERM), 0);
  stop = true;
  traffic.join();
  int total = 0;
  for (int count : acknowledged) total += count;
  EXPECT_GT(total, 0);
  expectStored(acknowledged);
}

}  // namespace
