#pragma once
// The host on a Linux desktop. There is no advertising (the ad calls do nothing and the banner
// is 1 device pixel high), the clipboard and the window come from the platform functions the
// program passes in, store pages open as URLs only for well-formed identifiers, the version is
// the build's and the language comes from the user's locale.
//
// A platform function left empty is not called: offscreen runs pass none, so copied text stays
// in memory, pages are recorded instead of opened, and background requests are only counted.
// Everything asked is kept for tests and scripts to read either way.

#include <functional>
#include <string>
#include <vector>

#include "host/HostActivity.h"
#include "host/LocaleTag.h"

namespace vorlane {

class DesktopHost : public HostActivity {
 public:
  struct Platform {
    std::function<bool(const std::string& text)> setClipboard;
    std::function<bool(const std::string& url)> openUrl;
    std::function<void()> minimiseWindow;
    EnvironmentLookup environment;  // empty: the process environment
  };

  explicit DesktopHost(Platform platform = {}) : platform_(std::move(platform)) {}

  // The installed host when it is a desktop host (scripts and tests read what it was asked).
  static DesktopHost* current();

  void showAds() override {}
  void hideAds() override {}
  int getAdvPixelHeight() override { return 1; }
  void showFullScreenAds() override {}
  void moveAppToBackground() override;
  void copyString(const std::string& text) override;
  void openRecommend(const std::string& appId) override;
  std::string getAppVersionName() override;
  // Desktop installs are updated by the system's package manager.
  void startCheckUpdate() override {}
  std::string getLanguageName() override;
  void openRating() override;

  // The last text copied.
  const std::string& clipboardText() const { return clipboard_; }
  // Every page opened (or, offscreen, recorded), in order, and how many were refused.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  int refusedIdentifiers() const { return refused_; }
  int backgroundRequests() const { return backgroundRequests_; }

 private:
  void openStorePage(const std::string& appId);

  Platform platform_;
  std::string clipboard_;
  std::vector<std::string> openedUrls_;
  int refused_ = 0;
  int backgroundRequests_ = 0;
};

}  // namespace vorlane
