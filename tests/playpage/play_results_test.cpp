// The end of a game on the real play page (offscreen target, virtual clock): the result dialog
// and what it pays, the won-deals record, play again and next for each kind of page, stage
// completion, the dead-end offer to restart, and the rating prompt's schedule.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "PlayPageFixture.h"
#include "../services/LoopbackServer.h"
#include "content/GameEntry.h"
#include "engine/core/Input.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/PropertyList.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "host/StorePage.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "online/ScoreUtility.h"
#include "play/GameResultLayer.h"
#include "play/PlayScene.h"
#include "play/ReqCommentLayer.h"
#include "play/SnapshotFiles.h"
#include "play/WonDealRecord.h"
#include "shell/AudioHelper.h"
#include "shell/LocalizableUtil.h"
#include "solver/EngineWrapper.h"
#include "storage/FcFileUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/Utility.h"
#include "table/LayoutText.h"
#include "widgets/ConfirmLayer.h"

namespace vorlane {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Every nine home; the queen of spades onto the king of hearts lets the rest fly home.
constexpr const char* kOneMoveFromWin =
    "KH\nQS\nKS QD\nKD JC\nKC QH JS\nTH TC\nTD TS\nQC JH JD\n-- -- -- --\n9H 9C 9D 9S\n";

// Every top card and free-cell card is red and no ace is free: once the six of hearts fills the
// last free cell, nothing can move.
constexpr const char* kOneMoveFromDeadEnd =
    "AC 2C 3C 4C 5C 5H 6H\n6C 7C 8C 9C TC 7H\nJC QC KC AS 2S 8H\n3S 4S 5S 6S 7S 9H\n"
    "8S 9S TS JS QS TH\nKS AD 2D 3D 4D JH\n5D 6D 7D 8D 9D QH\nTD JD QD KD AH KH\n2H 3H 4H --\n-- -- -- --\n";

// Stages the test hands out: positions 0 to lastPosition, each a numbered deal.
class StageSource : public GuankaSourceDelegate {
 public:
  // The last position is inclusive: 5 means six stages, at positions 0 to 5.
  explicit StageSource(int lastPosition) : lastPosition_(lastPosition) {}
  Ref<GuankaItem> getGuankaAtIndex(int position) override {
    // With the initial -1 nothing more is withheld, since the range check already rejects negative
    // positions. A test can set the field later, while a page is using the source.
    if (position < 0 || position > lastPosition_ || position == withheld) return nullptr;
    auto item = GuankaItem::create();
    // The deal number follows from the position, so a test can tell which stage was dealt:
    // position 3 gives deal 103 and the text "103,0,0".
    item->dealNumber = 100 + position;
    item->text = std::to_string(item->dealNumber) + ",0,0";
    item->position = position;
    item->lastPosition = lastPosition_;
    // Compared with the player's progress at the moment of the request. A test must therefore set
    // the stage index before the page asks for the item; changing it afterwards leaves an item
    // already handed out as it was.
    item->isCurrent = position == ScoreUtility::getInstance()->getGuankaIndex();
    return item;
  }
  int withheld = -1;  // a stage the source cannot give

 private:
  int lastPosition_;
};

class PlayResultsTest : public PlayPageFixture {
 protected:
  // Each test installs its own DesktopHost, and the sound list is emptied because the audio engine
  // is reached through a global and may still hold sounds from before.
  PlayResultsTest() {
    HostBridge::install(std::make_unique<DesktopHost>());
    sounds().clear();
  }

  // The cast is to a reference, so an audio engine that doesn't record throws std::bad_cast here
  // instead of passing on a null pointer.
  static RecordingAudioEngine& sounds() { return dynamic_cast<RecordingAudioEngine&>(audioEngine()); }
  // Tells whether the sound was played at least once since the last clear(), not how often or
  // when. Clear the list just before the step under test, or an earlier sound will satisfy the
  // check.
  static bool played(const std::string& name) {
    const auto& all = sounds().played();
    return std::find(all.begin(), all.end(), AudioHelper::getSoundPath(name)) != all.end();
  }

