#include "play/PlayScene.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "content/GameEntry.h"
#include "content/PuzzleKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "host/HostBridge.h"
#include "online/ScoreUtility.h"
#include "play/AnswerText.h"
#include "play/GameResultLayer.h"
#include "play/InputDataLayer.h"
#include "play/MenuLayer.h"
#include "play/RatingPromptSchedule.h"
#include "play/ReqCommentLayer.h"
#include "play/SnapshotFiles.h"
#include "play/WonDealRecord.h"
#include "shell/AppParam.h"
#include "shell/AudioHelper.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "solver/EngineWrapper.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "storage/StoreSettings.h"
#include "storage/Utility.h"
#include "table/SolverHintSource.h"
#include "table/view/NumberedDeals.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/ImageButton.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/StatusLayers.h"
#include "widgets/TextButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr const char* kBoardChangedNotification = "KNotificationBoardChanged";
constexpr Color kStatusText{255, 255, 255, 255};

const StoreTableSettings& storeSettings() {
  static const StoreTableSettings settings;
  return settings;
}

const char* levelKey(int level) {
  switch (level) {
    case LevelEasy: return "SETTING_LEVEL_VALUE_EASY";
    case LevelNormal: return "SETTING_LEVEL_VALUE_NORMAL";
    case LevelHard: return "SETTING_LEVEL_VALUE_HARD";
    case LevelExpert: return "SETTING_LEVEL_VALUE_EXPERT";
    case LevelMaster: return "SETTING_LEVEL_VALUE_MASTER";
    case LevelRandom: return "SETTING_LEVEL_VALUE_RANDOM";
    default: return nullptr;
  }
}

// A catalogue entry is "deal,second,breaktime"; anything else starts no game.
bool splitEntry(const std::string& entry, int& deal, int& breakTime) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = entry.find(',', start);
    fields.push_back(entry.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 3) return false;
  char* end = nullptr;
  const long first = std::strtol(fields[0].c_str(), &end, 10);
  if (fields[0].empty() || *end != '\0' || first < 1 || first > 2147483647L) return false;
  const long third = std::strtol(fields[2].c_str(), &end, 10);
  if (fields[2].empty() || *end != '\0' || third < 0 || third > 2147483647L) return false;
  deal = static_cast<int>(first);
  breakTime = static_cast<int>(third);
  return true;
}

// The confirmation dialogs carry which question they asked.
class DialogId : public RefCounted {
 public:
  explicit DialogId(int id) : value(id) {}
  int value;
};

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

  const Size visible = Engine::current()->visibleSize();
  notifyLayer_ = InforNotifyLayer::create();
  addChild(notifyLayer_, kNoticeDepth);
  boardWidth_ = std::min(static_cast<int>(visible.width), kDesignWidthCap);
  if (AppParam::getInstance()->getBannerHeight() < 0) {
    // FIXME: ask the host for the banner's height once it can tell.
    AppParam::getInstance()->setBannerHeight(150);
  }
  scale_ = visible.width < kDesignWidthCap ? visible.width / kDesignWidthCap : 1.0f;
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
  }

  Engine::current()->notifications().addObserver(this, kBoardChangedNotification,
                                                 [this](const Notification&) { loadBackground(); });
  startByFeature();
  if (feature_ == FeatureNormal) {
    scheduleOnce("play.ratingcheck", [this](float dt) { awakeUserComment(dt); }, kRatingCheckDelay);
  }
  return true;
}

void PlayScene::loadBackground() {
  const int theme = FcUserDefault::read(prefs::kThemeBackgroundType);
  const std::string file =
      getImagePathWidthName("back" + std::to_string(theme >= 0 && theme <= 4 ? theme + 1 : 1) + ".png");
  const Size visible = Engine::current()->visibleSize();
  if (backgroundSprite_) backgroundSprite_->removeFromParent();
  backgroundSprite_ = Sprite::create(file);
  if (!backgroundSprite_) return;
  // Cover the page whatever its shape, cutting off what does not fit.
  const Size picture = backgroundSprite_->contentSize();
  if (picture.width > 0 && picture.height > 0) {
    backgroundSprite_->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
  }
  backgroundSprite_->setPosition(visible.width / 2, visible.height / 2);
  backgroundSprite_->setName("background");
  addChild(backgroundSprite_, -1);
}

