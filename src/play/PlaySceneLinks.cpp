// The pages and dialogs that the header and its menus open. Each opens with the play page's
// 0.4 s slide-in from the right. The online pages open through PlaySceneOnline.cpp; the settings
// page, the theme chooser and the rules through PlaySceneSettings.cpp.

#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "online/OnlinePages.h"
#include "play/LoadGameScene.h"
#include "play/SaveDataLayer.h"
#include "storage/FcFileUtil.h"

namespace vorlane {

using namespace engine;

void PlayScene::openMePage() { mainMenuDelegateMe(); }

void PlayScene::openSaveDialog() {
  auto dialog = SaveDataLayer::create(localized("MENU_TITLE_SAVE"), localized("SAVE_DATA_DIALOG_TEXT"),
                                      localized("SAVE"), this);
  if (dialog) dialog->showOn(*this);
}

void PlayScene::openSavedGames() {
  auto page = LoadGameScene::createScene(FcFileUtil::getSavedDirectory(), SceneSwitchSlideFromLeft);
  Engine::current()->pages().push(page, PageTransition::slideInFromRight(kSlideSeconds));
}

void PlayScene::openPlayerRanking() { mainHeaderDelegatePlayerRank(); }

void PlayScene::openStageList() {
  // The ladder reports to this page, which stays below it on the stack.
  Engine::current()->pages().push(GuankaList::createScene(this), PageTransition::slideInFromRight(kSlideSeconds));
}

void PlayScene::guankaListOpenStage(GuankaList& list, int position) {
  auto page = createGuankaScene(position, &list);
  if (page) Engine::current()->pages().push(page, PageTransition::slideInFromRight(kSlideSeconds));
}

void PlayScene::guankaListOpenRanking(GuankaList&) { online::openRankingPage(RankingPageGuanka); }

void PlayScene::guankaListOpenRegistration(GuankaList&) { online::openRegisterPage(); }

}  // namespace vorlane