  // The catalogue and the flag are put in place before start(), so that they are there when the
  // page is built.
  PlayScene* startNormal() {
    useCatalogue();
    store_.setInteger("KPuzzleExtractedSucc", 1);
    return start();
  }

  // Puts a nearly finished game on the table and plays its last move; answers the dialog the
  // page showed, if it is a result dialog.
  GameResultLayer* win(PlayScene& page) {
    // Only the cards on the table are replaced. The page keeps its deal number, level and claim to
    // points, and those decide what the win pays and what is recorded. The checks here are EXPECT
    // because ASSERT can't be used in a function that returns a value.
    const LayoutTextResult endgame = parseLayoutText(kOneMoveFromWin);
    EXPECT_TRUE(endgame.ok());
    EXPECT_TRUE(page.board()->model().updateBoardWith(page.getAppFeature(), endgame.layout, endgame.layout, {}, false)
                    .startedPlay());
    // Columns and cards count from 0: the queen of spades is card 0 of column 1, and she goes to
    // place 1 of column 0, just below the king of hearts.
    EXPECT_EQ(page.board()->model().playMove(TableLocation::column(1, 0), TableLocation::column(0, 1)),
              PlayMoveResult::Started);
    // The move has merely started at this point. Ten seconds of virtual time let the cards finish
    // flying home before the game is expected to be over.
    screen_.engine.advance(10);
    EXPECT_TRUE(page.board()->model().isGameOver());
    return dynamic_cast<GameResultLayer*>(page.openDialog());
  }

  using Screen = testing::OffscreenFixture;
  static int score() { return ScoreUtility::getInstance()->getScore(); }
  static std::string text(const Label* label) { return label ? label->text() : std::string("<none>"); }

};

TEST_F(PlayResultsTest, AWinPaysItsLevelOnceAndPlayAgainPaysNothing) {
  const struct {
    int level;  // LevelRandom: a random deal
    int points;
  } cases[] = {{LevelEasy, 100}, {LevelNormal, 200}, {LevelHard, 400},
               {LevelExpert, 800}, {LevelMaster, 1200}, {LevelRandom, 200}};
  // One page serves all the cases, so the score adds up from case to case: after the easy win the
  // normal case starts 100 points higher. That is why the score is read again in each round and
  // only the difference is checked.
  PlayScene* page = startNormal();
  ASSERT_NE(page, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    if (c.level == LevelRandom) {
      page->realNewGamePlayRandomWith(true);
    } else {
      page->realNewGamePlayWithLevel(c.level, false);
    }
    ASSERT_TRUE(page->addScore());
    const int before = score();
    // Dealing comes before this line, so whatever it played can't be taken for a sound of the win.
    sounds().clear();
    GameResultLayer* dialog = win(*page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->type(), GameTypeNormal);
    EXPECT_EQ(dialog->titleLabel().text(), "You won!");
    EXPECT_EQ(text(dialog->scoreLabel()), "+" + std::to_string(c.points));
    EXPECT_EQ(text(dialog->captionLabel()), "points");
    EXPECT_NE(dialog->nextButton(), nullptr);
    EXPECT_EQ(score(), before + c.points);
    EXPECT_TRUE(played("win"));
    EXPECT_FALSE(page->timerLayer()->isRunning());
    screen_.engine.advance(3);
    EXPECT_FALSE(page->timerLayer()->isRunning()) << "the clock stands still under the dialog";

    // Play again, through a real tap: the same deal from its start, for no points.
    const int deal = page->dealNumber();
    // The tap goes to the middle of the button through the screen's input, and one frame then runs
    // before the outcome is checked.
    screen_.tap(testing::OffscreenFixture::centreOf(dialog->playAgainButton()));
    screen_.engine.step(0.016f);
    EXPECT_EQ(page->openDialog(), nullptr);
    EXPECT_FALSE(page->addScore());
    EXPECT_EQ(page->dealNumber(), deal);
    EXPECT_TRUE(page->timerLayer()->isRunning());
    EXPECT_TRUE(played("start"));
    // The second win puts the same endgame on the table, but the page no longer has points to
    // give, so both the score and its caption are left out instead of showing a zero.
    GameResultLayer* again = win(*page);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->scoreLabel(), nullptr);
    EXPECT_EQ(again->captionLabel(), nullptr);
    EXPECT_EQ(score(), before + c.points) << "a replayed deal earns nothing";

    // Next: a new deal of the same level, which pays again.
    again->nextOne();
    screen_.engine.advance(3);
    EXPECT_EQ(page->openDialog(), nullptr);
    EXPECT_TRUE(page->addScore());
    EXPECT_EQ(page->level(), c.level);
    if (c.level != LevelRandom) {
      // The level is the thousands part of the deal number, by integer division: a level with the
      // value 3 has its deals from 3000 to 3999. Random deals don't follow this rule.
      EXPECT_EQ(page->dealNumber() / 1000, c.level) << page->dealNumber();
    }
    // A random deal is drawn from the clock's second, so it may repeat within one.
    if (c.level != LevelRandom) {
      EXPECT_NE(page->dealNumber(), deal);
    }
  }
  EXPECT_FALSE(fs::exists(playSnapshotPath())) << "a won game is not brought back";
}

