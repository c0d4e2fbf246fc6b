#pragma once
// What the tests of the real game program share: a folder of the test case's own, removed when
// the case passes, and running the game in it, offscreen with a script or with any arguments.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"

namespace vorlane::testing {

class GameProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Cases run side by side, also from several build trees: the name and process keep them apart.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / ("vorlane_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  // The splash page shows this long before the play page takes over.
  static constexpr double kSplashSeconds = 2;
  // A script line that waits past the splash and then `seconds` more on the play page.
  static std::string waitPastSplash(double seconds) { return "wait " + std::to_string(kSplashSeconds + seconds) + "\n"; }

  std::filesystem::path file(const std::string& name) const { return dir_ / name; }
  // The game's settings and saves (its --data-dir).
  std::filesystem::path data() const { return file("data"); }
  // What the last run wrote to its standard output and error.
  std::string output() const { return readWholeFile(file("stdout.txt")); }
  std::string errors() const { return readWholeFile(file("stderr.txt")); }

  // Runs the game with `args`, after `env` (variable assignments or an env(1) prefix), with no
  // input; answers its exit status.
  int runGame(const std::string& args, const std::string& env = "") const {
    return runCommand(env + " '" + programPath("vorlane").string() + "' " + args + " >'" +
                      file("stdout.txt").string() + "' 2>'" + file("stderr.txt").string() + "' </dev/null");
  }
  // Runs the game offscreen at `size` pixels with this script and its data in data().
  int runScript(const std::string& script, const std::string& size = "720x1280", const std::string& env = "",
                const std::string& options = "") const {
    std::ofstream(file("script.txt")) << script;
    return runGame("--offscreen --size " + size + " " + options + " --data-dir '" + data().string() +
                       "' --script '" + file("script.txt").string() + "'",
                   env);
  }

  std::filesystem::path dir_;
};

}  // namespace vorlane::testing
