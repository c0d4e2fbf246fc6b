#pragma once
// The run's language, chosen once from the host's language tag, and two values the play page
// and the card table share: the banner height and the duration of automatic card moves.
// Creating the instance detects the language and loads its string table. Main thread only.

#include <string>

namespace vorlane {

class AppParam {
 public:
  static AppParam* getInstance();
  static void releaseInstance();

  // 0 simplified Chinese, 1 traditional Chinese, 2 English.
  int getLang() const { return lang_; }
  // Asks the host for its language tag, decides the language and reloads the string table.
  void updateLang();

  // The language of a host language tag, compared whole and case-sensitively. An empty tag
  // (no host) falls back to the system language: Chinese gives 1, anything else 2.
  static int languageForName(const std::string& name, bool systemIsChinese);
  // Whether the user's locale is Chinese, for when the host gives no tag.
  static bool systemLanguageIsChinese();

  float getBannerHeight() const { return bannerHeight_; }
  void setBannerHeight(float height) { bannerHeight_ = height; }

  float getAutoMoveTime() const { return autoMoveTime_; }
  void setShortAutoMoveTime() { autoMoveTime_ = 0.1f; }
  void setStandardAutoMoveTime() { autoMoveTime_ = 0.2f; }

 private:
  int lang_ = 2;
  float bannerHeight_ = -1;  // not asked yet
  float autoMoveTime_ = 0.2f;
};

}  // namespace vorlane