TEST_F(PlayResultsTest, ANumberedDealPaysOnlyWhileNotAmongTheLast100Wins) {
  // Deals 1 to 100 won before, oldest first.
  {
    // The record lives in its own block and is gone before the first page starts, so the pages
    // meet these wins only through the file. Each number is new, so each add must report true.
    WonDealRecord record = WonDealRecord::load(WonDealRecord::defaultPath());
    for (int n = 1; n <= 100; ++n) ASSERT_TRUE(record.addWindowsFreeCellWinNumber(n));
  }
  // The cases build on each other and must stay in this order. Deal 50 changes nothing; 500 pushes
  // out 1 and leaves 2 to 100 and 500; 1 is then new again and pushes out 2; the second 500 is
  // still in the list, so 3 stays the oldest.
  const struct {
    int deal;
    bool pays;
    int oldestAfter;
  } cases[] = {
      {50, false, 1},    // among the recent wins
      {500, true, 2},    // the 101st win drops deal 1
      {1, true, 3},      // which can pay again
      {500, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deal);
    PlayScene* page = start(PlayScene::createWindowsFreeCellScene(c.deal));
    ASSERT_NE(page, nullptr);
    const int before = score();
    GameResultLayer* dialog = win(*page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog->scoreLabel()), c.pays ? "+200" : "<none>");
    EXPECT_EQ(score(), before + (c.pays ? 200 : 0));
    // Read back from disk rather than from the page, so this also checks that the win was saved.
    // The size stays at 100 whether or not the deal was added.
    const WonDealRecord onDisk = WonDealRecord::load(WonDealRecord::defaultPath());
    ASSERT_EQ(onDisk.numbers().size(), 100u);
    EXPECT_EQ(onDisk.numbers().front(), c.oldestAfter);
    // The newest entry is tested for wins that pay: it must be the deal just won.
    EXPECT_EQ(onDisk.numbers().back(), c.pays ? c.deal : onDisk.numbers().back());
  }
}

TEST_F(PlayResultsTest, ADamagedWinRecordStartsEmptyAndIsWrittenAfresh) {
  // The text breaks off inside the string element, so neither it nor the dictionary is closed. It
  // has to be written before the page starts, because the page reads the record for itself.
  PlayTestDir::write(WonDealRecord::defaultPath(), "<plist><dict><key>data</key><string>12");
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(7));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->wonDeals().numbers().empty());
  GameResultLayer* dialog = win(*page);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(dialog->scoreLabel()), "+200");
  EXPECT_EQ(WonDealRecord::load(WonDealRecord::defaultPath()).numbers(), std::vector<int>{7});
}

