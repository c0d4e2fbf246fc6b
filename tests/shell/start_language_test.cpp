// The real game program picks its language from the user's locale at start-up, loads that
// language's texts and pictures, and starts with no error in every locale.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"

#include <string>

namespace {

class StartLanguageTest : public vorlane::testing::GameProgramTest {
 protected:
  // Starts the game offscreen under the given locale; answers its exit status.
  int startGame(const std::string& locale) {
    return runScript(waitPastSplash(1) + "quit\n", "360x640", "env -u LC_ALL -u LC_MESSAGES LANG='" + locale + "'", "--verbose");
  }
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
    ASSERT_EQ(startGame(c.locale), 0) << c.locale << "\n" << errors();
    const std::string text = errors();
    EXPECT_NE(text.find(c.language), std::string::npos) << c.locale << "\n" << text;
    EXPECT_NE(text.find(std::string(c.table) + ": "), std::string::npos) << c.locale << "\n" << text;
    EXPECT_EQ(text.find(" 0 texts"), std::string::npos) << c.locale << "\n" << text;
    // A picture in a missing language folder, or a missing table, would be an error line.
    EXPECT_EQ(text.find("\nE/"), std::string::npos) << c.locale << "\n" << text;
    EXPECT_NE(text.rfind("E/", 0), 0u) << c.locale << "\n" << text;
  }
}

}  // namespace
