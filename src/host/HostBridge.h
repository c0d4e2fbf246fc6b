#pragma once
// The game's one way to reach its host. Every operation goes to the installed HostActivity;
// with none installed the host counts as unreachable: operations do nothing, strings come back
// empty and the banner height is -1, and callers carry on with their fallbacks.
// Main thread only.

#include <memory>
#include <string>

#include "host/HostActivity.h"

namespace vorlane {

class HostBridge {
 public:
  // Installs the host (none: unreachable) and answers it, for code that configured it.
  static HostActivity* install(std::unique_ptr<HostActivity> host);
  static HostActivity* activity();

  static void showAds();
  static void hideAds();
  // -1 when the host cannot be reached; callers use their own height below 1.
  static int getAdvPixelHeight();
  static void showFullScreenAds();
  static void moveAppToBackground();
  static void copyString(const std::string& text);
  static void openRecommend(const std::string& appId);
  static std::string getAppVersionName();
  static void startCheckUpdate();
  static std::string getLanguageName();
  static void openRating();
};

// The interstitial advertisement calls.
class AdsUtil {
 public:
  static void showFullAdmob() { HostBridge::showFullScreenAds(); }
  static void hideFullAdmob() {}
};

}  // namespace vorlane