TEST_F(PlayResultsTest, PointsEarnedByALoggedInPlayerGoToTheServer) {
  // The server answers on a thread of its own while the test reads the bodies, so both sides take
  // the mutex. Both variables are declared before the server because the handler refers to them
  // and they must outlive it.
  std::mutex mutex;
  std::vector<std::string> bodies;
  LoopbackServer server;
  server.routes().Post("/myweb/fcuploadstatus.action", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      bodies.push_back(req.body);
    }
    res.set_content("{\"status\":\"0\"}", "application/json");
  });
  server.start();
  const std::string oldHost = getGlobalHostName();
  setGlobalHostName(server.url("/myweb/"));
  // The client is given the engine's main-thread queue, so its results are handled when the engine
  // steps. Waiting without stepping would never see the upload finish.
  HttpClient client(screen_.engine.mainThreadQueue(), 1);
  ExtendHttpProtocolAsyn::releaseInstance();
  ExtendHttpProtocolAsyn::getInstance()->setHttpClient(&client);
  // Whatever happens below, nothing may keep the client or the server's address afterwards.
  struct Unwire {
    Screen& screen;
    std::string host;
    ~Unwire() {
      screen.engine.pages().run(Scene::create());
      ScoreUtility::releaseInstance();
      ExtendHttpProtocolAsyn::releaseInstance();
      setGlobalHostName(host);
    }
  } unwire{screen_, oldHost};
  store_.setString("KUserToken", "player-token");
  // With 1000 points to begin with, the 200 for the win give the 1200 expected in the request: the
  // whole score is sent, not the gain.
  ScoreUtility::getInstance()->setScore(1000);

  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(42));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(win(*page), nullptr);
  const auto received = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return !bodies.empty();
  };
  // The server works in real time, so the loop really sleeps, for up to 1000 rounds of 5 ms, about
  // five seconds. It waits for two things: the request has arrived at the server, and the reply
  // has been handled here. Stopping at the first could read the dirty flag too early.
  for (int i = 0; i < 1000 && !(received() && !ScoreUtility::getInstance()->isUploading()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    screen_.engine.step(0.016f);
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("\"token\":\"player-token\""), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[0].find("\"score\":1200"), std::string::npos) << bodies[0];
  }
  EXPECT_EQ(score(), 1200);
  // A key that was never written would read as -1, so 0 shows that the flag was really stored.
  EXPECT_EQ(store_.getInteger("KSettingUserDataDirty", -1), 0) << "the server took the new score";
}

TEST_F(PlayResultsTest, TheLastNumberedDealHasNoNextGame) {
  // One before the last deal, so the first win still has a next game and the second, on 9999999,
  // has none.
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(9999998));
  ASSERT_NE(page, nullptr);
  GameResultLayer* dialog = win(*page);
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->nextButton(), nullptr);
  sounds().clear();
  screen_.tap(testing::OffscreenFixture::centreOf(*dialog->nextButton()));
  screen_.engine.step(0.016f);
  EXPECT_EQ(page->openDialog(), nullptr);
  EXPECT_EQ(page->dealNumber(), PlayScene::kLastDealNumber);
  EXPECT_EQ(page->levelLabel()->text(), "Game #9999999");
  EXPECT_EQ(store_.getInteger("KWindowsFcGameNumber", 0), 9999999);
  EXPECT_TRUE(page->addScore());
  EXPECT_TRUE(played("start"));
  EXPECT_TRUE(page->timerLayer()->isRunning()) << "a new game runs a fresh clock";

  GameResultLayer* last = win(*page);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->nextButton(), nullptr);
  EXPECT_EQ(text(last->scoreLabel()), "+200");
  // The call goes past the missing button straight to the page, which must refuse by itself and
  // keep its deal.
  page->resultDlgGotoNextGame();  // even when asked, there is nothing after it
  EXPECT_EQ(page->dealNumber(), PlayScene::kLastDealNumber);
}

