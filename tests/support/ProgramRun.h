#pragma once
// What the tests that drive the real programs share: where the programs are, running a shell
// command line and getting its exit status, and reading what a program left in a file.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorlane::testing {

// A program of the build tree (build/vorlane, build/vorlane-cli, build/vorlane-server).
inline std::filesystem::path programPath(const std::string& name) {
  return std::filesystem::path(VORLANE_BINARY_DIR) / name;
}

// Runs a command line through the shell; the exit status, or -1 when it did not exit normally.
inline int runCommand(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The whole file, or an empty text when it cannot be read.
inline std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vorlane::testing