void PlayScene::setHeadBar() {
  const Size visible = Engine::current()->visibleSize();
  const float height = kHeaderHeight * scale_;
  headLayer_ = ColorLayer::create({0, 0, 0, 76}, {visible.width, height});
  headLayer_->setName("header");
  headLayer_->setPosition(0, visible.height - height);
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

void PlayScene::setNormalHeaderBar() {
  const Size visible = Engine::current()->visibleSize();
  answerHeader_ = PageHeaderLayer::createHeader([this] { mainHeadDelegateGoback(); },
                                                localized("BREAK_PUZZLE_ANSWER_PAGE_TITLE"));
  if (!answerHeader_) return;
  answerHeader_->setName("answerheader");
  answerHeader_->setPosition(0, visible.height - answerHeader_->contentSize().height);
  if (ImageButton* menu = answerHeader_->AddRightImageButton_1("menu-normal-btn.png", "menu-normal-btn-press.png",
                                                               [this] { showPopupMenu(); })) {
    menu->setName("answermenu");
  }
  addChild(answerHeader_, 4);
}

void PlayScene::buildAnswerPanels() {
  const Size visible = Engine::current()->visibleSize();
  const Point centre{visible.width / 2, visible.height / 2};
  waitLayer_ = WaitLayer::createLayer(localized("BREAK_WAIT_LAYER_TEXT"));
  if (waitLayer_) {
    waitLayer_->setName("answerwait");
    waitLayer_->setPosition(centre);
    addChild(waitLayer_, 6);
  }
  errorLayer_ = ErrorLayer::createLayer(localized("BREAK_ERROR_NO_SOLUTION"));
  if (errorLayer_) {
    errorLayer_->setName("answererror");
    errorLayer_->setPosition(centre);
    errorLayer_->setVisible(false);
    addChild(errorLayer_, 6);
  }
}

void PlayScene::buildStatusBar() {
  const Size visible = Engine::current()->visibleSize();
  const float height = kStatusBarHeight * scale_;
  const float headerHeight = answerHeader_ ? answerHeader_->contentSize().height : kHeaderHeight * scale_;
  statusBar_ = ColorLayer::create({0, 0, 0, 76}, {visible.width, height});
  statusBar_->setName("statusbar");
  statusBar_->setPosition(0, visible.height - headerHeight - height);
  addChild(statusBar_, 4);

  timerLayer_ = TimerLayer::create([this] { pauseGame(); }, height, scale_);
  timerLayer_->setPosition(40, 0);
  statusBar_->addChild(timerLayer_);

  moveLabel_ = Label::create("", 36 * scale_, kStatusText);
  moveLabel_->setName("moves");
  moveLabel_->setAnchorPoint({1, 0.5f});
  moveLabel_->setPosition(visible.width - 40, height / 2);
  statusBar_->addChild(moveLabel_);

  levelLabel_ = Label::create("", 36 * scale_, kStatusText);
  levelLabel_->setName("level");
  levelLabel_->setPosition(visible.width / 2, height / 2);
  statusBar_->addChild(levelLabel_);

  thinkingLabel_ = Label::create(localized("THINKING_LABEL_TITLE"), 36, kStatusText);
  thinkingLabel_->setName("thinking");
  thinkingLabel_->setPosition(visible.width / 2, statusBar_->position().y - 32);
  thinkingLabel_->setVisible(false);
  addChild(thinkingLabel_, 4);

  if (feature_ == FeatureBrowse) {
    // Only the step counter means anything on the answer page.
    timerLayer_->enableTimer(false);
    timerLayer_->setVisible(false);
    levelLabel_->setVisible(false);
  }
}

void PlayScene::setToolbar(ToolbarType type) {
  const Size visible = Engine::current()->visibleSize();
  toolbar_ = ToolbarLayer::create(type, this);
  // It sits 20 above the advertising banner, whose height is in device pixels.
  const float pixelScale = Engine::current()->pixelScale();
  const float banner = AppParam::getInstance()->getBannerHeight();
  toolbar_->setPosition(0, (pixelScale > 0 ? banner / pixelScale : banner) + 20);
  addChild(toolbar_, 5);
  // The answer toolbar never folds away.
  if (type != ToolbarPlaying) return;

  foldSprite_ = Sprite::create(getImagePathWidthName("fold.png"));
  if (foldSprite_) {
    foldSprite_->setName("fold");
    foldSprite_->setScale(scale_);
    foldSprite_->setPosition(visible.width / 2, toolbar_->position().y + toolbar_->contentSize().height / 2);
    foldSprite_->setVisible(false);
    addChild(foldSprite_, 5);
  }
}

void PlayScene::buildBoard() {
  const Size visible = Engine::current()->visibleSize();
  BoardLayerOptions options;
  options.settings = &storeSettings();
  options.dealSource = numberedDeal;
  options.imagePath = getImagePathWidthName;
  options.textLookup = [this](const std::string& key) {
    std::string text = localized(key);
    return text.empty() ? key : text;
  };
  options.playSound = [](const char* name) { AudioHelper::sharedInstance()->playSound(name); };
  // English words are longer: its buttons are wider.
  options.alertButtonWidth = currentLanguage() == 2 ? 400 : 300;
  options.autoMoveTiming = {[] { return AppParam::getInstance()->getAutoMoveTime(); },
                            [] { AppParam::getInstance()->setShortAutoMoveTime(); },
                            [] { AppParam::getInstance()->setStandardAutoMoveTime(); }};
  const float gap = feature_ == FeatureBrowse ? kAnswerBoardGapBelowStatusBar : kBoardGapBelowStatusBar;
  const float height = statusBar_->position().y - gap;
  const float x = static_cast<float>(static_cast<int>((visible.width - boardWidth_) / 2));
  board_ = BoardLayer::create({x, 0}, {static_cast<float>(boardWidth_), height}, this, options);
  board_->setFontScale(scale_);
  if (feature_ != FeatureBrowse) board_->model().setHintSource(std::make_unique<SolverHintSource>());
  addChild(board_, 1);
}

void PlayScene::startByFeature() {
  switch (feature_) {
    case FeatureNormal:
      startNormalPlay();
      break;
    case FeatureWindowsFreeCell: {
      wonDeals_ = WonDealRecord::load(WonDealRecord::defaultPath());
      if (!wonDeals_.loadProblem().empty()) logError(wonDeals_.loadProblem());
      realNewGameWindowsFreeCellWith(dealNumber_, false);
      addScore_ = true;
      break;
    }
    case FeatureGuanka: {
      bool continued = false;
      if (guankaItem_.isCurrent) {
        const auto restored = restoreStageFile(stageSnapshotPath(), board_->model(), guankaItem_.dealNumber);
        if (restored) {
          dealNumber_ = guankaItem_.dealNumber;
          breakTime_ = guankaItem_.breakTime;
          timerLayer_->setTimerStartSeconds(restored.value().table.timerSeconds);
          levelLabel_->setText(std::to_string(guankaItem_.position + 1) + "/" +
                               std::to_string(guankaItem_.lastPosition + 1));
          continued = true;
        }
      }
      if (!continued) realNewGameFightWith(guankaItem_, false);
      break;
    }
    case FeatureBrowse:
      scheduleOnce("play.solve", [this](float dt) { startSolveTheEndgame(dt); }, kSolveDelay);
      HostBridge::showFullScreenAds();
      break;
    case FeatureLoadGame:
      levelLabel_->setText("");
      if (!restoreFromFile(loadFilePath_)) {
        requestShowNotifyDlgWithText(localized("LOAD_GAME_FAILED").empty() ? "This saved game cannot be opened."
                                                                            : localized("LOAD_GAME_FAILED"));
      }
      // A loaded game never earns points, whatever its file says.
      addScore_ = false;
      break;
    default:
      break;
  }
  applyDisplaySettings();
}

void PlayScene::startNormalPlay() {
  if (restoreFromFile(playSnapshotPath())) return;
  if (FcUserDefault::read(prefs::kPuzzleExtractedSucc) != 0) {
    realNewGamePlayWithLevel(FcUserDefault::readInt(prefs::kLastPlayLevel.key, 2), false);
    addScore_ = true;
    return;
  }
  waitingForPuzzles_ = true;
  Engine::current()->notifications().addObserver(this, puzzlekeys::kPuzzleReadFinished,
                                                 [this](const Notification&) { puzzlesReadFinished(); });
}

void PlayScene::puzzlesReadFinished() {
  waitingForPuzzles_ = false;
  Engine::current()->notifications().removeObserver(this, puzzlekeys::kPuzzleReadFinished);
  realNewGamePlayWithLevel(FcUserDefault::readInt(prefs::kLastPlayLevel.key, prefs::kLastPlayLevelAfterUnpacking),
                           false);
  addScore_ = true;
}

bool PlayScene::restoreFromFile(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return false;
  auto restored = restoreGameFile(path, board_->model(), feature_);
  if (!restored) {
    logError(restored.error().message + "; starting a fresh game");
    return false;
  }
  const GameSnapshot& game = restored.value();
  level_ = game.level;
  dealNumber_ = game.dealNumber;
  breakTime_ = game.breakTime;
  addScore_ = game.addScore;
  timerLayer_->setTimerStartSeconds(game.table.timerSeconds);
  if (feature_ == FeatureNormal) setGameLevelLabel(level_);
  updateMoveNumLabel(static_cast<int>(board_->model().history().size()));
  return true;
}

void PlayScene::applyDisplaySettings() {
  if (feature_ == FeatureBrowse) return;
  timerLayer_->enableTimer(FcUserDefault::read(prefs::kSettingTimerEnable) != 0);
  if (isRunning()) timerResume();
  moveLabel_->setVisible(FcUserDefault::read(prefs::kSettingMoveNumEnable) != 0);
}

void PlayScene::startFreshTimer() {
  timerLayer_->stopTimer();
  timerLayer_->enableTimer(FcUserDefault::read(prefs::kSettingTimerEnable) != 0);
  timerLayer_->resetTimer();
  // A page still being built starts its clock when it comes on screen.
  if (isRunning()) timerLayer_->startTimer();
}

void PlayScene::realNewGamePlayWithLevel(int level, bool animated) {
  GameEntry* catalogue = GameEntry::getInstance();
  const std::string entry = catalogue ? catalogue->getNextPuzzle(level) : std::string();
  if (entry.empty()) return;
  level_ = level;
  int deal = 0;
  int ticks = 0;
  if (!splitEntry(entry, deal, ticks)) {
    logError("puzzle entry '" + entry + "' is not deal,second,breaktime; no game started");
    return;
  }
  cancelBreakEngine();
  dealNumber_ = deal;
  breakTime_ = ticks;
  if (!board_) return;
  board_->model().updateBoardWith(feature_, dealNumber_, animated);
  startFreshTimer();
  setGameLevelLabel(level_);
}

void PlayScene::realNewGamePlayRandomWith(bool) {
  cancelBreakEngine();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  dealNumber_ = std::rand() % 1999999 + 8000000;
  level_ = LevelRandom;
  if (board_) {
    board_->model().updateBoardWith(feature_, dealNumber_, true);
    startFreshTimer();
    setGameLevelLabel(level_);
  }
  breakTime_ = kBreakTimeThreshold;
  startTimingDeal();
}

void PlayScene::realNewGameWindowsFreeCellWith(int number, bool animated) {
  cancelBreakEngine();
  dealNumber_ = number;
  if (levelLabel_) {
    std::string game = localized("GAME");
    levelLabel_->setText((game.empty() ? "Game" : game) + " #" + std::to_string(number));
  }
  level_ = LevelNormal;
  if (board_) {
    board_->model().updateBoardWith(feature_, number, animated);
    startFreshTimer();
  }
  breakTime_ = kBreakTimeThreshold;
  startTimingDeal();
}

bool PlayScene::dealForScript(int number) {
  if (!board_ || number < 1) return false;
  realNewGameWindowsFreeCellWith(number, true);
  Endgame layout;
  board_->model().getEndgamesFromBoard(layout);
  return !layout.empty() && !layout[0].empty();
}

void PlayScene::realNewGameFightWith(const PlayStage& stage, bool animated) {
  if (stage.text.empty()) return;
  cancelBreakEngine();
  level_ = stage.level;
  if (!board_) return;
  dealNumber_ = stage.dealNumber;
  breakTime_ = stage.breakTime;
  board_->model().updateBoardWith(feature_, dealNumber_, animated);
  startFreshTimer();
  if (levelLabel_) {
    levelLabel_->setText(std::to_string(stage.position + 1) + "/" + std::to_string(stage.lastPosition + 1));
  }
}

void PlayScene::startTimingDeal() {
  breakEngine_ = EngineWrapper::createWithNumber(dealNumber_, false, this);
  if (!breakEngine_) return;
  breakStartTime_ = Utility::getMillSecond();
  if (!breakEngine_->solve()) {
    // No worker: the deal keeps the default effort.
    breakEngine_.reset();
  }
}

void PlayScene::cancelBreakEngine() {
  if (!breakEngine_) return;
  // The worker keeps the request alive; the flag makes sure its answer is dropped.
  breakEngine_->cancelled = true;
  breakEngine_.reset();
}

void PlayScene::cancelBrowseEngine() {
  if (!browseEngine_) return;
  browseEngine_->cancelled = true;
  browseEngine_.reset();
}

void PlayScene::startSolveTheEndgame(float) {
  cancelBrowseEngine();
  browseEngine_ = EngineWrapper::createWithEndgame(browseLayout_, false, this);
  if (browseEngine_ && browseEngine_->solve()) return;
  // No worker could start: nothing will ever answer, so the panel must not keep waiting.
  browseEngine_.reset();
  logError("the answer page could not start the solver");
  if (waitLayer_) waitLayer_->setVisible(false);
  showAnswerError("BREAK_ERROR_FAIL");
}

void PlayScene::showAnswerError(const char* key) {
  if (!errorLayer_) return;
  errorLayer_->setText(localized(key));
  errorLayer_->setVisible(true);
}

void PlayScene::updatBrowseBoardWith(const std::vector<HintResult*>& hints) {
  if (!board_) buildBoard();
  std::vector<Move> moves;
  moves.reserve(hints.size());
  for (const HintResult* hint : hints) {
    if (hint) moves.push_back(moveFromHint(*hint));
  }
  const LoadResult shown = board_->model().updateBrowserWithMoves(browseLayout_, moves);
  if (!shown.startedPlay()) {
    // The solver took a layout the table cannot lay out: there is nothing to step through.
    logError("the answer's layout cannot be laid out: " + shown.message);
    board_->setVisible(false);
    showAnswerError("BREAK_ERROR_FAIL");
    return;
  }
  if (!toolbar_) setToolbar(ToolbarAnswer);
  answerMoves_ = std::move(moves);
}

void PlayScene::didSolveFinishedWith(int status, const std::vector<HintResult*>& results, void* context) {
  if (context == nullptr) return;
  if (browseEngine_ && context == browseEngine_.get()) {
    // The records belong to the request: it stays alive until this call is over.
    const std::shared_ptr<EngineWrapper> answered = std::move(browseEngine_);
    if (waitLayer_) waitLayer_->setVisible(false);
    if (status == kStatusSolved) {
      updatBrowseBoardWith(results);
    } else {
      showAnswerError(status == kStatusNoSolution ? "BREAK_ERROR_NO_SOLUTION" : "BREAK_ERROR_FAIL");
    }
    return;
  }
  if (!breakEngine_ || context != breakEngine_.get()) return;
  breakTime_ = static_cast<int>(Utility::getMillSecond() - breakStartTime_);
  breakEngine_.reset();
}

void PlayScene::setGameLevelLabel(int level) {
  if (!levelLabel_ || (feature_ != FeatureNormal && feature_ != FeatureBrowse)) return;
  if (const char* key = levelKey(level)) {
    const std::string name = localized(key);
    levelLabel_->setText(name.empty() ? key : name);
  }
}

PlayFields PlayScene::playFields() const {
  PlayFields fields;
  fields.dealNumber = dealNumber_;
  fields.level = level_;
  fields.breakTime = breakTime_;
  fields.timerSeconds = timerLayer_ ? timerLayer_->getTimerBySeconds() : 0;
  fields.addScore = addScore_;
  return fields;
}

void PlayScene::saveCurrentBoard() {
  if (feature_ != FeatureNormal || !board_ || waitingForPuzzles_) return;
  // Nothing dealt yet (the packs never arrived): there is no game to keep.
  if (!board_->model().isGameOver() && !hasGameInPlay()) return;
  const SnapshotStatus status = savePlaySnapshot(board_->model(), playFields());
  if (!status) logError(std::string(kPlaySnapshotFileName) + ": " + status.error().message);
}

void PlayScene::saveGuankaFight() {
  if (feature_ != FeatureGuanka || !board_ || !guankaItem_.isCurrent) return;
  const SnapshotStatus status = saveStageSnapshot(board_->model(), guankaItem_.dealNumber,
                                                  timerLayer_ ? timerLayer_->getTimerBySeconds() : 0);
  if (!status) logError(std::string(kStageSnapshotFileName) + ": " + status.error().message);
}

void PlayScene::timerPause() {
  if (timerLayer_) timerLayer_->stopTimer();
}

void PlayScene::timerResume() {
  if (feature_ == FeatureBrowse) return;
  // No clock before the first deal (the packs may still be unpacking) nor after the end.
  if (timerLayer_ && hasGameInPlay() && !childByTag(kPauseMaskTag)) timerLayer_->startTimer();
}

bool PlayScene::hasGameInPlay() const {
  if (!board_ || board_->model().isGameOver()) return false;
  Endgame layout;
  board_->model().getEndgamesFromBoard(layout);
  for (const auto& row : layout) {
    for (const auto& card : row) {
      if (card != kEmptySlot && !card.empty()) return true;
    }
  }
  return false;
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
  if (keyCode == keys::kBack && feature_ == FeatureBrowse && openDialog() == nullptr) {
    mainHeadDelegateGoback();
    return;
  }
  SceneBase2::onKeyReleased(keyCode);
}

void PlayScene::requestShowNotifyDlgWithText(const std::string& text) {
  if (!notifyLayer_) return;
  const Size visible = Engine::current()->visibleSize();
  notifyLayer_->showText(text, {visible.width / 2, visible.height / 2}, false);
}

void PlayScene::showOrHideThinkingLabel(bool show) {
  if (!thinkingLabel_) return;
  // Only deals the solver finds hard take long enough for the label to mean anything.
  thinkingLabel_->setVisible(show && breakTime_ >= kBreakTimeThreshold);
}

void PlayScene::notifyGameWinToMainPage(bool, GameOverType type) {
  // Stepping to the end of an answer wins nothing.
  if (feature_ == FeatureBrowse) return;
  if (type == GameOverWin) {
    // A won game's clock stays still, even when tapped, until a new deal or a restart.
    if (timerLayer_) {
      timerLayer_->enableTimer(false);
      timerLayer_->stopTimer();
    }
    // The game is over: the next start must not bring it back.
    if (feature_ == FeatureNormal) saveCurrentBoard();
    showWinResult();
    playSound("win");
    HostBridge::showFullScreenAds();
  } else if (type == GameOverNoMove) {
    showNoMoveLeft();
    playSound("invalid");
    HostBridge::showFullScreenAds();
  }
}

void PlayScene::showWinResult() {
  Ref<GameResultLayer> dialog;
  switch (feature_) {
    case FeatureNormal:
    case FeatureWindowsFreeCell: {
      const bool hasNext = !(feature_ == FeatureWindowsFreeCell && dealNumber_ >= kLastDealNumber);
      // A numbered deal pays only while it is not among the recent wins.
      const bool earns = addScore_ && (feature_ != FeatureWindowsFreeCell || addWindowsFreeCellWinNumber(dealNumber_));
      const int points = earns ? ScoreUtility::getScoreValueByDifficulty(level_) : 0;
      dialog = GameResultLayer::create(GameTypeNormal, earns ? fmt::format("+{}", points) : std::string(), this,
                                       hasNext);
      if (dialog) dialog->showOn(*this);
      if (earns) {
        ScoreUtility* keeper = ScoreUtility::getInstance();
        keeper->setScore(keeper->getScore() + points);
        keeper->startUpdateUserStatus();
      }
      return;
    }
    case FeatureGuanka: {
      const int progress = ScoreUtility::getInstance()->getGuankaIndex();
      // Only the first win of a stage names it: that is the stage the player just conquered.
      const std::string text = progress == guankaItem_.position ? stageNameText() : std::string();
      dialog = GameResultLayer::create(GameTypeFight, text, this, progress < guankaItem_.lastPosition);
      if (dialog) dialog->showOn(*this);
      // The stage list moves the player's progress on, so the next stage is open by the time
      // the player asks for it.
      Engine::current()->notifications().post(kStageFinishedNotification,
                                              {{"n", fmt::format("{}", guankaItem_.position)}});
      return;
    }
    case FeatureLoadGame:
      dialog = GameResultLayer::create(GameTypeLoad, "", this, false);
      if (dialog) dialog->showOn(*this);
      return;
    default:
      return;
  }
}

std::string PlayScene::stageNameText() const {
  return fmt::format("{}{}{}", localized("DI"), guankaItem_.position + 1, localized("GUAN"));
}

void PlayScene::showNoMoveLeft() {
  // The clock keeps running: the player may still take moves back instead.
  auto dialog = ConfirmLayer::create("", localized("GAME_RESULT_NO_POSSIBLE_MOVE"), localized("GAME_RESULT_RESTART"),
                                     this, makeRef<DialogId>(kDialogRestart));
  if (dialog) addChild(dialog, kNoticeDepth + 1, kDialogTag);
}

bool PlayScene::addWindowsFreeCellWinNumber(int number) { return wonDeals_.addWindowsFreeCellWinNumber(number); }

void PlayScene::resultDlgRestartGame() {
  if (board_) restartNow();
  // A deal replayed after winning it earns nothing; a stage won again earns nothing anyway.
  if (feature_ == FeatureNormal || feature_ == FeatureWindowsFreeCell) addScore_ = false;
}

void PlayScene::resultDlgGotoNextGame() {
  switch (feature_) {
    case FeatureGuanka: {
      if (guankaItem_.position >= guankaItem_.lastPosition) return;
      const Ref<GuankaItem> next =
          guankaSource_ ? guankaSource_->getGuankaAtIndex(guankaItem_.position + 1) : Ref<GuankaItem>();
      if (next) {
        guankaItem_ = PlayStage::from(*next);
        realNewGameFightWith(guankaItem_, true);
      } else {
        logError(fmt::format("stage {} is not available; the finished game stays", guankaItem_.position + 2));
      }
      playSound("start");
      return;
    }
    case FeatureWindowsFreeCell: {
      if (dealNumber_ >= kLastDealNumber) return;
      const int next = dealNumber_ + 1;
      realNewGameWindowsFreeCellWith(next, true);
      addScore_ = true;
      FcUserDefault::save(prefs::kWindowsFcGameNumber, next);
      playSound("start");
      return;
    }
    case FeatureNormal:
      if (level_ == LevelRandom) {
        realNewGamePlayRandomWith(true);
      } else {
        realNewGamePlayWithLevel(level_, true);
      }
      addScore_ = true;
      playSound("start");
      return;
    default:
      return;
  }
}

void PlayScene::awakeUserComment(float) {
  const std::string stored = FcUserDefault::read(prefs::kWakeUserComment);
  const long now = Utility::getNowIntervalInt();
  switch (ratingPromptStep(stored, now)) {
    case RatingPromptStep::Schedule:
      FcUserDefault::save(prefs::kWakeUserComment, ratingPromptDueValue(now));
      return;
    case RatingPromptStep::Show:
      if (auto prompt = ReqCommentLayer::createLayer()) prompt->showOn(*this);
      return;
    case RatingPromptStep::Wait:
    case RatingPromptStep::Never:
      return;
  }
}

void PlayScene::updateMoveNumLabel(int moves) {
  updateMoveNumberLabel(localized("MAIN_PAGE_MOVE_PREFIX") + std::to_string(moves));
}

void PlayScene::updateMoveNumberLabel(const std::string& text) {
  if (moveLabel_) moveLabel_->setText(text);
}

void PlayScene::showOrHideToolbar() {
  if (!toolbar_ || feature_ == FeatureBrowse) return;
  bool willShow = false;
  if (!toolbar_->showOrHideToolbar(willShow)) return;
  if (willShow && foldSprite_) foldSprite_->setVisible(false);
}

void PlayScene::showOrHideToolbarFinished(bool shown) {
  if (foldSprite_) foldSprite_->setVisible(!shown);
}

void PlayScene::pauseGame() {
  if (childByTag(kPauseMaskTag) || !board_) return;
  const Size visible = Engine::current()->visibleSize();
  auto mask = ColorLayer::create({0, 0, 0, 76}, visible);
  mask->setName("pausemask");
  // The paused table must not take a touch.
  auto touches = TouchListener::create();
  touches->swallowsTouches = true;
  touches->onBegan = [](const Touch&) { return true; };
  mask->addTouchListener(touches);
  auto play = ImageButton::createButton({400, 400}, "play-big.png", "play-big.png", [this] { resumeGame(); });
  play->setName("resume");
  play->setPosition(visible.width / 2, visible.height / 2);
  mask->addChild(play);
  addChild(mask, kNoticeDepth - 1, kPauseMaskTag);
  timerLayer_->stopTimer();
  board_->pauseBoard();
}

void PlayScene::resumeGame() {
  if (Node* mask = childByTag(kPauseMaskTag)) {
    // The mask goes after its button's handler has returned.
    scheduleOnce("play.unmask", [mask = Ref<Node>(mask)](float) { mask->removeFromParent(); }, 0);
    mask->setTag(kNoTag);
  }
  if (board_) board_->resumeBoard();
  timerResume();
}

void PlayScene::mainHeaderDelegateWinFreeCell() {
  playSound("btn");
  auto dialog = ConfirmLayer::create("", localized("CLOSE_CURRENT_GAME"), localized("OK"), this,
                                     makeRef<DialogId>(kDialogCloseGame));
  if (dialog) addChild(dialog, kNoticeDepth + 1, kDialogTag);
}

void PlayScene::toolbarLayerAnswer() {
  if (feature_ == FeatureBrowse || !board_) return;
  // A won game has nothing left to answer: not even the button's sound.
  if (board_->model().isGameOver()) return;
  Endgame layout;
  board_->model().getEndgamesFromBoard(layout);
  if (layout.size() == 10) {
    auto scene = createBrowseScene(layout);
    if (findIn(scene.get()) != nullptr) {
      Engine::current()->pages().push(scene, PageTransition::slideInFromRight(kSlideSeconds));
    }
  }
  playSound("btn");
}

void PlayScene::toolbarLayerPrevStep() {
  if (board_) board_->model().prevMove();
}

void PlayScene::toolbarLayerNextStep() {
  if (board_) board_->model().nextMove();
}

void PlayScene::showPopupMenu() {
  if (!answerHeader_) return;
  std::vector<Ref<SdMenuItem>> items;
  items.push_back(SdMenuItem::create(localized("MENU_TITLE_COPY_ANSWER"),
                                     [this](const std::string& payload) { popupMenuCopyAnswer(payload); }));
  // The arrow points up at the menu button from the header's lower edge.
  const Point button = answerHeader_->getAnchorPosForRight_1();
  const Point anchor{answerHeader_->position().x + button.x, answerHeader_->position().y};
  if (auto menu = MenuLayer::create(std::move(items), this, MenuDropDown, anchor)) {
    menu->showOn(*this);
    menu->show();
  }
  playSound("btn");
}

void PlayScene::popupMenuCopyAnswer(const std::string&) {
  if (answerMoves_.empty()) return;
  const AnswerTexts texts{localized("COPY_ANSWER_MOVE_TO"), localized("COPY_ANSWER_TO_TEMP"),
                          localized("COPY_ANSWER_TO_EMPTY"), localized("COPY_ANSWER_TO_OUT"),
                          localized("COPY_ANSWER_EXPLAIN")};
  HostBridge::copyString(buildAnswerText(answerMoves_, texts));
  // The host gives no word on whether the clipboard took it.
  requestShowNotifyDlgWithText(localized("COPY_ANSWER_SUCCEED"));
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

void PlayScene::toolbarLayerRestart() {
  if (!board_) return;
  if (board_->model().history().empty()) {
    restartNow();
    return;
  }
  playSound("btn");
  auto dialog = ConfirmLayer::create("", localized("RESTART_GAME_TITLE"), localized("OK"), this,
                                     makeRef<DialogId>(kDialogRestart));
  if (dialog) addChild(dialog, kNoticeDepth + 1, kDialogTag);
}

void PlayScene::restartNow() {
  if (!board_) return;
  startFreshTimer();
  board_->model().restart();
  playSound("start");
}

void PlayScene::toolbarLayerHint() {
  if (board_) board_->model().hintGame();
}

void PlayScene::toolbarLayerUndo() {
  if (board_) board_->model().withdraw();
}

void PlayScene::didDialogOKClicked(RefCounted* context) {
  auto* id = dynamic_cast<DialogId*>(context);
  if (id == nullptr) return;
  if (id->value == kDialogRestart) restartNow();
  if (id->value == kDialogCloseGame) mainHeadDelegateGoback();
}

void PlayScene::didDialogExitClicked(RefCounted*) {}

std::string PlayScene::localized(const std::string& key) const {
  return LocalizableUtil::getInstance()->getStringForKey(key);
}

void PlayScene::playSound(const char* name) const { AudioHelper::sharedInstance()->playSound(name); }

}  // namespace vorlane