TEST_F(PlayResultsTest, AWonSavedGameShowsThePlainDialog) {
  PlayScene* normal = startNormal();
  ASSERT_NE(normal, nullptr);
  // Going to the background writes the snapshot that the next page loads. Although the game was
  // dealt on a normal page, opening it as a saved game decides its type, so it brings no points
  // and no next button.
  normal->didEnterBackground();
  ASSERT_TRUE(fs::exists(playSnapshotPath()));

  PlayScene* page = start(PlayScene::createLoadGameScene(playSnapshotPath()));
  ASSERT_NE(page, nullptr);
  const int before = score();
  GameResultLayer* dialog = win(*page);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->type(), GameTypeLoad);
  EXPECT_EQ(dialog->titleLabel().text(), "You won!");
  EXPECT_EQ(dialog->scoreLabel(), nullptr);
  EXPECT_EQ(dialog->nextButton(), nullptr);
  EXPECT_EQ(score(), before);
  // Taken after the win, so the comparison shows that asking for a next game leaves even the
  // finished table untouched.
  const std::string layout = layoutOf(*page);
  page->resultDlgGotoNextGame();
  EXPECT_EQ(layoutOf(*page), layout) << "a saved game has no next game";
}

TEST_F(PlayResultsTest, AStageWinNamesTheStageOnceAndTellsTheStageList) {
  StageSource source(5);
  std::vector<std::string> finished;
  // The handler writes into a local list, so the observer is removed at the end of the test, under
  // the same key it was added with. The value it receives is the stage's position as text.
  screen_.engine.notifications().addObserver(this, PlayScene::kStageFinishedNotification,
                                             [&](const Notification& n) { finished.push_back(n.value<std::string>("n")); });
  // The text counts stages from 1 and the position from 0, so position 3 reads "Stage 4 cleared".
  // Winning stage 1 with progress at 3 gives no text, since that is not the current stage.
  // Position 5 is the source's last and has no next.
  const struct {
    int progress;  // the player's stage index
    int position;  // the stage won
    std::string text;
    bool hasNext;
  } cases[] = {
      {3, 3, "Stage 4 cleared", true},  // first win of the stage currently to be won
      {3, 1, "", true},                 // an old stage won again
      {5, 5, "Stage 6 cleared", false}, // the last stage
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    // Set before the page is created, because the source marks the item as current at the moment
    // it hands it out.
    ScoreUtility::getInstance()->setGuankaIndex(c.progress);
    finished.clear();
    PlayScene* page = start(PlayScene::createGuankaScene(c.position, &source));
    ASSERT_NE(page, nullptr);
    const int before = score();
    GameResultLayer* dialog = win(*page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->type(), GameTypeFight);
    EXPECT_EQ(dialog->titleLabel().text(), "Well played!");
    EXPECT_EQ(text(dialog->scoreLabel()), c.text.empty() ? "<none>" : c.text);
    EXPECT_EQ(dialog->captionLabel(), nullptr);
    EXPECT_EQ(dialog->nextButton() != nullptr, c.hasNext);
    // Each win sends exactly one notification, and winning an old stage again sends one too,
    // though the dialog names no stage then.
    EXPECT_EQ(finished, std::vector<std::string>{std::to_string(c.position)});
    EXPECT_EQ(score(), before) << "stages earn no points";
  }
  screen_.engine.notifications().removeAllObservers(this);
}

TEST_F(PlayResultsTest, NextOnAStagePlaysTheFollowingStageWhenTheSourceGivesIt) {
  StageSource source(5);
  ScoreUtility::getInstance()->setGuankaIndex(2);
  PlayScene* page = start(PlayScene::createGuankaScene(2, &source));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(win(*page), nullptr);
  // The stage list would have opened stage 3 by now.
  ScoreUtility::getInstance()->setGuankaIndex(3);
  sounds().clear();
  page->resultDlgGotoNextGame();
  EXPECT_EQ(page->stage().position, 3);
  EXPECT_EQ(page->dealNumber(), 103);
  // Both numbers count from 1: position 3 of a last position 5 reads as 4 of 6.
  EXPECT_EQ(page->levelLabel()->text(), "4/6");
  EXPECT_TRUE(page->timerLayer()->isRunning());
  EXPECT_TRUE(played("start"));

  // A stage the source cannot give: the finished game stays, with its clock still.
  source.withheld = 4;
  ASSERT_NE(win(*page), nullptr);
  const std::string layout = layoutOf(*page);
  // The source returns null for position 4. The page has to find that out before it touches the
  // finished game, or the stage, the table or the clock would have changed below.
  page->resultDlgGotoNextGame();
  EXPECT_EQ(page->stage().position, 3);
  EXPECT_EQ(layoutOf(*page), layout);
  EXPECT_FALSE(page->timerLayer()->isRunning());
}

