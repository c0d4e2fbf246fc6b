/*
 * Gives a test its own directory and ways to make writing fail. ServicesTestDir owns the directory
 * from construction to destruction, while FileSizeLimit changes a limit of the whole process for
 * the length of a scope. Both undo their changes in the destructor.
 */
#pragma once
// A fresh directory per test under the build tree, removed afterwards.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

class ServicesTestDir {
 public:
  ServicesTestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(VORLANE_BINARY_DIR) / "test-data" /
            (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ServicesTestDir() {
    // A test may have left the directory read-only, and then its entries could not be deleted.
    makeWritable();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  const std::filesystem::path& path() const { return path_; }

  std::string read(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  void write(const std::filesystem::path& file, const std::string& bytes) const {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // Files can still be listed and opened, but not created, renamed or removed. Root ignores these
  // bits, which is what runningAsRoot() lets a test check.
  void makeReadOnly() const {
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  void makeWritable() const {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  }
  static bool runningAsRoot() { return ::geteuid() == 0; }

 private:
  std::filesystem::path path_;
};

// Limits the size of files this process may write, as a stand-in for a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; ignored, the oversized write fails with an error
    // instead.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit drops, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_{};
};
