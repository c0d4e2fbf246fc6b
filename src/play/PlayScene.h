#pragma once
// The game page: the card table with its status bar (timer, move counter, level), toolbar and
// notices. It starts every game (puzzle packs by level, random and numbered deals, stages, a
// saved game), keeps the game's identity, saves it when it leaves the screen or the
// application goes to the background, and restores it on the next start.
//
//   engine.pages().run(PlayScene::createScene());            // normal play
//   engine.pages().push(PlayScene::createWindowsFreeCellScene(617));
//
// A won game shows the result dialog and pays its level's points once (a numbered deal only
// while it is not among the last 100 won); a game with no move left offers a restart. The
// normal page asks for a rating two days after its first start.
//
// The new-game button opens a sheet of the five levels, a random deal and a numbered deal
// (typed into the number dialog, opened on a page of its own).
//
// The toolbar's answer button opens the answer page (FeatureBrowse) on a copy of the table: the
// solver works in the background behind a waiting panel, then the page lays the position out
// and steps through the answer forwards and backwards; its menu copies the answer as text. The
// answer page keeps no snapshot, runs no clock and counts no win.
//
// The page's code lives in one file per concern: PlayScene.cpp (building the page, its life cycle
// and keys), PlaySceneLayout.cpp, PlaySceneHeader.cpp (header and menus), PlaySceneGameStart.cpp,
// PlaySceneSnapshots.cpp, PlaySceneClock.cpp, PlaySceneResults.cpp, PlaySceneAnswer.cpp and
// PlaySceneTable.cpp (the table's requests and the toolbar); PlaySceneLinks.cpp holds the pages the header and
// its menus open, PlaySceneSave.cpp saving under a name, PlaySceneSettings.cpp following the settings.
//
// The header's menu opens the account and settings pages, the save dialog, the saved games (on
// the normal page) and the help page; its other buttons the ranking, the theme chooser and,
// on the normal page, the stage ladder.
//
// FIXME: not built yet: banner advertising.

#include <memory>
#include <string>
#include <vector>

#include "content/GuankaItem.h"
#include "content/GuankaList.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "play/GameLevel.h"
#include "play/InputDataLayerDelegate.h"
#include "play/MainPageHeadLayer.h"
#include "play/MenuLayerDelegate.h"
#include "play/SaveDataDelegate.h"
#include "play/ResultDialogDelegate.h"
#include "play/ToolbarLayer.h"
#include "play/SnapshotBoard.h"
#include "play/TimerLayer.h"
#include "play/WonDealRecord.h"
#include "shell/SceneBase2.h"
#include "solver/WinnabilityCheck.h"
#include "solver/enginedelegate.h"
#include "table/Endgame.h"
#include "table/PlayPageEventDelegate.h"
#include "table/Move.h"
#include "table/view/BoardLayer.h"
#include "widgets/ConfirmLayerDelegate.h"

namespace vorlane {

class EngineWrapper;
class MoreAppParamFetch;
class ErrorLayer;
class TextButton;
class InforNotifyLayer;
class PageHeaderLayer;
class WaitLayer;

// The stage being played, copied from the stage list's entry.
struct PlayStage {
  std::string text;
  int dealNumber = 0;
  int breakTime = 0;
  bool isCurrent = false;
  int level = 1;
  int position = 0;
  int lastPosition = 0;

