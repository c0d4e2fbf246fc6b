#pragma once
// What the game needs of the program around it: advertising, the clipboard, store pages, the
// version, the device language and sending the game to the background. The desktop host
// implements it; tests install their own. Main thread only.

#include <string>

namespace vorlane {

class HostActivity {
 public:
  virtual ~HostActivity() = default;

  virtual void showAds() = 0;
  virtual void hideAds() = 0;
  // Height of the advertising banner in device pixels.
  virtual int getAdvPixelHeight() = 0;
  virtual void showFullScreenAds() = 0;
  virtual void moveAppToBackground() = 0;
  virtual void copyString(const std::string& text) = 0;
  // Opens the store page of another application, named by its identifier.
  virtual void openRecommend(const std::string& appId) = 0;
  virtual std::string getAppVersionName() = 0;
  virtual void startCheckUpdate() = 0;
  // A language tag such as "zh-cn", "zh-tw", "zh-hk" or "en"; empty when unknown.
  virtual std::string getLanguageName() = 0;
  // Opens the store's rating page of this game.
  virtual void openRating() = 0;
};

}  // namespace vorlane
