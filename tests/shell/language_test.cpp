// Choosing the run's language from the host's tag, the texts of each language's table, and
// the language folder of pictures. Reads the shipped string tables and picture list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/FileAccess.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "shell/AppParam.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "storage/XmlUserDefault.h"
#include "support/ScratchDir.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// A host that reports a fixed language tag, for tags no desktop locale produces.
class TagHost final : public DesktopHost {
 public:
  explicit TagHost(std::string tag) : tag_(std::move(tag)) {}
  std::string getLanguageName() override { return tag_; }

 private:
  std::string tag_;
};

// Sets or clears a locale variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = engine::FileAccess::shared().resourceRoot();
    engine::FileAccess::shared().setResourceRoot(fs::path(VORLANE_SOURCE_DIR) / "assets");
    reset();
  }
  void TearDown() override {
    reset();
    HostBridge::install(nullptr);
    engine::FileAccess::shared().setResourceRoot(oldRoot_);
  }
  static void reset() {
    AppParam::releaseInstance();
    LocalizableUtil::releaseInstance();
    XmlUserDefault::destroyInstance();
  }
  // A fresh run whose host reports `tag`.
  static int startWithTag(const std::string& tag) {
    reset();
    HostBridge::install(std::make_unique<TagHost>(tag));
    return AppParam::getInstance()->getLang();
  }
  static std::string text(const std::string& key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

  fs::path oldRoot_;
};

TEST_F(LanguageTest, TagDecidesTheLanguage) {
  struct Case {
    const char* tag;
    int lang;
  };
  const Case cases[] = {
      {"zh-cn", 0}, {"zh-tw", 1}, {"zh-hk", 1}, {"en", 2},  {"zh-CN", 2}, {"ZH-TW", 2},
      {"zh-sg", 2}, {"zh", 2},    {"de", 2},    {"en-us", 2}, {" zh-cn", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppParam::languageForName(c.tag, false), c.lang) << c.tag;
    EXPECT_EQ(AppParam::languageForName(c.tag, true), c.lang) << c.tag;
  }
  EXPECT_EQ(AppParam::languageForName("", true), 1);
  EXPECT_EQ(AppParam::languageForName("", false), 2);
}

TEST_F(LanguageTest, EachLanguageLoadsItsTable) {
  struct Case {
    const char* tag;
    int lang;
    const char* close;
  };
  const Case cases[] = {{"zh-cn", 0, "关闭"}, {"zh-tw", 1, "關閉"}, {"zh-hk", 1, "關閉"}, {"en", 2, "Close"}};
  for (const Case& c : cases) {
    EXPECT_EQ(startWithTag(c.tag), c.lang) << c.tag;
    EXPECT_EQ(currentLanguage(), c.lang) << c.tag;
    EXPECT_EQ(text("CLOSE"), c.close) << c.tag;
    EXPECT_EQ(text("VORLANE"), "Vorlane") << c.tag;
    // Missing and wrongly cased keys give nothing, never another language's text.
    EXPECT_EQ(text("NO_SUCH_KEY"), "") << c.tag;
    EXPECT_EQ(text("close"), "") << c.tag;
  }
}

TEST_F(LanguageTest, DesktopLocaleChoosesTheTable) {
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "zh_TW.UTF-8");
  reset();
  HostBridge::install(std::make_unique<DesktopHost>());
  EXPECT_EQ(AppParam::getInstance()->getLang(), 1);
  EXPECT_EQ(text("CLOSE"), "關閉");
}

TEST_F(LanguageTest, UnreachableHostFallsBackToTheSystemLanguage) {
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
  {
    ScopedEnv lang("LANG", "zh_CN.UTF-8");
    reset();
    HostBridge::install(nullptr);
    // Chinese of any kind gives the traditional table when the host cannot say which.
    EXPECT_EQ(AppParam::getInstance()->getLang(), 1);
  }
  {
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    reset();
    EXPECT_EQ(AppParam::getInstance()->getLang(), 2);
    EXPECT_EQ(text("CLOSE"), "Close");
  }
}

TEST_F(LanguageTest, MissingOrBrokenTableLeavesTextsEmpty) {
  const testing::ScratchDir scratch;
  const fs::path root = scratch.path();
  fs::create_directories(root / "localizable");
  engine::FileAccess::shared().setResourceRoot(root);

  EXPECT_EQ(startWithTag("en"), 2);
  EXPECT_EQ(text("CLOSE"), "");

  std::ofstream(root / "localizable/tr.string") << "\"CLOSE\" = \"a=b\";\n\x01\xff garbage;\n\"OK\" = \"好\"";
  EXPECT_EQ(startWithTag("zh-tw"), 1);
  EXPECT_EQ(text("CLOSE"), "");
  EXPECT_EQ(text("OK"), "");  // after the last ";"

  // Switching language empties the table before loading the next one.
  std::ofstream(root / "localizable/sc.string") << "\"OK\" = \"好\";";
  LocalizableUtil::getInstance()->updateWithLanguage(0);
  EXPECT_EQ(text("OK"), "好");
  LocalizableUtil::getInstance()->updateWithLanguage(2);
  EXPECT_EQ(text("OK"), "");
  fs::remove_all(root);
}

TEST_F(LanguageTest, AutoMoveTimeAndBanner) {
  startWithTag("en");
  auto* param = AppParam::getInstance();
  EXPECT_FLOAT_EQ(param->getAutoMoveTime(), 0.2f);
  EXPECT_FLOAT_EQ(param->getBannerHeight(), -1);
  param->setShortAutoMoveTime();
  EXPECT_FLOAT_EQ(param->getAutoMoveTime(), 0.1f);
  param->setStandardAutoMoveTime();
  EXPECT_FLOAT_EQ(param->getAutoMoveTime(), 0.2f);
}

// "newgame" is the shipped list's one picture with words.
TEST_F(LanguageTest, ImagePathByLanguage) {
  struct Case {
    const char* tag;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"zh-cn", "newgame.png", "image/newgame.png"},
      {"zh-tw", "newgame.png", "image_tc/newgame.png"},
      {"en", "newgame.png", "image_en/newgame.png"},
      // The list is asked with the bare name; the answer keeps the whole name.
      {"zh-tw", "btn/newgame.png", "image_tc/btn/newgame.png"},
      {"en", "a.b/newgame.png", "image_en/a.b/newgame.png"},
      {"en", "newgame", "image_en/newgame"},
      // Pictures without words always come from the default folder.
      {"zh-tw", "back1.png", "image/back1.png"},
      {"en", "card/back1.png", "image/card/back1.png"},
      {"en", "newgame_press.png", "image/newgame_press.png"},
      {"en", "NewGame.png", "image/NewGame.png"},
  };
  for (const Case& c : cases) {
    startWithTag(c.tag);
    EXPECT_EQ(getImagePathWidthName(c.name), c.path) << c.tag << " " << c.name;
  }
}

TEST_F(LanguageTest, ImagePathWithoutTheList) {
  const testing::ScratchDir scratch;
  const fs::path root = scratch.path();
  fs::create_directories(root / "localizable");
  std::ofstream(root / "localizable/locimagelist.xml") << "<images><newgame>tru";
  engine::FileAccess::shared().setResourceRoot(root);
  startWithTag("en");
  EXPECT_EQ(getImagePathWidthName("newgame.png"), "image/newgame.png");
  fs::remove_all(root);
}

}  // namespace
}  // namespace vorlane