  static PlayStage from(const GuankaItem& item) {
    return {item.text, item.dealNumber, item.breakTime, item.isCurrent, item.level, item.position, item.lastPosition};
  }
};

class PlayScene : public SceneBase2,
                  public PlayPageEventDelegate,
                  public ToolbarLayerDelegate,
                  public enginedelegate,
                  public ConfirmLayerDelegate,
                  public ResultDialogDelegate,
                  public InputDataLayerDelegate,
                  public MenuLayerDelegate,
                  public MainPageHeadLayerDelegate,
                  public SaveDataDelegate,
                  public GuankaListDelegate {
 public:
  static constexpr int kPlayPageTag = 20190507;
  static constexpr int kPauseMaskTag = 778834;
  static constexpr int kNoticeDepth = 450;
  static constexpr int kDesignWidthCap = 1440;
  static constexpr int kBreakTimeThreshold = 3000;
  static constexpr int kDialogCloseGame = 17697;
  static constexpr int kDialogRestart = 17698;
  static constexpr int kDialogGuankaRankingFirstIn = 17699;
  static constexpr int kDialogTotalRankingFirstIn = 17700;
  // The last numbered deal there is: its result dialog offers no next game.
  static constexpr int kLastDealNumber = 9999999;
  // The normal page checks the rating prompt this long after it is built.
  static constexpr float kRatingCheckDelay = 0.8f;
  static constexpr const char* kStageFinishedNotification = "KNotificationGuankaFinished";
  // At 1440 design pixels wide; narrower screens scale them.
  static constexpr float kHeaderHeight = 240;
  static constexpr float kStatusBarHeight = 100;
  // The table ends this far below the status bar; the answer page has no thinking label there.
  static constexpr float kBoardGapBelowStatusBar = 65;
  static constexpr float kAnswerBoardGapBelowStatusBar = 15;
  // A landscape window's cards are as large as a column of this many fits at full fan.
  static constexpr int kLandscapeFanCards = 11;
  // The answer page starts the solver this long after it is built.
  static constexpr float kSolveDelay = 0.7f;

  static engine::Ref<engine::Scene> createScene();
  static engine::Ref<engine::Scene> createWindowsFreeCellScene(int gameNumber);
  // None when the source gives no stage at `index` (a locked stage).
  static engine::Ref<engine::Scene> createGuankaScene(int index, GuankaSourceDelegate* source);
  static engine::Ref<engine::Scene> createLoadGameScene(const std::string& path);
  // The answer page for a copy of `layout` (the ten rows of a table).
  static engine::Ref<engine::Scene> createBrowseScene(const Endgame& layout);

  // The play page inside `scene`, if it holds one.
  static PlayScene* findIn(engine::Node* scene);

  PlayScene() = default;
  ~PlayScene() override;
  const char* kind() const override { return "PlayScene"; }

  // Builds the page and starts its game; false when the page cannot be shown.
  bool initWithFeature(AppFeatureType feature);

  AppFeatureType getAppFeature() const { return feature_; }
  void timerPause();
  void timerResume();
  // The automatic snapshots: "lastgame.plist" for normal play, the stage snapshot for a stage.
  void saveCurrentBoard();
  void saveGuankaFight();
  // The timer's pause: a mask over the table until its button is tapped.
  void pauseGame();
  void resumeGame();
  // The application goes to the background or comes back.
  void didEnterBackground();
  void willEnterForeground();

  // Game starts.
  void realNewGamePlayWithLevel(int level, bool animated);
  void realNewGamePlayRandomWith(bool animated);
  void realNewGameWindowsFreeCellWith(int number, bool animated);
  void realNewGameFightWith(const PlayStage& stage, bool animated);
  // A numbered deal on this page, dealt with the animation and timed like a numbered deal;
  // false when there is no such deal. For scripts.
  bool dealForScript(int number);
  // Goes back a page, dropping any solver work first.
  void mainHeadDelegateGoback() override;
  // The answer page: its header, the solve (the argument is the scheduler's and is not used),
  // laying the answer out, its menu and copying the answer.
  void setNormalHeaderBar();
  void startSolveTheEndgame(float seconds);
  void updatBrowseBoardWith(const std::vector<HintResult*>& hints);
  void showPopupMenu();
  void popupMenuCopyAnswer(const std::string& payload);
  // Records a won numbered deal in "wonarray.dat"; answers whether it was not recorded yet.
  bool addWindowsFreeCellWinNumber(int number);
  // The rating prompt check; the argument is the scheduler's and is not used.
  void awakeUserComment(float seconds);

  // What the page knows; for the script commands and tests.
  BoardLayer* board() const { return board_.get(); }
  TimerLayer* timerLayer() const { return timerLayer_.get(); }
  engine::Label* moveLabel() const { return moveLabel_.get(); }
  engine::Label* levelLabel() const { return levelLabel_.get(); }
  engine::Label* thinkingLabel() const { return thinkingLabel_.get(); }
  ToolbarLayer* toolbar() const { return toolbar_.get(); }
  MainPageHeadLayer* headLayer() const { return headLayer_.get(); }
  engine::Sprite* foldSprite() const { return foldSprite_.get(); }
  int dealNumber() const { return dealNumber_; }
  int level() const { return level_; }
  int breakTime() const { return breakTime_; }
  bool addScore() const { return addScore_; }
  bool waitingForPuzzles() const { return waitingForPuzzles_; }
  const std::shared_ptr<EngineWrapper>& breakEngine() const { return breakEngine_; }
  const WonDealRecord& wonDeals() const { return wonDeals_; }
  PageHeaderLayer* answerHeader() const { return answerHeader_.get(); }
  WaitLayer* waitLayer() const { return waitLayer_.get(); }
  ErrorLayer* errorLayer() const { return errorLayer_.get(); }
  const std::shared_ptr<EngineWrapper>& browseEngine() const { return browseEngine_; }
  const Endgame& browseLayout() const { return browseLayout_; }
  const std::vector<Move>& answerMoves() const { return answerMoves_; }
  const PlayStage& stage() const { return guankaItem_; }
  void setBreakTimeForTest(int ticks) { breakTime_ = ticks; }

  // Redo, the winnability mark, back to the last winnable position, finishing by itself, the
  // deal of the day and the statistics (PlaySceneRedo.cpp, PlaySceneMark.cpp,
  // PlaySceneFinish.cpp, PlaySceneStats.cpp).
  // Redo the last undone move: a long press on undo, and the keys Ctrl+Shift+Z and Ctrl+Y.
  bool redoMove();
  // Undoes back to the newest position the solver still wins, once the game is found lost.
  void backToLastWinnable();
  // Opens the statistics page on top of this one (the main menu's last item).
  void openStatistics();
  // Plays the game kept in a saved-game file on this page, the game before it ending as a new
  // deal would end it. For scripts.
  bool restoreForScript(const std::string& path);
  // Today's deal of the day on this page; false when the puzzles are not there.
  bool startDailyDeal(bool animated);
  // The deal of the day in play (YYYYMMDD), 0 for any other game.
  int dailyDay() const { return dailyDay_; }
  Winnability winnabilityMark() const { return mark_; }
  // A check or the search for the last winnable position has not answered yet.
  bool markPending() const { return markChecking_ || searchingBack_; }
  engine::Label* markLabel() const { return markLabel_.get(); }
  TextButton* backToWinnableButton() const { return backButton_.get(); }
  TextButton* finishButton() const { return finishButton_.get(); }
  WinnabilityChecker* winnabilityChecker() const { return checker_.get(); }

  // PlayPageEventDelegate.
  void requestShowNotifyDlgWithText(const std::string& text) override;
  void showOrHideThinkingLabel(bool show) override;
  void notifyGameWinToMainPage(bool over, GameOverType type) override;
  void updateMoveNumLabel(int moves) override;
  void updateMoveNumberLabel(const std::string& text) override;
  void showOrHideToolbar() override;

  // MainPageHeadLayerDelegate: the header's buttons.
  void mainHeaderDelegateNewGame() override;
  void mainHeaderDelegateThemeChange() override;
  void mainHeaderDelegateGuanka(engine::Point anchor) override;
  void mainHeaderDelegatePlayerRank() override;
  void mainHeaderDelegateMenu(engine::Point anchor) override;
  void mainHeaderDelegateWinFreeCell() override;

  // The pages and dialogs the header and its menus open, one call each (PlaySceneLinks.cpp).
  void openMePage();
  void openSettingsPage();
  void openSaveDialog();
  void openSavedGames();
  void openHelpPage();
  void openThemeChooser();
  void openPlayerRanking();
  void openStageList();

  // GuankaListDelegate: what the stage ladder opens above itself.
  void guankaListOpenStage(GuankaList& list, int position) override;
  void guankaListOpenRanking(GuankaList& list) override;
  void guankaListOpenRegistration(GuankaList& list) override;

  // SaveDataDelegate: saving the game on the table under a name.
  bool gameFileExistWithName(const std::string& name) override;
  bool startSaveGameWithName(const std::string& name) override;

  // The main menu's "me" item.
  void mainMenuDelegateMe();
  // The more-apps offer of the new-game sheet, fetched once when normal play is set up.
  void startGetMoreAppParam();
  const MoreAppParamFetch* moreAppFetch() const { return moreApps_.get(); }

  // ToolbarLayerDelegate.
  void toolbarLayerRestart() override;
  void toolbarLayerHint() override;
  void toolbarLayerUndo() override;
  void toolbarLayerRedo() override;
  void toolbarLayerAnswer() override;
  void toolbarLayerPrevStep() override;
  void toolbarLayerNextStep() override;
  void showOrHideToolbarFinished(bool shown) override;

  // enginedelegate.
  void didSolveFinishedWith(int status, const std::vector<HintResult*>& results, void* context) override;

  // ConfirmLayerDelegate.
  void didDialogOKClicked(engine::RefCounted* context) override;
  void didDialogExitClicked(engine::RefCounted* context) override;

  // ResultDialogDelegate.
  void resultDlgRestartGame() override;
  void resultDlgGotoNextGame() override;

  // InputDataLayerDelegate: a valid number typed into the number dialog opens that numbered
  // deal on a page of its own.
  void startWindowsFreeCellForGameNum(int number) override;

  // MenuLayerDelegate.
  void didMenuHideFinished(SdMenuItem* item) override;

  // Scene graph events.
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  // The window was resized: the page is built again at the new size around the same game.
  void visibleSizeDidChange() override;
  // The answer page's part of it: laid out again around the table and the step shown.
  void answerPageSizeDidChange();
  // The back key: an open dialog closes; the answer page goes back with its solve dropped;
  // any other page sends the program to the background and stays.
  void onKeyReleased(int keyCode) override;

 private:
  // The desktop's shortcuts: Ctrl+Z undo, H hint, Ctrl+N the new-game sheet, F1 the rules; on
  // the answer page the arrow keys step.
  void onShortcut(int keyCode);
  // The table's column: its width and left edge, and the scale of narrow screens.
  void placeColumn();
  // The lowest a column's bottom card may reach: just above the toolbar.
  float fanFloor() const;
  void loadBackground();
  void setHeadBar();
  void buildStatusBar();
  void setToolbar(ToolbarType type);
  void buildAnswerPanels();
  void showAnswerError(const char* key);
  void cancelBrowseEngine();
  void buildBoard();
  void startByFeature();
  void startNormalPlay();
  void puzzlesReadFinished();
  void applyDisplaySettings();
  // The page follows the settings and the theme for its whole life.
  void observeSettings();
  void applyTimerSetting();
  void applyMoveNumSetting();
  void setGameLevelLabel(int level);
  void startTimingDeal();
  void cancelBreakEngine();
  void restartNow();
  void startFreshTimer();
  bool hasGameInPlay() const;
  bool restoreFromFile(const std::string& path);
  PlayFields playFields() const;
  std::string localized(const std::string& key) const;
  void playSound(const char* name) const;
  void startGameFromMenu(int level);
  void openNumberDialog();
  void showWinResult();
  void showNoMoveLeft();
  std::string stageNameText() const;
  // Redo, mark, finish and statistics.
  void buildMark();
  void makeChecker();
  void afterMovesTick();
  void readMarkSetting();
  void setMark(Winnability mark, bool checking);
  void showBackButton(bool show);
  void didFindLastWinnable(std::optional<std::size_t> index, std::size_t positions);
  void offerFinish(bool show);
  int statsSlot() const;
  int statsCategory() const;
  void statsNoteMoves(int moves);
  void statsGameLeft();
  void noteHintForStats();
  void noteAnswerForStats();
  void statsGameWon();
  std::string resultSummary() const;
  void rankingOfferAnswered(int dialogId, bool registering);

  AppFeatureType feature_ = FeatureNormal;
  int boardWidth_ = 0;
  float scale_ = 1;  // narrow screens: visible width / 1440
  // The header, status bar and toolbar span this: the window's width, or in a landscape
  // window the table's.
  float columnLeft_ = 0;
  float columnWidth_ = 1440;
  int level_ = LevelNormal;
  bool addScore_ = false;
  bool waitingForPuzzles_ = false;
  engine::Ref<InforNotifyLayer> notifyLayer_;
  engine::Ref<engine::ColorLayer> statusBar_;
  engine::Ref<TimerLayer> timerLayer_;
  engine::Ref<engine::Label> moveLabel_;
  engine::Ref<engine::Label> levelLabel_;
  engine::Ref<engine::Label> thinkingLabel_;
  engine::Ref<BoardLayer> board_;
  engine::Ref<MainPageHeadLayer> headLayer_;
  engine::Ref<ToolbarLayer> toolbar_;
  engine::Ref<engine::Sprite> foldSprite_;
  engine::Ref<engine::Sprite> backgroundSprite_;
  int dealNumber_ = 1;
  int breakTime_ = kBreakTimeThreshold;
  std::string loadFilePath_;
  GuankaSourceDelegate* guankaSource_ = nullptr;  // non-owning: the stage list outlives the pages it opens
  PlayStage guankaItem_;
  std::shared_ptr<EngineWrapper> breakEngine_;
  // The answer page.
  engine::Ref<PageHeaderLayer> answerHeader_;
  engine::Ref<WaitLayer> waitLayer_;
  engine::Ref<ErrorLayer> errorLayer_;
  std::shared_ptr<EngineWrapper> browseEngine_;
  Endgame browseLayout_;
  std::vector<Move> answerMoves_;
  long breakStartTime_ = 0;
  WonDealRecord wonDeals_;  // loaded by a numbered-deal page only
  // Redo, mark, finish and statistics.
  std::unique_ptr<WinnabilityChecker> checker_;
  engine::Ref<engine::Label> markLabel_;
  engine::Ref<TextButton> backButton_;
  engine::Ref<TextButton> finishButton_;
  Winnability mark_ = Winnability::Unknown;
  Endgame markedLayout_;        // the layout the mark was last asked about
  bool markEnabled_ = false;
  bool searchingBack_ = false;  // the worker looks for the last winnable position
  bool markChecking_ = false;   // the mark waits for the worker's answer
  Endgame finishOfferedFor_;    // the layout the finish was last offered or made for
  int dailyDay_ = 0;
  bool noMoveShown_ = false;    // the game ended with no move left, if it is left now
  int lastMoveCount_ = 0;
  int hintsBeforeFirstMove_ = 0;     // counted with the game once its first move is made
  bool answerBeforeFirstMove_ = false;
  std::unique_ptr<MoreAppParamFetch> moreApps_;
};

}  // namespace vorlane
