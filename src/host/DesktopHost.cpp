/*
 * Carries out the game's requests through the platform functions and records them. Each request is
 * noted before or apart from the platform call, so the record does not depend on whether that call
 * exists or succeeds.
 */
#include "host/DesktopHost.h"

#include "engine/core/Log.h"
#include "host/HostBridge.h"
#include "host/StorePage.h"
#include "vorlane/BuildConfig.h"

namespace vorlane {

// Null both when no host is installed and when the installed one is of another class.
DesktopHost* DesktopHost::current() { return dynamic_cast<DesktopHost*>(HostBridge::activity()); }

void DesktopHost::moveAppToBackground() {
  ++backgroundRequests_;
  if (platform_.minimiseWindow) platform_.minimiseWindow();
}

void DesktopHost::copyString(const std::string& text) {
  clipboard_ = text;
  if (platform_.setClipboard && !platform_.setClipboard(text))
    engine::logError("the text could not be put on the clipboard");
}

void DesktopHost::openRecommend(const std::string& appId) { openStorePage(appId); }

void DesktopHost::openRating() { openStorePage(std::string(kOwnAppId)); }

void DesktopHost::openStorePage(const std::string& appId) {
  const std::string url = storePageUrl(appId);
  // An empty URL is how storePageUrl refuses an identifier.
  if (url.empty()) {
    // The identifier came from outside; it is not repeated into the log.
    ++refused_;
    engine::logError("a store page was not opened: its application identifier is malformed");
    return;
  }
  // Recorded before the attempt, so a page that fails to open is still listed.
  openedUrls_.push_back(url);
  if (platform_.openUrl && !platform_.openUrl(url)) engine::logError("the store page could not be opened");
}

std::string DesktopHost::getAppVersionName() { return VORLANE_VERSION; }

std::string DesktopHost::getLanguageName() { return languageTagFromEnvironment(platform_.environment); }

}  // namespace vorlane
