// The real game program picks its language from the user's locale at start-up, loads that
// language's texts and pictures, and starts with no error in every locale.

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::programPath;
using vorlane::testing::readWholeFile;
using vorlane::testing::runCommand;


class StartLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vorlane_start_language_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "script.txt") << "wait 1\nquit\n";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // Starts the game offscreen under the given locale; answers its exit status.
  int startGame(const std::string& locale) {
    std::string command = "env -u LC_ALL -u LC_MESSAGES LANG='" + locale + "' '" +
                          programPath("vorlane").string() +
                          "' --offscreen --verbose --size 360x640 --data-dir '" + (dir_ / "data").string() +
                          "' --script '" + (dir_ / "script.txt").string() + "' 2>'" +
                          (dir_ / "stderr.txt").string() + "' </dev/null";
    return runCommand(command);
  }
  std::string log() const { return readWholeFile(dir_ / "stderr.txt"); }

  fs::path dir_;
};

TEST_F(StartLanguageTest, LocaleChoosesLanguageAndTable) {
  struct Case {
    const char* locale;
    const char* language;
    const char* table;
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", "language 0 ", "localizable/sc.string"},
      {"zh_TW.UTF-8", "language 1 ", "localizable/tr.string"},
      {"zh_HK.UTF-8", "language 1 ", "localizable/tr.string"},
      {"en_US.UTF-8", "language 2 ", "localizable/en.string"},
      {"de_DE.UTF-8", "language 2 ", "localizable/en.string"},
      {"C", "language 2 ", "localizable/en.string"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(startGame(c.locale), 0) << c.locale << "\n" << log();
    const std::string text = log();
    EXPECT_NE(text.find(c.language), std::string::npos) << c.locale << "\n" << text;
    EXPECT_NE(text.find(std::string(c.table) + ": "), std::string::npos) << c.locale << "\n" << text;
    EXPECT_EQ(text.find(" 0 texts"), std::string::npos) << c.locale << "\n" << text;
    // A picture in a missing language folder, or a missing table, would be an error line.
    EXPECT_EQ(text.find("\nE/"), std::string::npos) << c.locale << "\n" << text;
    EXPECT_NE(text.rfind("E/", 0), 0u) << c.locale << "\n" << text;
  }
}

}  // namespace
