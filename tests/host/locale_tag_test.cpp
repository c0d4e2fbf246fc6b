// The language tag the desktop host reports, from locale names and from the environment.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/LocaleTag.h"

namespace vorlane {
namespace {

TEST(LocaleTag, FromLocaleNames) {
  struct Case {
    const char* locale;
    const char* tag;
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", "zh-cn"},
      {"zh_TW.UTF-8", "zh-tw"},
      {"zh_HK.UTF-8", "zh-hk"},
      {"zh_TW", "zh-tw"},
      {"zh_CN.GB18030", "zh-cn"},
      {"zh_TW.UTF-8@radical", "zh-tw"},
      {"zh-TW", "zh-tw"},
      {"zh_SG.UTF-8", "zh"},  // other Chinese regions keep only the language
      {"zh", "zh"},
      {"en_US.UTF-8", "en"},
      {"en_GB", "en"},
      {"de_DE.UTF-8@euro", "de"},
      {"FR_fr", "fr"},
      {"ast_ES.UTF-8", "ast"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"../../etc", ""},
      {"e$n_US", ""},
      {"english", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(languageTagFromLocale(c.locale), c.tag) << c.locale;
}

TEST(LocaleTag, EnvironmentPrecedence) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    const char* tag;
  };
  const Case cases[] = {
      {{{"LANG", "zh_CN.UTF-8"}}, "zh-cn"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "zh-tw"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}, {"LC_ALL", "zh_HK.UTF-8"}}, "zh-hk"},
      // A variable set to nothing does not count.
      {{{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", ""}}, "zh-cn"},
      // The first one set decides, even when it names no language.
      {{{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", "C"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    auto lookup = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(languageTagFromEnvironment(lookup), c.tag) << (c.env.empty() ? "" : c.env.begin()->second);
  }
}

}  // namespace
}  // namespace vorlane
