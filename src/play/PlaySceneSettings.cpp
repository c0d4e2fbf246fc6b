// What the page opens for the player's choices (the settings page, the theme dialog, the rules)
// and how it follows them: the timer and the move counter show or hide, the background
// changes, for as long as the page lives. The table follows its own settings and card faces.

#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "shell/HelpScene.h"
#include "shell/SettingScene.h"
#include "shell/ThemeChoice.h"
#include "shell/ThemeSelectLayer.h"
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

void PlayScene::openThemeChooser() {
  if (auto dialog = ThemeSelectLayer::create()) dialog->showOn(*this);
}

void PlayScene::openSettingsPage() {
  if (auto page = SettingScene::createScene()) {
    Engine::current()->pages().push(page, PageTransition::slideInFromRight(kSlideSeconds));
  }
}

void PlayScene::openHelpPage() { HelpScene::show(); }

}  // namespace vorlane
