// The header and what it opens: the new-game sheet, the main menu, the number dialog, the close
// button.

#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "host/HostBridge.h"
#include "play/InputDataLayer.h"
#include "play/MenuLayer.h"
#include "play/PlayDialogId.h"
#include "shell/AppParam.h"
#include "shell/ImagePath.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/ImageButton.h"
#include "widgets/TextButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

// Builds the header bar and handles its taps. Each tap handler plays the button sound, then opens
// a page, a dialog or a menu whose rows carry callbacks bound to this page. Level rows of the
// new-game sheet all start play through startGameFromMenu, so scoring, sound and advertising are
// handled in one place. The more-apps row works in two steps: choosing it does nothing, and
// didMenuHideFinished opens the store page later. The column's left edge and width must be set
// before the header is built, as the resize code does.
void PlayScene::setHeadBar() {
  const Size visible = Engine::current()->visibleSize();
  headLayer_ = MainPageHeadLayer::createHead(feature_ == FeatureNormal ? MainHeaderNormal : MainHeaderClose, this,
                                             columnWidth_);
  if (!headLayer_) return;
  headLayer_->setPosition(columnLeft_, visible.height - headLayer_->contentSize().height);
  // Depth 4 puts the header level with the status bar, above the table at 1 and below the toolbar
  // at 5.
  addChild(headLayer_, 4);
}

void PlayScene::mainHeaderDelegateMenu(Point anchor) {
  // The saved games open from the normal page only: a page on top of it would stack one
  // saved game's page on another's.
  struct Entry {
    const char* key;
    // A pointer to member names no page, so the table can be constexpr; the page is supplied when
    // the row's callback runs.
    void (PlayScene::*open)();
    bool normalPageOnly;
  };
  static constexpr Entry kEntries[] = {
      {"MENU_TITLE_ME", &PlayScene::openMePage, false},
      {"MENU_TITLE_SETTING", &PlayScene::openSettingsPage, false},
      {"MENU_TITLE_SAVE", &PlayScene::openSaveDialog, false},
      {"MENU_TITLE_LOAD", &PlayScene::openSavedGames, true},
      {"MENU_TITLE_GAME_RULE", &PlayScene::openHelpPage, false},
      {"MENU_TITLE_STATISTICS", &PlayScene::openStatistics, false},
  };
  std::vector<Ref<SdMenuItem>> items;
  for (const Entry& entry : kEntries) {
    if (entry.normalPageOnly && feature_ != FeatureNormal) continue;
    // The callback runs after this loop has ended, so it takes its own copy of the pointer.
    const auto open = entry.open;
    items.push_back(SdMenuItem::create(localized(entry.key), [this, open](const std::string&) { (this->*open)(); }));
  }
  if (auto menu = MenuLayer::create(std::move(items), this, MenuDropDown, anchor)) {
    menu->setName("mainmenu");
    menu->showOn(*this);
  }
  playSound("btn");
}

void PlayScene::mainHeaderDelegateThemeChange() {
  playSound("btn");
  openThemeChooser();
}

void PlayScene::mainHeaderDelegateGuanka(Point) {
  playSound("btn");
  openStageList();
}

