/*
 * Gives a test a randomly named directory that lives as long as its owning object, and helpers
 * that read or write a whole file as raw bytes, without newline translation.
 */
#pragma once
// A fresh directory under the system's temporary directory, removed with the fixture.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace vorlane::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("vorlane-content-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  // Uses the error_code overload because an exception leaving a destructor would end the test
  // program; a failed removal is ignored.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would name the same directory, and whichever object died first would delete it under
  // the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace vorlane::testing
