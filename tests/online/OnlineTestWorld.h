#pragma once
// What the online tests share: a real server on loopback, the main-thread queue the frame
// loop would drain, an HTTP client on it, the task manager wired to that client, and a
// preference store in a fresh directory.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "../services/LoopbackServer.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PreferenceStore.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "storage/FcUserDefault.h"

class OnlineTestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(VORLANE_BINARY_DIR) / "test-data" /
           (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    reopenStore();
    vorlane::ExtendHttpProtocolAsyn::releaseInstance();
    vorlane::ExtendHttpProtocolAsyn::getInstance()->setHttpClient(&client_);
  }
  void TearDown() override {
    vorlane::ExtendHttpProtocolAsyn::releaseInstance();
    vorlane::FcUserDefault::useStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The store as the next run of the game finds it.
  void reopenStore() {
    store_ = std::make_unique<vorlane::engine::PreferenceStore>();
    ASSERT_TRUE(store_->open(dir_ / vorlane::engine::PreferenceStore::kFileName));
    vorlane::FcUserDefault::useStore(store_.get());
  }

  void startServer() {
    server_.start();
    vorlane::setGlobalHostName(server_.url("/myweb/"));
  }

  bool drain(const std::function<bool()>& done) { return drainUntil(queue_, done); }
  // Lets every answer already on its way arrive, for checks that something did NOT happen.
  void settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < until) {
      queue_.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::filesystem::path dir_;
  std::unique_ptr<vorlane::engine::PreferenceStore> store_;
  LoopbackServer server_;
  vorlane::engine::MainThreadQueue queue_;
  vorlane::engine::HttpClient client_{queue_, 2};
};
