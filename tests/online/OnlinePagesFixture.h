#pragma once
// The online pages on the offscreen target against the real vorlane-server on loopback, with a
// database file and a preference store of the test's own, English texts, and an HTTP client
// whose answers arrive through this engine's main-thread queue. The play page is not needed:
// a plain page sits at the bottom of the stack, as the play page does in the program.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../server/ServerProcess.h"
#include "../widgets/WidgetTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PreferenceStore.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "online/ScoreUtility.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

class OnlinePagesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = freshTestDir(std::string(info->test_suite_name()) + "." + info->name());
    ASSERT_TRUE(store_.open(dir_ / engine::PreferenceStore::kFileName).ok());
    FcUserDefault::useStore(&store_);
    ScoreUtility::releaseInstance();
    LocalizableUtil::getInstance()->updateWithLanguage(2);
    ExtendHttpProtocolAsyn::releaseInstance();
    ExtendHttpProtocolAsyn::getInstance()->setHttpClient(&client_);
    oldHost_ = getGlobalHostName();
    // The pages' cases set up dozens of players from one loopback address; the server's own
    // suite tests its per-address limits.
    server_ = std::make_unique<ServerProcess>((dir_ / "server.sqlite").string(),
                                              std::vector<std::string>{"--enable-test-endpoints", "--no-rate-limits"});
    ASSERT_TRUE(server_->start()) << "the game server did not start";
    setGlobalHostName(server_->baseUrl());
  }
  void TearDown() override {
    screen_.engine.pages().run(engine::Scene::create());
    screen_.engine.step(0.016f);
    ScoreUtility::releaseInstance();
    ExtendHttpProtocolAsyn::releaseInstance();
    setGlobalHostName(oldHost_);
    FcUserDefault::useStore(nullptr);
    server_.reset();
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  engine::Engine& engine() { return screen_.engine; }
  // Pushes a page over the bottom one and lets its slide-in finish.
  template <typename Page>
  Page* show(const engine::Ref<Page>& page) {
    EXPECT_NE(page, nullptr);
    if (!page) return nullptr;
    engine().pages().push(makePageScene(page));
    engine().advance(0.1);
    return page.get();
  }
  // Waits (real time, bounded) until every request of the game has been answered, then runs a
  // frame so that what the answers scheduled happens. A registration or a login hashes a
  // password at 64 MiB, which takes many seconds on a loaded machine.
  bool settle() {
    auto* manager = ExtendHttpProtocolAsyn::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (manager->liveTaskCount() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine().mainThreadQueue().drain();
    }
    engine().step(0.016f);
    return true;
  }
  void tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    screen_.tap(testing::OffscreenFixture::centreOf(*node));
    engine().step(0.016f);
  }
  void type(const std::string& text) { engine().textTyped(text); }
  engine::Node* running() { return engine().runningPage(); }

  // A request straight to the server, as another player's game would send it. The wait for
  // the answer outlasts a registration's password hash on a loaded machine (httplib's own
  // five seconds do not).
  httplib::Result post(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(60);
    return client.Post("/myweb/" + path, body, "application/json");
  }
  httplib::Result get(const std::string& path) {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(60);
    return client.Get("/myweb/" + path);
  }
  // The HTTP status of an answer; 0 when none came.
  static int statusOf(const httplib::Result& res) { return res ? res->status : 0; }
  // The first column of the first row, or "<none>".
  std::string query(const std::string& sql) const {
    std::string out = "<none>";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(server_->database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        const int bytes = sqlite3_column_bytes(stmt, 0);
        out = text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)) : "";
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
  }

  std::filesystem::path dir_;
  engine::PreferenceStore store_;
  testing::OffscreenFixture screen_{720, 1280};
  engine::HttpClient client_{screen_.engine.mainThreadQueue(), 2};
  std::unique_ptr<ServerProcess> server_;
  std::string oldHost_;
};

}  // namespace vorlane
