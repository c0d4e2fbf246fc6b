// The real game program asks for a rating once the due time stored at its first start has
// passed, and the back key only closes the prompt, which comes back at the next start.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RatingProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vorlane_rating_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  fs::path file(const std::string& name) const { return dir_ / name; }
  fs::path preferences() const { return file("data") / "preferences.plist"; }

  int runScript(const std::string& script) {
    std::ofstream(file("script.txt")) << script;
    const std::string command = "'" + (fs::path(VORLANE_BINARY_DIR) / "vorlane").string() +
                                "' --offscreen --size 720x1280 --data-dir '" + file("data").string() +
                                "' --script '" + file("script.txt").string() + "' 2>'" +
                                file("stderr.txt").string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string errors() const { return slurp(file("stderr.txt")); }

  // The schedule's value in the stored preferences; "<none>" when it is not there.
  std::string schedule() const {
    std::smatch match;
    const std::string text = slurp(preferences());
    static const std::regex entry("<key>KWakeUserCommentKey</key>\\s*<string>([^<]*)</string>");
    return std::regex_search(text, match, entry) ? match[1].str() : "<none>";
  }
  void setSchedule(const std::string& value) {
    static const std::regex entry("(<key>KWakeUserCommentKey</key>\\s*<string>)[^<]*(</string>)");
    const std::string text = std::regex_replace(slurp(preferences()), entry, "$01" + value + "$02");
    std::ofstream(preferences(), std::ios::binary) << text;
  }
  bool promptIn(const std::string& tree) const { return tree.find("\"ReqCommentLayer\"") != std::string::npos; }

  fs::path dir_;
};

TEST_F(RatingProgramTest, ThePromptComesWhenDueAndTheBackKeyKeepsItForLater) {
  ASSERT_EQ(runScript("wait 2\ndump " + file("first.json").string() + "\nquit\n"), 0) << errors();
  EXPECT_FALSE(promptIn(slurp(file("first.json")))) << "not on the first start";
  const std::string due = schedule();
  const long seconds = std::atol(due.c_str());
  EXPECT_GT(seconds, static_cast<long>(std::time(nullptr)) + 172000) << due;

  // Two days later, as far as the program can tell.
  setSchedule("1000");
  ASSERT_EQ(runScript("wait 2\ndump " + file("due.json").string() + "\nkey back\nwait 1\ndump " +
                      file("closed.json").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_TRUE(promptIn(slurp(file("due.json"))));
  EXPECT_NE(slurp(file("due.json")).find("Rate now"), std::string::npos);
  EXPECT_FALSE(promptIn(slurp(file("closed.json"))));
  EXPECT_NE(slurp(file("closed.json")).find("\"PlayScene\""), std::string::npos) << "the back key only closed it";
  EXPECT_EQ(schedule(), "1000");

  ASSERT_EQ(runScript("wait 2\ndump " + file("again.json").string() + "\nquit\n"), 0) << errors();
  EXPECT_TRUE(promptIn(slurp(file("again.json")))) << "it comes back at the next start";
}

}  // namespace
