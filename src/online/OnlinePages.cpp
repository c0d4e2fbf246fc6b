/*
 * Builds the online pages and pushes them over the running scene, sliding in from the right. Pages
 * made here go through pushPage, which wraps them in a scene for pushScene; the saved-games page
 * comes as a finished scene from a registered factory and joins at pushScene. The ranking entry
 * decides between opening the ranking and first showing a dialog on the calling page.
 */
#include "online/OnlinePages.h"

#include "engine/core/Engine.h"
#include "online/AccountSession.h"
#include "online/FeedbackScene.h"
#include "online/LoginScene.h"
#include "online/MeScene.h"
#include "online/RankingScene.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/WidgetKit.h"

namespace vorlane::online {

using namespace engine;

namespace {
// A function-local static is built on first use, so the factory may be registered or asked for at
// any point of start-up.
std::function<Ref<Scene>()>& savedGamesFactory() {
  static std::function<Ref<Scene>()> factory;
  return factory;
}

// Without a current engine, or with a null scene, nothing is pushed and the running page stays.
void pushScene(const Ref<Scene>& scene) {
  Engine* engine = Engine::current();
  if (engine && scene) engine->pages().push(scene, PageTransition::slideInFromRight(SceneBase2::kSlideSeconds));
}
}  // namespace

void pushPage(const Ref<SceneBase2>& page) { pushScene(makePageScene(page)); }

void openRegisterPage() { pushPage(LoginScene::create(LoginSceneRegister)); }

void openLoginPage() { pushPage(LoginScene::create(LoginSceneLogin)); }

void openMePage() { pushPage(MeScene::create()); }

void openRankingPage(RankingPageType type) { pushPage(RankingScene::create(type)); }

void openFeedbackPage() { pushPage(FeedbackScene::create()); }

void openSavedGamesPage() {
  if (savedGamesFactory()) pushScene(savedGamesFactory()());
}

void setSavedGamesPageFactory(std::function<Ref<Scene>()> factory) { savedGamesFactory() = std::move(factory); }

bool openRankingEntry(RankingPageType type, ConfirmLayerDelegate* delegate, Ref<RefCounted> context, Node& page) {
  if (account::isLoggedIn()) {
    openRankingPage(type);
    return false;
  }
  // Each ranking has its own flag, and 0 means its offer has been made: using up the offer for one
  // leaves the other's open.
  const auto& firstIn = type == RankingPageGuanka ? prefs::kGuankaRankingFirstIn : prefs::kTotalRankingFirstIn;
  if (FcUserDefault::read(firstIn) == 0) {
    openRankingPage(type);
    return false;
  }
  const auto* texts = LocalizableUtil::getInstance();
  auto dialog = ConfirmLayer::create("", texts->getStringForKey("PLAYER_RANKING_FIRST_IN_TEXT"),
                                     texts->getStringForKey("OK"), delegate, std::move(context));
  FcUserDefault::save(firstIn, 0);
  if (!dialog) {
    openRankingPage(type);
    return false;
  }
  // From here the ranking is not open yet; what follows depends on the delegate's handling of the
  // answer.
  page.addChild(dialog, kDialogDepth, kDialogTag);
  return true;
}

}  // namespace vorlane::online
