/*
 * Gives the game static calls that reach whichever host is installed. One owning pointer holds the
 * host, and each call looks it up afresh, so a newly installed host takes effect at once. Without
 * a host, requests do nothing and queries return a fallback.
 */
#include "host/HostBridge.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace vorlane {
namespace {

// The pointer is created on first use, so it does not depend on the order in which static objects
// are initialized.
std::unique_ptr<HostActivity>& installed() {
  static std::unique_ptr<HostActivity> host;
  return host;
}

}  // namespace

HostActivity* HostBridge::install(std::unique_ptr<HostActivity> host) {
  // Destroys the previous host, so pointers obtained from activity() before this are no longer
  // valid. Installing null leaves no host.
  installed() = std::move(host);
  return installed().get();
}

HostActivity* HostBridge::activity() { return installed().get(); }

void HostBridge::showAds() {
  if (auto* host = activity()) host->showAds();
}

void HostBridge::hideAds() {
  if (auto* host = activity()) host->hideAds();
}

int HostBridge::getAdvPixelHeight() {
  engine::logDebug("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$:start call getAdvPixelHeight\n");
  auto* host = activity();
  if (!host) {
    engine::logDebug("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$: cannot find getAdvPixelHeight\n");
    // Negative, so a caller can tell a missing host from a real banner height.
    return -1;
  }
  const int height = host->getAdvPixelHeight();
  engine::logDebug(fmt::format("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$:adv get height: {}\n", height));
  return height;
}

void HostBridge::showFullScreenAds() {
  if (auto* host = activity()) host->showFullScreenAds();
}

void HostBridge::moveAppToBackground() {
  if (auto* host = activity()) host->moveAppToBackground();
}

void HostBridge::copyString(const std::string& text) {
  if (auto* host = activity()) host->copyString(text);
}

void HostBridge::openRecommend(const std::string& appId) {
  if (auto* host = activity()) host->openRecommend(appId);
}

std::string HostBridge::getAppVersionName() {
  auto* host = activity();
  return host ? host->getAppVersionName() : std::string();
}

void HostBridge::startCheckUpdate() {
  if (auto* host = activity()) host->startCheckUpdate();
}

std::string HostBridge::getLanguageName() {
  auto* host = activity();
  return host ? host->getLanguageName() : std::string();
}

void HostBridge::openRating() {
  if (auto* host = activity()) host->openRating();
}

}  // namespace vorlane
