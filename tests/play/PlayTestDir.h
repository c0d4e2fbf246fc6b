/*
 * Points the shared file access at a directory of its own while the object lives and puts the
 * previous root back at the end. It must be made while a gtest test is running, because the
 * directory is named after that test and the process id.
 */
#pragma once
// A fresh writable root per test under the build tree, with the game's directories made;
// removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/FileAccess.h"
#include "storage/FcFileUtil.h"

class PlayTestDir {
 public:
  PlayTestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(VORLANE_BINARY_DIR) / "test-data" /
            (std::string("play.") + info->test_suite_name() + "." + info->name() + "." + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    auto& files = vorlane::engine::FileAccess::shared();
    savedRoot_ = files.writableRoot();
    files.setWritableRoot(path_);
    EXPECT_TRUE(vorlane::FcFileUtil::createGameDirectories());
  }
  ~PlayTestDir() {
    vorlane::engine::FileAccess::shared().setWritableRoot(savedRoot_);
    std::error_code ec;
    // Reports a failure through ec; an exception leaving a destructor would end the program.
    std::filesystem::remove_all(path_, ec);
  }

  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path savedRoot_;
};
