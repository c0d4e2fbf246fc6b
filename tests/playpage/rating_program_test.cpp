// The real game program asks for a rating once the due time stored at its first start has
// passed, and the back key only closes the prompt, which comes back at the next start.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::readWholeFile;

class RatingProgramTest : public vorlane::testing::GameProgramTest {
 protected:
  fs::path preferences() const { return data() / "preferences.plist"; }

  // The schedule's value in the stored preferences; "<none>" when it is not there.
  std::string schedule() const {
    std::smatch match;
    const std::string text = readWholeFile(preferences());
    static const std::regex entry("<key>KWakeUserCommentKey</key>\\s*<string>([^<]*)</string>");
    return std::regex_search(text, match, entry) ? match[1].str() : "<none>";
  }
  void setSchedule(const std::string& value) {
    static const std::regex entry("(<key>KWakeUserCommentKey</key>\\s*<string>)[^<]*(</string>)");
    const std::string text = std::regex_replace(readWholeFile(preferences()), entry, "$01" + value + "$02");
    std::ofstream(preferences(), std::ios::binary) << text;
  }
  bool promptIn(const std::string& tree) const { return tree.find("\"ReqCommentLayer\"") != std::string::npos; }
};

TEST_F(RatingProgramTest, ThePromptComesWhenDueAndTheBackKeyKeepsItForLater) {
  ASSERT_EQ(runScript(waitPastSplash(2) + "dump " + file("first.json").string() + "\nquit\n"), 0) << errors();
  EXPECT_FALSE(promptIn(readWholeFile(file("first.json")))) << "not on the first start";
  const std::string due = schedule();
  const long seconds = std::atol(due.c_str());
  EXPECT_GT(seconds, static_cast<long>(std::time(nullptr)) + 172000) << due;

  // Two days later, as far as the program can tell.
  setSchedule("1000");
  ASSERT_EQ(runScript(waitPastSplash(2) + "dump " + file("due.json").string() + "\nkey back\nwait 1\ndump " +
                      file("closed.json").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_TRUE(promptIn(readWholeFile(file("due.json"))));
  EXPECT_NE(readWholeFile(file("due.json")).find("Rate now"), std::string::npos);
  EXPECT_FALSE(promptIn(readWholeFile(file("closed.json"))));
  EXPECT_NE(readWholeFile(file("closed.json")).find("\"PlayScene\""), std::string::npos) << "the back key only closed it";
  EXPECT_EQ(schedule(), "1000");

  ASSERT_EQ(runScript(waitPastSplash(2) + "dump " + file("again.json").string() + "\nquit\n"), 0) << errors();
  EXPECT_TRUE(promptIn(readWholeFile(file("again.json")))) << "it comes back at the next start";
}

}  // namespace
