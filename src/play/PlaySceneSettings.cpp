// How the page follows the player's settings and theme for as long as it lives: the timer and
// the move counter show or hide, the background changes. The table follows its own settings
// and card faces.

#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "shell/ThemeChoice.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"

namespace vorlane {

using namespace engine;

namespace {
constexpr const char* kTimerChangedNotification = "KNotficationChangedTimer";
constexpr const char* kMoveNumChangedNotification = "KSettingMoveNumEnableChanged";
}  // namespace

void PlayScene::observeSettings() {
  NotificationCenter& centre = Engine::current()->notifications();
  centre.addObserver(this, kTimerChangedNotification, [this](const Notification&) { applyTimerSetting(); });
  centre.addObserver(this, kMoveNumChangedNotification, [this](const Notification&) { applyMoveNumSetting(); });
  centre.addObserver(this, kNotificationBoardChanged, [this](const Notification&) { loadBackground(); });
}

void PlayScene::applyTimerSetting() {
  if (!timerLayer_) return;
  // The answer page has no clock to show.
  timerLayer_->setVisible(feature_ != FeatureBrowse && FcUserDefault::read(prefs::kSettingTimerEnable) != 0);
}

void PlayScene::applyMoveNumSetting() {
  if (!moveLabel_) return;
  // The answer page's counter is its step counter: always shown.
  moveLabel_->setVisible(feature_ == FeatureBrowse || FcUserDefault::read(prefs::kSettingMoveNumEnable) != 0);
}

}  // namespace vorlane