void PlayScene::mainHeaderDelegateNewGame() {
  playSound("btn");
  // The ads stay hidden while the sheet is up; didMenuHideFinished shows them again.
  HostBridge::hideAds();
  std::vector<Ref<SdMenuItem>> items;
  const std::string moreApp = FcUserDefault::read(prefs::kMoreAppId);
  if (!moreApp.empty()) {
    // Chosen, it does nothing itself: the store page opens once the sheet has gone.
    const int lang = AppParam::getInstance()->getLang();
    // Language 0 reads the Zh text, 1 the Tr text, and every other value falls back to En.
    const std::string description = FcUserDefault::read(lang == 0   ? prefs::kMoreAppZhDesc
                                                        : lang == 1 ? prefs::kMoreAppTrDesc
                                                                    : prefs::kMoreAppEnDesc);
    std::string title = localized("MORE_APP_MENU_ITEM_TITLE");
    if (!description.empty()) title += " - " + description;
    // The final 1 marks this row for didMenuHideFinished, which tests isMoreApp; the other rows
    // leave it out.
    items.push_back(SdMenuItem::create(title, [](const std::string&) {}, {}, 1));
  }
  static constexpr struct {
    const char* key;
    int level;
  } kLevelItems[] = {
      {"SETTING_LEVEL_VALUE_EASY", LevelEasy},     {"SETTING_LEVEL_VALUE_NORMAL", LevelNormal},
      {"SETTING_LEVEL_VALUE_HARD", LevelHard},     {"SETTING_LEVEL_VALUE_EXPERT", LevelExpert},
      {"SETTING_LEVEL_VALUE_MASTER", LevelMaster}, {"SETTING_LEVEL_VALUE_RANDOM", LevelRandom},
  };
  for (const auto& item : kLevelItems) {
    const int level = item.level;
    items.push_back(
        SdMenuItem::create(localized(item.key), [this, level](const std::string&) { startGameFromMenu(level); }));
  }
  items.push_back(SdMenuItem::create(localized("NEW_GAME_MENU_WINDOWS_FC"),
                                     [this](const std::string&) { openNumberDialog(); }));
  items.push_back(SdMenuItem::create(localized("NEW_GAME_MENU_DAILY"), [this](const std::string&) {
    // A false result means no daily deal was started, so the player gets a notice instead of the
    // start sound.
    if (startDailyDeal(true)) playSound("start");
    else requestShowNotifyDlgWithText(localized("DAILY_DEAL_UNAVAILABLE"));
  }));
  // The sheet tells the page nothing once this item has gone: the ladder opens instead.
  items.push_back(SdMenuItem::create(localized("NEW_GAME_MENU_LEVEL"), [this](const std::string&) { openStageList(); }));
  if (auto menu = MenuLayer::create(std::move(items), this, MenuSheet, {}, columnWidth_)) {
    menu->showOn(*this);
    menu->show();
  }
}

void PlayScene::startGameFromMenu(int level) {
  // LevelRandom has its own way of dealing and is not passed on as a level.
  if (level == LevelRandom) {
    realNewGamePlayRandomWith(true);
  } else {
    realNewGamePlayWithLevel(level, true);
  }
  // Replaying a deal from the result dialog clears this flag, so a new deal must set it again or
  // its win would earn no points.
  addScore_ = true;
  playSound("start");
  HostBridge::showFullScreenAds();
}

void PlayScene::openNumberDialog() {
  auto dialog = InputDataLayer::create(InputLayerGameNumber, localized("NEW_GAME_MENU_WINDOWS_FC"),
                                       localized("INPUT_DIALOG_FC_INPUT_NOTE"), localized("START_GAME"), this);
  if (dialog) dialog->showOn(*this);
}

void PlayScene::startWindowsFreeCellForGameNum(int number) {
  auto page = createWindowsFreeCellScene(number);
  // The numbered deal is pushed as a page of its own, leaving this page and its game below it on
  // the stack.
  if (page) Engine::current()->pages().push(page, PageTransition::slideInFromRight(kSlideSeconds));
}

void PlayScene::didMenuHideFinished(SdMenuItem* item) {
  HostBridge::showAds();
  // The ads are already back by now; a null item or an unmarked row needs nothing more.
  if (item == nullptr || item->isMoreApp != 1) return;
  // The id is read afresh from storage, so it is checked for empty again here.
  const std::string appId = FcUserDefault::read(prefs::kMoreAppId);
  if (!appId.empty()) HostBridge::openRecommend(appId);
}

void PlayScene::mainHeaderDelegateWinFreeCell() {
  playSound("btn");
  auto dialog = ConfirmLayer::create("", localized("CLOSE_CURRENT_GAME"), localized("OK"), this,
                                     makeRef<DialogId>(kDialogCloseGame));
  // The dialog shares its depth and tag with the no-move dialog; the dialog id tells their answers
  // apart.
  if (dialog) addChild(dialog, kNoticeDepth + 1, kDialogTag);
}

}  // namespace vorlane
