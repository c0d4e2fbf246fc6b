#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "host/HostBridge.h"
#include "online/MoreAppParamFetch.h"
#include "play/PlayDialogId.h"
#include "shell/AppParam.h"
#include "shell/AudioHelper.h"
#include "shell/LocalizableUtil.h"
#include "solver/EngineWrapper.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/StatusLayers.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {

Ref<Scene> sceneFor(const Ref<PlayScene>& page, AppFeatureType feature) {
  if (!page->initWithFeature(feature)) return makeRef<Scene>();
  return makePageScene(page);
}

}  // namespace

Ref<Scene> PlayScene::createScene() { return sceneFor(makeRef<PlayScene>(), FeatureNormal); }

Ref<Scene> PlayScene::createWindowsFreeCellScene(int gameNumber) {
  auto page = makeRef<PlayScene>();
  page->dealNumber_ = gameNumber;
  return sceneFor(page, FeatureWindowsFreeCell);
}

Ref<Scene> PlayScene::createGuankaScene(int index, GuankaSourceDelegate* source) {
  if (source == nullptr) return nullptr;
  const Ref<GuankaItem> stage = source->getGuankaAtIndex(index);
  if (!stage) return nullptr;
  auto page = makeRef<PlayScene>();
  page->guankaSource_ = source;
  page->guankaItem_ = PlayStage::from(*stage);
  page->level_ = stage->level;
  return sceneFor(page, FeatureGuanka);
}

Ref<Scene> PlayScene::createLoadGameScene(const std::string& path) {
  auto page = makeRef<PlayScene>();
  page->loadFilePath_ = path;
  return sceneFor(page, FeatureLoadGame);
}

Ref<Scene> PlayScene::createBrowseScene(const Endgame& layout) {
  auto page = makeRef<PlayScene>();
  page->browseLayout_ = layout;
  return sceneFor(page, FeatureBrowse);
}

PlayScene* PlayScene::findIn(Node* scene) {
  if (scene == nullptr) return nullptr;
  if (auto* page = dynamic_cast<PlayScene*>(scene)) return page;
  return dynamic_cast<PlayScene*>(scene->childByTag(kPlayPageTag));
}

PlayScene::~PlayScene() {
  cancelBrowseEngine();
  cancelBreakEngine();
}

bool PlayScene::initWithFeature(AppFeatureType feature) {
  if (feature > FeatureLoadGame || feature < FeatureNormal) return false;
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  feature_ = feature;
  setName("play");
  setTag(kPlayPageTag);
  loadBackground();

  notifyLayer_ = InforNotifyLayer::create();
  addChild(notifyLayer_, kNoticeDepth);
  if (AppParam::getInstance()->getBannerHeight() < 0) {
    // The host knows how high its banner is (on the desktop there is none: 1 pixel); one that
    // cannot tell gets the room of a phone's banner.
    const int banner = HostBridge::getAdvPixelHeight();
    AppParam::getInstance()->setBannerHeight(banner < 1 ? 150.0f : static_cast<float>(banner));
  }
  placeColumn();
  if (feature_ == FeatureBrowse) {
    // The table and its toolbar come with the answer.
    setNormalHeaderBar();
    buildStatusBar();
    buildAnswerPanels();
  } else {
    setHeadBar();
    buildStatusBar();
    buildBoard();
    setToolbar(ToolbarPlaying);
    buildMark();
  }

  observeSettings();
  startByFeature();
  if (feature_ == FeatureNormal) {
    scheduleOnce("play.ratingcheck", [this](float dt) { awakeUserComment(dt); }, kRatingCheckDelay);
  }
  return true;
}

void PlayScene::didEnterBackground() {
  saveCurrentBoard();
  saveGuankaFight();
  timerPause();
}

void PlayScene::willEnterForeground() { timerResume(); }

void PlayScene::onEnter() {
  SceneBase2::onEnter();
  timerResume();
}

void PlayScene::onExit() {
  timerPause();
  saveCurrentBoard();
  saveGuankaFight();
  SceneBase2::onExit();
}

void PlayScene::cleanup() {
  if (Engine* engine = Engine::current()) engine->notifications().removeAllObservers(this);
  cancelBrowseEngine();
  cancelBreakEngine();
  checker_.reset();
  SceneBase2::cleanup();
}

void PlayScene::mainHeadDelegateGoback() {
  // A solve still running finishes on its worker; its answer must find no page to reach. One
  // not started yet must not start while the page slides away.
  unschedule("play.solve");
  if (browseEngine_) browseEngine_->cancelled = true;
  cancelBreakEngine();
  goback(this, TouchPhase::Ended);
}

void PlayScene::onKeyReleased(int keyCode) {
  if (keyCode != keys::kBack) {
    onShortcut(keyCode);
    return;
  }
  if (Node* dialog = openDialog()) {
    Ref<Node> keep(dialog);
    dialog->removeFromParent();
    return;
  }
  if (feature_ == FeatureBrowse) {
    mainHeadDelegateGoback();
    return;
  }
  // A playing page is never left by the back key, not even one pushed over the normal page:
  // those close through the header's button and its question. The program goes to the
  // background instead (on the desktop, the window is minimised).
  HostBridge::moveAppToBackground();
}

void PlayScene::onShortcut(int keyCode) {
  // Shortcuts act as the buttons they stand for, and only where the button could be pressed:
  // not under a dialog, a paused game's mask or the new-game sheet.
  if (openDialog() != nullptr || childByTag(kPauseMaskTag) != nullptr) return;
  if (feature_ == FeatureBrowse) {
    if (keyCode == keys::kLeft) toolbarLayerPrevStep();
    if (keyCode == keys::kRight) toolbarLayerNextStep();
    return;
  }
  switch (keyCode) {
    case keys::kUndo: toolbarLayerUndo(); break;
    case keys::kRedo: redoMove(); break;
    case keys::kHint: toolbarLayerHint(); break;
    case keys::kNewGame:
      if (feature_ == FeatureNormal) mainHeaderDelegateNewGame();
      break;
    case keys::kHelp: openHelpPage(); break;
    default: break;
  }
}

void PlayScene::didDialogOKClicked(RefCounted* context) {
  auto* id = dynamic_cast<DialogId*>(context);
  if (id == nullptr) return;
  if (id->value == kDialogRestart) restartNow();
  if (id->value == kDialogCloseGame) mainHeadDelegateGoback();
  if (id->value == kDialogGuankaRankingFirstIn || id->value == kDialogTotalRankingFirstIn) rankingOfferAnswered(id->value, true);
}

void PlayScene::didDialogExitClicked(RefCounted* context) {
  auto* id = dynamic_cast<DialogId*>(context);
  if (id == nullptr) return;
  if (id->value == kDialogGuankaRankingFirstIn || id->value == kDialogTotalRankingFirstIn) rankingOfferAnswered(id->value, false);
}

std::string PlayScene::localized(const std::string& key) const {
  return LocalizableUtil::getInstance()->getStringForKey(key);
}

void PlayScene::playSound(const char* name) const { AudioHelper::sharedInstance()->playSound(name); }

}  // namespace vorlane
