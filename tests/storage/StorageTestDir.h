#pragma once
// A fresh directory per test under the build tree, removed afterwards; the engine's writable
// root points into it while the test runs.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/FileAccess.h"

class StorageTestDir {
 public:
  StorageTestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(VORLANE_BINARY_DIR) / "test-data" /
            (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    auto& files = vorlane::engine::FileAccess::shared();
    savedWritable_ = files.writableRoot();
    savedResources_ = files.resourceRoot();
    files.setWritableRoot(path_ / "data");
    files.setResourceRoot(path_ / "assets");
  }
  ~StorageTestDir() {
    auto& files = vorlane::engine::FileAccess::shared();
    files.setWritableRoot(savedWritable_);
    files.setResourceRoot(savedResources_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  const std::filesystem::path& path() const { return path_; }
  // With a trailing "/", the way the game's directory functions hand paths around.
  std::string dir() const { return path_.string() + "/"; }

  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path savedWritable_;
  std::filesystem::path savedResources_;
};