TEST_F(PlayResultsTest, NoMoveLeftOffersARestartWhileTheClockRuns) {
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(7));
  ASSERT_NE(page, nullptr);
  const LayoutTextResult stuck = parseLayoutText(kOneMoveFromDeadEnd);
  ASSERT_TRUE(stuck.ok()) << stuck.error;
  // The same layout goes in twice with an empty list of moves, so a restart later returns to this
  // position and not to the numbered deal the page began with.
  ASSERT_TRUE(page->board()->model().updateBoardWith(FeatureWindowsFreeCell, stuck.layout, stuck.layout, {}, false)
                  .startedPlay());
  sounds().clear();
  // The six of hearts is card 6 of column 0, and cells 0 to 2 already hold cards, so cell 3 is the
  // last one free. Lifting it uncovers the five of hearts, which again is red.
  ASSERT_EQ(page->board()->model().playMove(TableLocation::column(0, 6), TableLocation::freeCell(3)),
            PlayMoveResult::Started);
  screen_.engine.advance(1);
  auto* dialog = dynamic_cast<ConfirmLayer*>(page->openDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(dialog->messageLabel()), "No moves left. Start this deal again?");
  ASSERT_NE(dialog->okButton(), nullptr);
  EXPECT_EQ(dialog->okButton()->text(), "Restart");
  EXPECT_EQ(dialog->titleLabel(), nullptr);
  EXPECT_TRUE(played("invalid"));
  EXPECT_FALSE(played("win"));
  EXPECT_TRUE(page->addScore());
  // The seconds are read with the dialog already open, so the difference after two more seconds
  // shows the clock running beneath it, unlike under the result dialog.
  const int seconds = page->timerLayer()->getTimerBySeconds();
  screen_.engine.advance(2);
  EXPECT_EQ(page->timerLayer()->getTimerBySeconds(), seconds + 2) << "the clock keeps running";

  dialog->okClicked();
  screen_.engine.advance(1);
  EXPECT_EQ(page->openDialog(), nullptr);
  // The comparison is with the layout before the move, so the six of hearts must be back in its
  // column as well.
  EXPECT_EQ(layoutOf(*page), formatLayoutText(stuck.layout)) << "the deal starts again";
  EXPECT_TRUE(page->board()->model().history().empty());
  EXPECT_TRUE(page->addScore()) << "a restart keeps the points";
}

