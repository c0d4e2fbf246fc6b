// The header and what it opens: the new-game sheet, the number dialog, the close button.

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

void PlayScene::setHeadBar() {
  const Size visible = Engine::current()->visibleSize();
  const float height = kHeaderHeight * scale_;
  headLayer_ = ColorLayer::create({0, 0, 0, 76}, {columnWidth_, height});
  headLayer_->setName("header");
  headLayer_->setPosition(columnLeft_, visible.height - height);
  addChild(headLayer_, 4);
  // FIXME: the menu, ranking, theme and stage buttons on the right are not built.
  if (feature_ == FeatureNormal) {
    // The button is as wide as its picture, which carries the words in the player's language.
    const Ref<Sprite> picture = Sprite::create(getImagePathWidthName("newgame.png"));
    const float width = picture ? picture->contentSize().width : 250;
    auto newGame = ImageButton::createButton({width, kHeaderHeight}, "newgame.png", "newgame.png",
                                             [this] { mainHeaderDelegateNewGame(); });
    newGame->setName("newgame");
    newGame->setScale(scale_);
    newGame->setPosition((40 + width / 2) * scale_, height / 2);
    headLayer_->addChild(newGame);
  } else {
    const std::string close = localized("CLOSE");
    auto closeButton = TextButton::createButton({250, 240}, close.empty() ? "Close" : close, {0, 0, 0, 0},
                                                {255, 255, 255, 255}, 70,
                                                [this](Node*) { mainHeaderDelegateWinFreeCell(); });
    closeButton->setName("close");
    closeButton->setScale(scale_);
    closeButton->setPosition((40 + 125) * scale_, height / 2);
    headLayer_->addChild(closeButton);
  }
}

void PlayScene::mainHeaderDelegateNewGame() {
  playSound("btn");
  HostBridge::hideAds();
  std::vector<Ref<SdMenuItem>> items;
  const std::string moreApp = FcUserDefault::read(prefs::kMoreAppId);
  if (!moreApp.empty()) {
    // Chosen, it does nothing itself: the store page opens once the sheet has gone.
    const int lang = AppParam::getInstance()->getLang();
    const std::string description = FcUserDefault::read(lang == 0   ? prefs::kMoreAppZhDesc
                                                        : lang == 1 ? prefs::kMoreAppTrDesc
                                                                    : prefs::kMoreAppEnDesc);
    std::string title = localized("MORE_APP_MENU_ITEM_TITLE");
    if (!description.empty()) title += " - " + description;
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
  // FIXME: the stage list page is not built; its item ("NEW_GAME_MENU_LEVEL") comes with it.
  if (auto menu = MenuLayer::create(std::move(items), this, MenuSheet)) {
    menu->showOn(*this);
    menu->show();
  }
}

void PlayScene::startGameFromMenu(int level) {
  if (level == LevelRandom) {
    realNewGamePlayRandomWith(true);
  } else {
    realNewGamePlayWithLevel(level, true);
  }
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
  if (page) Engine::current()->pages().push(page, PageTransition::slideInFromRight(kSlideSeconds));
}

void PlayScene::didMenuHideFinished(SdMenuItem* item) {
  HostBridge::showAds();
  if (item == nullptr || item->isMoreApp != 1) return;
  const std::string appId = FcUserDefault::read(prefs::kMoreAppId);
  if (!appId.empty()) HostBridge::openRecommend(appId);
}

void PlayScene::mainHeaderDelegateWinFreeCell() {
  playSound("btn");
  auto dialog = ConfirmLayer::create("", localized("CLOSE_CURRENT_GAME"), localized("OK"), this,
                                     makeRef<DialogId>(kDialogCloseGame));
  if (dialog) addChild(dialog, kNoticeDepth + 1, kDialogTag);
}

}  // namespace vorlane