TEST_F(PlayResultsTest, TheResultDialogIsLaidOutOnItsPanel) {
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(3));
  ASSERT_NE(page, nullptr);
  for (bool hasNext : {true, false}) {
    SCOPED_TRACE(hasNext);
    // The dialog is built directly, without a win, so its layout can be checked with and without
    // the next button on the same page.
    auto dialog = GameResultLayer::create(GameTypeNormal, "+200", page, hasNext);
    ASSERT_TRUE(dialog);
    dialog->showOn(*page);
    EXPECT_EQ(page->openDialog(), dialog.get());
    // At 720 x 1280 the visible area is 1440 x 2560: one design pixel per box pixel.
    const Rect panel = dialog->panel().worldRect();
    EXPECT_FLOAT_EQ(panel.width, 1142);
    EXPECT_FLOAT_EQ(panel.height, 1350);
    EXPECT_FLOAT_EQ(panel.centre().x, 720);
    EXPECT_FLOAT_EQ(panel.centre().y, 1280);
    // Without the next button the texts and the play-again button sit 80 lower, while the cup
    // stays put. Y grows upwards: the panel's top is at 1280 + 675 = 1955, so the title's top is
    // at 1378 with the button and at 1298 without it.
    const float lower = hasNext ? 0 : 80;
    const Rect title = dialog->titleLabel().worldRect();
    EXPECT_NEAR(title.maxY(), panel.maxY() - 577 - lower, 0.5);
    EXPECT_NEAR(title.centre().x, 720, 0.5);
    const Rect score = dialog->scoreLabel()->worldRect();
    EXPECT_NEAR(score.maxY(), title.minY() - 60, 0.5);
    const Rect caption = dialog->captionLabel()->worldRect();
    EXPECT_NEAR(caption.minX(), score.maxX() + 10, 0.5);
    EXPECT_NEAR(caption.minY(), score.minY(), 0.5);
    const Rect again = dialog->playAgainButton().worldRect();
    EXPECT_NEAR(again.maxY(), title.minY() - 250, 0.5);
    if (hasNext) {
      ASSERT_NE(dialog->nextButton(), nullptr);
      EXPECT_NEAR(dialog->nextButton()->worldRect().maxY(), again.minY() - 30, 0.5);
    }
    auto* cup = dialog->box().childByName("cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_NEAR(cup->worldRect().minY(), panel.maxY() - 483, 0.5) << "the cup does not move";
    const Rect close = dialog->closeButton().worldRect();
    EXPECT_NEAR(close.maxY(), panel.minY() - 170, 0.5);
    for (const Rect& part : {title, score, again, close}) {
      EXPECT_GE(part.minY(), 0);
      EXPECT_LE(part.maxY(), 2560);
    }
    // The close button and the back key only close the dialog.
    const int deal = page->dealNumber();
    // The two rounds share out the two ways of closing: the first taps the close button, the
    // second uses the back key. Both must leave the deal and its points alone.
    if (hasNext) {
      screen_.tap(testing::OffscreenFixture::centreOf(dialog->closeButton()));
    } else {
      screen_.engine.keyReleased(keys::kBack);
    }
    screen_.engine.step(0.016f);
    EXPECT_EQ(page->openDialog(), nullptr);
    EXPECT_EQ(page->dealNumber(), deal);
    EXPECT_TRUE(page->addScore());
  }

  // A narrower screen shrinks the box to its width.
  testing::OffscreenFixture narrow{600, 1280};
  // An empty score text must give no label at all. The delegate is null because this dialog is
  // measured and never shown or tapped.
  auto small = GameResultLayer::create(GameTypeFight, "", nullptr, false);
  ASSERT_TRUE(small);
  EXPECT_NEAR(small->box().scaleX(), narrow.engine.visibleSize().width / 1440, 1e-4);
  EXPECT_EQ(small->scoreLabel(), nullptr);
}

class RatingPromptTest : public PlayResultsTest {
 protected:
  std::string stored() { return store_.getString("KWakeUserCommentKey", "<unset>"); }
  ReqCommentLayer* prompt(PlayScene& page) { return dynamic_cast<ReqCommentLayer*>(page.openDialog()); }
  // A normal page 0.8 s after it was built, when it checks.
  PlayScene* startAndWait() {
    PlayScene* page = startNormal();
    EXPECT_NE(page, nullptr);
    // The two advances lie on either side of the moment of the check: 0.7 s is too early, and 0.9
    // s in total is just past it.
    screen_.engine.advance(0.7);
    EXPECT_EQ(page->openDialog(), nullptr) << "not before 0.8 s";
    screen_.engine.advance(0.2);
    return page;
  }
};

TEST_F(RatingPromptTest, TheScheduleDecidesWhetherThePromptShows) {
  // Read once, before the pages start. The cases are placed around it, and it also serves as the
  // lower bound for the due time written in the first case.
  const long now = Utility::getNowIntervalInt();
  const struct {
    std::string stored;  // "<unset>": never written
    bool shown;
  } cases[] = {
      {"<unset>", false},
      {std::to_string(now + 3600), false},
      {"-1", false},
      {std::to_string(now - 5), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored == "<unset>") {
      store_.remove("KWakeUserCommentKey");
    } else {
      store_.setString("KWakeUserCommentKey", c.stored);
    }
    PlayScene* page = startAndWait();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(prompt(*page) != nullptr, c.shown);
    if (c.stored == "<unset>") {
      // The first check finds nothing stored, so it writes a due time 172800 after the present and
      // shows no prompt. The moment of the check isn't known exactly, so the result is held
      // between the time read before it and the time read after it.
      const long due = std::atol(stored().c_str());
      EXPECT_GE(due, now + 172800);
      EXPECT_LE(due, Utility::getNowIntervalInt() + 172800);
    } else {
      // A check that finds a value leaves it as it is, even when the prompt appears; it takes a
      // button to settle it.
      EXPECT_EQ(stored(), c.stored);
    }
  }
}

TEST_F(RatingPromptTest, OnlyTheNormalPageChecks) {
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(4));
  ASSERT_NE(page, nullptr);
  // Well past 0.8 s. A check would have written a due time, as it does on the normal page with
  // nothing stored, so an unset value means that none took place.
  screen_.engine.advance(2);
  EXPECT_EQ(stored(), "<unset>");
}

TEST_F(RatingPromptTest, EitherButtonSettlesItTheBackKeyOnlyCloses) {
  const std::string due = "1000";
  store_.setString("KWakeUserCommentKey", due);
  PlayScene* page = startAndWait();
  ASSERT_NE(page, nullptr);
  ReqCommentLayer* shown = prompt(*page);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->okButton().text(), "Rate now");
  EXPECT_EQ(shown->latterButton().text(), "No, thanks");
  ASSERT_NE(shown->titleLabel(), nullptr);
  ASSERT_NE(shown->messageLabel(), nullptr);
  // The texts stack on the buttons and the panel closes a margin above them.
  const Rect message = shown->messageLabel()->boundingBox();
  const Rect title = shown->titleLabel()->boundingBox();
  // Positions are built from the bottom up: the message starts at 258, the title a gap above the
  // message's top, rounded down, and the panel's height is the title's top plus 92, rounded down
  // too.
  EXPECT_NEAR(message.minY(), 258, 0.5);
  EXPECT_NEAR(title.minY(), std::floor(message.maxY() + 30.666666f), 0.5);
  EXPECT_FLOAT_EQ(shown->panel().contentSize().height, std::floor(title.maxY() + 92));
  EXPECT_FLOAT_EQ(shown->panel().contentSize().width, 1150);

  screen_.engine.keyReleased(keys::kBack);
  screen_.engine.step(0.016f);
  EXPECT_EQ(page->openDialog(), nullptr);
  EXPECT_EQ(stored(), due) << "the back key leaves it for the next start";

  const struct {
    bool rate;
    std::size_t pagesOpened;
  } cases[] = {{false, 0}, {true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    // The due time is stored again for each case, because the button pressed in the case before
    // leaves -1, which would keep the prompt away.
    store_.setString("KWakeUserCommentKey", due);
    page = startAndWait();
    ASSERT_NE(page, nullptr);
    shown = prompt(*page);
    ASSERT_NE(shown, nullptr);
    auto* host = DesktopHost::current();
    ASSERT_NE(host, nullptr);
    // The host keeps its list of opened addresses across the cases, so the test compares the
    // growth and not the total.
    const std::size_t before = host->openedUrls().size();
    screen_.tap(testing::OffscreenFixture::centreOf(c.rate ? shown->okButton() : shown->latterButton()));
    screen_.engine.step(0.016f);
    EXPECT_EQ(page->openDialog(), nullptr);
    EXPECT_EQ(stored(), "-1");
    // An ASSERT, so that back() below is reached only when the expected page has been added to the
    // list.
    ASSERT_EQ(host->openedUrls().size(), before + c.pagesOpened);
    if (c.rate) {
      EXPECT_EQ(host->openedUrls().back(), storePageUrl(kOwnAppId));
    }
  }
}

}  // namespace
}  // namespace vorlane
