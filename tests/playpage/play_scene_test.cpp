// The play page on the offscreen target and virtual clock: how each start finds its game (the
// packs, the snapshot, a numbered deal), the snapshots it leaves behind, timing a deal with the
// real solver, and the move counter and thinking label.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "PlayPageFixture.h"
#include "content/GameEntry.h"
#include "content/PuzzleKeys.h"
#include "engine/services/PreferenceStore.h"
#include "host/DesktopHost.h"
#include "shell/HelpScene.h"
#include "host/HostBridge.h"
#include "play/InputDataLayer.h"
#include "play/MenuLayer.h"
#include "play/PlayScene.h"
#include "play/SnapshotFiles.h"
#include "shell/AudioHelper.h"
#include "shell/LocalizableUtil.h"
#include "solver/EngineWrapper.h"
#include "storage/FcFileUtil.h"
#include "storage/FcUserDefault.h"
#include "table/LayoutText.h"
#include "widgets/ConfirmLayer.h"

namespace vorlane {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Shared by the tests that drive a play page. The helpers read and move cards through the board's
// model, not by touch, and then run the virtual clock, so an assertion that follows sees the table
// after the flight.
class PlayPageTest : public PlayPageFixture {
 protected:
  // Rows of the table's starting layout: 0 until something was dealt.
  static std::size_t startRows(PlayScene& page) {
    Endgame layout;
    page.board()->model().getOriginalEndgames(layout);
    return layout.size();
  }
  // The top card of column `c` into free cell `cell`, landed.
  void moveToCell(PlayScene& page, int c, int cell) {
    // The row is the column's size minus one: a column of seven cards gives row 6. The column must
    // hold a card, because an empty one would give row -1.
    Endgame layout;
    page.board()->model().getEndgamesFromBoard(layout);
    const int top = static_cast<int>(layout[c].size()) - 1;
    // A failed ASSERT in a helper returns from the helper alone. The test that called it records
    // the failure and goes on with its next line.
    ASSERT_EQ(page.board()->model().playMove(TableLocation::column(c, top), TableLocation::freeCell(cell)),
              PlayMoveResult::Started);
    screen_.engine.advance(1);
  }
  static std::string movesText(int n) {
    // Built from the same localized prefix the label uses, so the expected text holds in whichever
    // language is loaded.
    return LocalizableUtil::getInstance()->getStringForKey("MAIN_PAGE_MOVE_PREFIX") + std::to_string(n);
  }
  // Leaves the page the way every sub-page does: another page comes on top.
  void coverWithAnotherPage() {
    // A push, unlike run(), leaves the play page on the stack. The tests rely on that: they still
    // read the page's clock through the old pointer after this call.
    screen_.engine.pages().push(Scene::create());
    screen_.engine.step(0.016f);
  }
  // Lets the solver's worker answer through the main-thread queue.
  bool waitForTiming(PlayScene& page) {
    // A null breakEngine() means that no timing is pending, so that is what ends the wait. The
    // limit of 3000 rounds at 10 ms each gives the solver about 30 seconds of real time before the
    // helper gives up and returns false.
    for (int i = 0; i < 3000 && page.breakEngine(); ++i) {
      // A real sleep, because the worker runs on its own thread and the virtual clock does not
      // move it along. The step after it is what delivers a waiting answer to the page.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      screen_.engine.step(0.016f);
    }
    return !page.breakEngine();
  }

};

// The first node of the tree below `root` (itself included) with this name or kind.
using testing::findNode;

// Works on the new-game sheet as a player would, by tapping the centres of its nodes. openSheet()
// has to come first in a test: it fills page_, and the sheet it returns is what the other helpers
// take.
class NewGameMenuTest : public PlayPageTest {
 protected:
  // The normal page with a game of the catalogue, and its new-game sheet opened by a tap.
  MenuLayer* openSheet() {
    // With this flag stored the page deals as soon as it starts. Without it the page would wait
    // for the notice that the packs were read, so it has to be set before start().
    store_.setInteger("KPuzzleExtractedSucc", 1);
    useCatalogue();
    page_ = start();
    if (page_ == nullptr) return nullptr;
    Node* button = findNode(*page_, "newgame");
    if (button == nullptr) return nullptr;
    screen_.tap(testing::OffscreenFixture::centreOf(*button));
    screen_.engine.advance(0.5);  // the sheet slides up
    // The empty name makes this a search by kind. The cast does no check of its own and relies on
    // that kind string; a null result stays null, and the tests assert on it.
    return static_cast<MenuLayer*>(findNode(*page_, "", "MenuLayer"));
  }
  // Taps the row with this text and waits for the sheet to slide away.
  void choose(MenuLayer& menu, const std::string& text) {
    for (int i = 0; i < menu.rowCount(); ++i) {
      // Rows are matched by their full text and the first match wins, so an offer row placed above
      // the others does not shift what is chosen.
      if (menu.row(i)->text() != text) continue;
      screen_.tap(testing::OffscreenFixture::centreOf(*menu.row(i)));
      screen_.engine.advance(0.5);
      // The loop must end here: the sheet has slid away by now, and reading another row could
      // touch a menu that no longer exists.
      return;
    }
    ADD_FAILURE() << "no row " << text;
  }
  std::vector<std::string> rowTexts(MenuLayer& menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu.rowCount(); ++i) texts.push_back(menu.row(i)->text());
    return texts;
  }

  static std::string localized(const std::string& key) {
    return LocalizableUtil::getInstance()->getStringForKey(key);
  }

  // Set by openSheet(), or by a test that starts the page itself. It is null at the start of each
  // test because the framework builds a new fixture object for every one.
  PlayScene* page_ = nullptr;
};

TEST_F(NewGameMenuTest, TheSheetOffersTheLevelsRandomNumberedDealsTheLadderAndTheDealOfTheDay) {
  MenuLayer* menu = openSheet();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->type(), MenuSheet);
  // Comparing whole lists checks the order and the count as well as the texts: five levels, then
  // the random, numbered and daily deals and the ladder, nine rows in all.
  EXPECT_EQ(rowTexts(*menu), (std::vector<std::string>{"Easy", "Normal", "Hard", "Expert", "Master", "Random deal",
                                                        localized("NEW_GAME_MENU_WINDOWS_FC"),
                                                        localized("NEW_GAME_MENU_DAILY"), "Stage ladder"}));
}

TEST_F(NewGameMenuTest, AMoreAppsOfferComesFirstWithItsDescription) {
  store_.setString("KMoreAppId", "org.example.other");
  store_.setString("KMoreAppEnDesc", "Another game");
  MenuLayer* menu = openSheet();
  ASSERT_NE(menu, nullptr);
  // The nine usual rows and the offer make ten. This is an ASSERT because row 0 is read right
  // after it.
  ASSERT_EQ(menu->rowCount(), 10);
  EXPECT_EQ(menu->row(0)->text(), localized("MORE_APP_MENU_ITEM_TITLE") + " - Another game");
}

TEST_F(NewGameMenuTest, ALevelChosenReplacesTheGameOnThisPage) {
  MenuLayer* menu = openSheet();
  ASSERT_NE(menu, nullptr);
  // Taken before the choice, since the same page object is dealt again and its old number is then
  // lost.
  const int before = page_->dealNumber();
  choose(*menu, "Expert");
  EXPECT_EQ(findNode(*page_, "", "MenuLayer"), nullptr) << "the sheet has gone";
  EXPECT_EQ(PlayScene::findIn(screen_.engine.runningPage()), page_);
  EXPECT_EQ(page_->level(), LevelExpert);
  // Whole-number division by 1000 leaves the level, so the test accepts any puzzle of that level
  // and does not depend on which one was picked.
  EXPECT_EQ(page_->dealNumber() / 1000, LevelExpert) << page_->dealNumber();
  EXPECT_NE(page_->dealNumber(), before);
  EXPECT_TRUE(page_->addScore());
  EXPECT_EQ(page_->levelLabel()->text(), "Expert");
}

TEST_F(NewGameMenuTest, ANumberTypedOpensThatDealOnAPageOfItsOwn) {
  MenuLayer* menu = openSheet();
  ASSERT_NE(menu, nullptr);
  choose(*menu, localized("NEW_GAME_MENU_WINDOWS_FC"));
  auto* dialog = static_cast<InputDataLayer*>(findNode(*page_, "", "InputDataLayer"));
  ASSERT_NE(dialog, nullptr);
  // The length is read once, before the first backspace, so the loop deletes exactly the text that
  // was there although the value shrinks meanwhile. Testing i against a fresh size() each time
  // would stop halfway.
  for (std::size_t i = dialog->editBox().value().size(); i > 0; --i) screen_.engine.textBackspace();
  screen_.engine.textTyped("617");
  screen_.tap(testing::OffscreenFixture::centreOf(dialog->button()));
  screen_.engine.advance(1);  // the new page slides in
  PlayScene* numbered = PlayScene::findIn(screen_.engine.runningPage());
  ASSERT_NE(numbered, nullptr);
  EXPECT_NE(numbered, page_);
  EXPECT_EQ(numbered->getAppFeature(), FeatureWindowsFreeCell);
  EXPECT_EQ(numbered->dealNumber(), 617);
  // The number is kept in the preferences too. The fallback of 0 differs from 617, so a missing
  // entry fails the check.
  EXPECT_EQ(store_.getInteger("KWindowsFcGameNumber", 0), 617);
}

// Nothing stores the extraction flag here, and that is what makes this a first start: the page
// comes up with an empty table and deals when the notice arrives.
TEST_F(PlayPageTest, FirstStartWaitsForThePacksThenDealsTheFirstLevel) {
  useCatalogue();
  PlayScene* page = start();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->waitingForPuzzles());
  EXPECT_EQ(startRows(*page), 0u);
  screen_.engine.advance(5);
  EXPECT_FALSE(page->timerLayer()->isRunning()) << "no clock before there is a game";

  // Posted by hand in place of the real unpacking. The checks follow without an engine step, so
  // the page has to deal inside the post itself.
  screen_.engine.notifications().post(puzzlekeys::kPuzzleReadFinished);
  EXPECT_FALSE(page->waitingForPuzzles());
  EXPECT_EQ(page->level(), LevelEasy);
  // Puzzles of the first level are numbered 1000 to 1999, all of which give 1 here.
  EXPECT_EQ(page->dealNumber() / 1000, 1) << page->dealNumber();
  EXPECT_TRUE(page->addScore());
  EXPECT_EQ(page->levelLabel()->text(), "Easy");
  EXPECT_TRUE(page->timerLayer()->isRunning());
  // Four dashes in a row are the text for four empty free cells, so the new deal has put no card
  // there.
  EXPECT_NE(layoutOf(*page).find("-- -- -- --"), std::string::npos);

  // The notice comes once per start: a second one changes nothing.
  const int deal = page->dealNumber();
  screen_.engine.notifications().post(puzzlekeys::kPuzzleReadFinished);
  EXPECT_EQ(page->dealNumber(), deal);
}

TEST_F(PlayPageTest, LaterStartsDealTheLastLevelPlayed) {
  const struct {
    int storedLevel;  // 0: none stored
    int expected;
  } cases[] = {{0, LevelNormal}, {4, LevelExpert}, {1, LevelEasy}};
  for (const auto& c : cases) {
    store_.setInteger("KPuzzleExtractedSucc", 1);
    // For 0 the key stays absent, which is a different case from a stored 0: the page then has to
    // choose Normal by itself.
    if (c.storedLevel) store_.setInteger("KLastPlayLevelKey", c.storedLevel);
    useCatalogue();
    PlayScene* page = start();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->waitingForPuzzles());
    EXPECT_EQ(page->level(), c.expected) << c.storedLevel;
    EXPECT_EQ(page->dealNumber() / 1000, c.expected) << page->dealNumber();
    // Replacing the page makes it leave, and leaving writes its snapshot. The file can therefore
    // be removed only after this line; removed earlier, it would be written again and the next
    // case would restore this game.
    screen_.engine.pages().run(Scene::create());
    // Leaving kept that game; without the snapshot the next start goes by the level alone.
    fs::remove(playSnapshotPath());
    store_.remove("KLastPlayLevelKey");
  }
}

TEST_F(PlayPageTest, MalformedCatalogueEntriesStartNoGame) {
  store_.setInteger("KPuzzleExtractedSucc", 1);
  // Two fields, four fields, three fields with a letter where a number belongs, and three empty
  // fields: the count and the content of an entry are both put to the test.
  for (const char* entry : {"12,3", "12,3,4,5", "x,0,9", ",,"}) {
    // The same text three times, so the result does not depend on which entry the page takes.
    useCatalogue({entry, entry, entry});
    PlayScene* page = start();
    ASSERT_NE(page, nullptr) << entry;
    EXPECT_EQ(startRows(*page), 0u) << entry;
    // The number reads 1 and not 0 when no puzzle was dealt, so it cannot tell an empty table from
    // a dealt one; the row count above does that.
    EXPECT_EQ(page->dealNumber(), 1) << entry;
    coverWithAnotherPage();
    EXPECT_FALSE(fs::exists(playSnapshotPath())) << "an empty table leaves no snapshot: " << entry;
    screen_.engine.pages().run(Scene::create());
  }
}

TEST_F(PlayPageTest, LeavingThePageKeepsTheGameWithItsHistoryForTheNextStart) {
  store_.setInteger("KPuzzleExtractedSucc", 1);
  useCatalogue();
  PlayScene* page = start();
  ASSERT_NE(page, nullptr);
  // Two moves, so that one undo after the restart still leaves a count of 1, which a counter reset
  // to zero could not show.
  moveToCell(*page, 0, 0);
  moveToCell(*page, 1, 1);
  screen_.engine.advance(7);
  const std::string layout = layoutOf(*page);
  const int deal = page->dealNumber();
  EXPECT_EQ(page->moveLabel()->text(), movesText(2));

  coverWithAnotherPage();
  ASSERT_TRUE(fs::exists(playSnapshotPath()));
  EXPECT_FALSE(page->timerLayer()->isRunning()) << "the clock stops while the page is covered";

  // The next start brings the game back, history, clock and all, instead of a new puzzle.
  PlayScene* again = start();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(layoutOf(*again), layout);
  EXPECT_EQ(again->dealNumber(), deal);
  EXPECT_EQ(again->level(), LevelNormal);
  EXPECT_TRUE(again->addScore());
  EXPECT_EQ(again->moveLabel()->text(), movesText(2));
  // A lower bound, because the clock also ran during the two moves, a second each, before the
  // seven seconds here.
  EXPECT_GE(again->timerLayer()->getTimerBySeconds(), 7);
  EXPECT_EQ(again->levelLabel()->text(), "Normal");
  // The restored model can take a move back only if the snapshot carried the history along with
  // the cards. The second that follows lets the card fly back before the label is read.
  ASSERT_TRUE(again->board()->model().withdraw());
  screen_.engine.advance(1);
  EXPECT_EQ(again->moveLabel()->text(), movesText(1)) << "the history came back for undo";
}

TEST_F(PlayPageTest, GoingToTheBackgroundWritesTheSnapshotAndPausesTheClock) {
  store_.setInteger("KPuzzleExtractedSucc", 1);
  useCatalogue();
  PlayScene* page = start();
  ASSERT_NE(page, nullptr);
  moveToCell(*page, 2, 0);
  // The page's own hook is called directly. The page stays on top, so it is this call and not a
  // page change that writes the file.
  page->didEnterBackground();
  EXPECT_TRUE(fs::exists(playSnapshotPath()));
  const int seconds = page->timerLayer()->getTimerBySeconds();
  screen_.engine.advance(10);
  EXPECT_EQ(page->timerLayer()->getTimerBySeconds(), seconds);
  page->willEnterForeground();
  // The extra half second keeps small frame steps from leaving the clock just short of a tick. A
  // clock paused at 1 has to read 3 here, with the ten paused seconds not counted.
  screen_.engine.advance(2.5);
  EXPECT_EQ(page->timerLayer()->getTimerBySeconds(), seconds + 2);
}

TEST_F(PlayPageTest, AFinishedGameRemovesTheSnapshot) {
  store_.setInteger("KPuzzleExtractedSucc", 1);
  useCatalogue();
  PlayScene* page = start();
  ASSERT_NE(page, nullptr);
  // A snapshot has to exist first, or its absence at the end would prove nothing.
  page->didEnterBackground();
  ASSERT_TRUE(fs::exists(playSnapshotPath()));

  // Every nine home; the queen of spades onto the king of hearts lets the rest fly home.
  const LayoutTextResult endgame = parseLayoutText(
      "KH\nQS\nKS QD\nKD JC\nKC QH JS\nTH TC\nTD TS\nQC JH JD\n-- -- -- --\n9H 9C 9D 9S\n");
  ASSERT_TRUE(endgame.ok());
  ASSERT_TRUE(page->board()->model().updateBoardWith(FeatureNormal, endgame.layout, endgame.layout, {}, false)
                  .startedPlay());
  // The source is the queen, the single card of column 1, at row 0. The target is row 1 of column
  // 0, the place just below the king and not the king's own row.
  ASSERT_EQ(page->board()->model().playMove(TableLocation::column(1, 0), TableLocation::column(0, 1)),
            PlayMoveResult::Started);
  // Long enough for the move and for all sixteen cards to fly home one after another; the game
  // counts as over only then.
  screen_.engine.advance(10);
  ASSERT_TRUE(page->board()->model().isGameOver());
  EXPECT_FALSE(fs::exists(playSnapshotPath()));
  EXPECT_FALSE(page->timerLayer()->isRunning());
  page->timerLayer()->layerButtonClicked();
  EXPECT_FALSE(page->timerLayer()->isRunning()) << "a tap does not start a won game's clock";

  coverWithAnotherPage();
  EXPECT_FALSE(fs::exists(playSnapshotPath())) << "leaving a won game writes nothing back";
}

TEST_F(PlayPageTest, ADamagedSnapshotFallsBackToANewPuzzle) {
  store_.setInteger("KPuzzleExtractedSucc", 1);
  useCatalogue();
  // The text breaks off after a key with no value and no closing plist tag. It has to be on disk
  // before start(), which is when the page looks for a snapshot.
  PlayTestDir::write(playSnapshotPath(), "<plist><dict><key>level</key></dict>");
  PlayScene* page = start();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->dealNumber() / 1000, LevelNormal);
  // Ten rows are a full layout: eight columns, the free cells and the foundations.
  EXPECT_EQ(startRows(*page), 10u);
}

TEST_F(PlayPageTest, ANumberedDealIsTimedAndASupersededTimingIsDropped) {
  // A numbered deal needs neither the catalogue nor the extraction flag, so this test sets up
  // neither.
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(1));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->dealNumber(), 1);
  EXPECT_EQ(page->level(), LevelNormal);
  EXPECT_EQ(page->levelLabel()->text(), "Game #1");
  EXPECT_TRUE(page->addScore());
  // Until the solver answers, the break time stands at the threshold, so this value also tells the
  // checks below that no answer has been taken.
  EXPECT_EQ(page->breakTime(), PlayScene::kBreakTimeThreshold);
  // Holding a shared pointer keeps the first engine alive after the page lets go of it. Its
  // cancelled flag can still be read, and its address cannot be reused by the second engine, which
  // would spoil the comparison by pointer.
  const std::shared_ptr<EngineWrapper> first = page->breakEngine();
  ASSERT_TRUE(first);

  page->realNewGameWindowsFreeCellWith(2, false);
  EXPECT_TRUE(first->cancelled) << "the old timing may not reach the page";
  ASSERT_TRUE(page->breakEngine());
  EXPECT_NE(page->breakEngine(), first);
  // Even an answer of the old request that got through is not taken.
  page->didSolveFinishedWith(0, {}, first.get());
  EXPECT_EQ(page->breakTime(), PlayScene::kBreakTimeThreshold);

  ASSERT_TRUE(waitForTiming(*page)) << "the solver never answered";
  const int measured = page->breakTime();
  // The measured time depends on the machine, so only its sign is checked.
  EXPECT_GE(measured, 0);
  page->didSolveFinishedWith(0, {}, first.get());
  EXPECT_EQ(page->breakTime(), measured);

  // A random deal is timed the same way, and lies in its own range.
  page->realNewGamePlayRandomWith(true);
  EXPECT_GE(page->dealNumber(), 8000000);
  EXPECT_LE(page->dealNumber(), 9999998);
  EXPECT_EQ(page->level(), LevelRandom);
  // Back at the threshold: the time measured for the previous deal must not carry over to this
  // one.
  EXPECT_EQ(page->breakTime(), PlayScene::kBreakTimeThreshold);
  EXPECT_TRUE(page->breakEngine());
}

TEST_F(PlayPageTest, LeavingDropsTheTimingInFlight) {
  // An empty page goes underneath, so that going back has a page to return to and the play page
  // can really leave.
  screen_.engine.pages().run(Scene::create());
  screen_.engine.pages().push(PlayScene::createWindowsFreeCellScene(5));
  screen_.engine.step(1);
  PlayScene* page = PlayScene::findIn(screen_.engine.runningPage());
  ASSERT_NE(page, nullptr);
  // The test's own reference outlives the page, so the flag can be read after the page has dropped
  // the engine.
  const std::shared_ptr<EngineWrapper> timing = page->breakEngine();
  ASSERT_TRUE(timing);
  page->mainHeadDelegateGoback();
  EXPECT_TRUE(timing->cancelled);
  // The page goes; the worker's late answer must find nothing to call.
  for (int i = 0; i < 100; ++i) {
    // A hundred rounds give the worker half a second of real time to answer and the engine five
    // virtual seconds to finish the page change and empty its queue.
    screen_.engine.step(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(PlayScene::findIn(screen_.engine.runningPage()), nullptr);
}

TEST_F(PlayPageTest, MoveCounterFollowsMovesUndoAndRestart) {
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(1));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->moveLabel()->text(), movesText(0));
  moveToCell(*page, 0, 0);
  EXPECT_EQ(page->moveLabel()->text(), movesText(1));
  moveToCell(*page, 1, 1);
  EXPECT_EQ(page->moveLabel()->text(), movesText(2));
  page->toolbarLayerUndo();
  screen_.engine.advance(1);
  EXPECT_EQ(page->moveLabel()->text(), movesText(1));

  // With a move made, restart asks first; the OK restarts and clears the counter.
  page->toolbarLayerRestart();
  Node* dialog = page->openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(page->moveLabel()->text(), movesText(1));
  static_cast<ConfirmLayer*>(dialog)->okClicked();
  screen_.engine.advance(2);
  EXPECT_EQ(page->moveLabel()->text(), movesText(0));
  // The clock starts again from zero on the OK, so it shows just the two seconds advanced since
  // then.
  EXPECT_EQ(page->timerLayer()->getTimerBySeconds(), 2);

  // With no move made, it restarts at once.
  page->toolbarLayerRestart();
  EXPECT_EQ(page->openDialog(), nullptr);
}

TEST_F(PlayPageTest, ThinkingLabelShowsOnlyForDealsTheSolverFindsHard) {
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(1));
  ASSERT_NE(page, nullptr);
  const struct {
    int breakTime;
    bool ask;
    bool shown;
  } cases[] = {{2999, true, false}, {3000, true, true}, {3000, false, false}, {0, true, false}};
  for (const auto& c : cases) {
    // No engine step runs inside this loop. The solver's real answer for the deal comes through
    // the main-thread queue, so it cannot replace the value set here before the check.
    page->setBreakTimeForTest(c.breakTime);
    page->showOrHideThinkingLabel(c.ask);
    EXPECT_EQ(page->thinkingLabel()->isVisible(), c.shown) << c.breakTime << " " << c.ask;
  }
}

TEST_F(PlayPageTest, TappingTheClockPausesUntilThePlayButton) {
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(1));
  ASSERT_NE(page, nullptr);
  screen_.engine.advance(1);
  ASSERT_TRUE(page->timerLayer()->isRunning());
  screen_.tap(testing::OffscreenFixture::centreOf(*page->timerLayer()));
  Node* mask = page->childByTag(PlayScene::kPauseMaskTag);
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(page->timerLayer()->isRunning());
  // Kept to show further down that neither the background round trip nor the time under the mask
  // was counted.
  const int seconds = page->timerLayer()->getTimerBySeconds();

  // The background and back leave a paused game paused.
  page->didEnterBackground();
  page->willEnterForeground();
  screen_.engine.advance(3);
  EXPECT_FALSE(page->timerLayer()->isRunning());
  // The top card of column 0 dragged onto free cell 0: a move the open table takes.
  Endgame layout;
  page->board()->model().getEndgamesFromBoard(layout);
  const int top = static_cast<int>(layout[0].size()) - 1;
  // Both places are worked out once, before the first drag, and used for both drags. The only
  // difference between the two is then the mask.
  const TableRect from = page->board()->getRectFromLocation(TableLocation::column(0, top));
  const TableRect to = page->board()->getRectFromLocation(TableLocation::freeCell(0));
  const std::string before = layoutOf(*page);
  screen_.drag({from.center().x, from.center().y}, {to.center().x, to.center().y});
  screen_.engine.advance(1);
  EXPECT_EQ(layoutOf(*page), before) << "the covered table takes no touch";

  screen_.tap(testing::OffscreenFixture::centreOf(*mask->childByName("resume")));
  screen_.engine.step(0.016f);
  EXPECT_EQ(page->childByTag(PlayScene::kPauseMaskTag), nullptr);
  EXPECT_TRUE(page->timerLayer()->isRunning());
  EXPECT_EQ(page->timerLayer()->getTimerBySeconds(), seconds);
  screen_.drag({from.center().x, from.center().y}, {to.center().x, to.center().y});
  screen_.engine.advance(1);
  EXPECT_NE(layoutOf(*page), before) << "the same drag moves the card once the game goes on";
}

TEST_F(PlayPageTest, ToolbarFadesAwayAndBackWithTheFoldTabAfterwards) {
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(1));
  ASSERT_NE(page, nullptr);
  ToolbarLayer* toolbar = page->toolbar();
  ASSERT_NE(page->foldSprite(), nullptr);
  page->showOrHideToolbar();
  EXPECT_TRUE(toolbar->isFading());
  page->showOrHideToolbar();  // ignored while the fade runs
  // A tenth of a second lands in the middle of the fade. Had the second call been obeyed, the
  // toolbar would be on its way back and the checks after the fade would fail.
  screen_.engine.advance(0.1);
  EXPECT_FALSE(page->foldSprite()->isVisible()) << "the tab waits for the fade to end";
  screen_.engine.advance(0.5);
  EXPECT_FALSE(toolbar->isVisible());
  EXPECT_TRUE(page->foldSprite()->isVisible());

  page->showOrHideToolbar();
  EXPECT_FALSE(page->foldSprite()->isVisible()) << "coming back hides the tab at once";
  screen_.engine.advance(0.5);
  EXPECT_TRUE(toolbar->isVisible());
  EXPECT_EQ(toolbar->opacity(), 255);
}

TEST_F(PlayPageTest, ALoadedGameNeverEarnsPoints) {
  store_.setInteger("KPuzzleExtractedSucc", 1);
  useCatalogue();
  PlayScene* page = start();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->addScore());
  // A move makes the layout differ from the plain deal, so the comparison below shows that the
  // saved position was loaded.
  moveToCell(*page, 3, 2);
  page->didEnterBackground();
  const std::string layout = layoutOf(*page);

  // This is the same file a normal start would resume from with scoring kept. Opened as a saved
  // game it must not score, so the way the page is opened decides and not the contents of the
  // file.
  PlayScene* loaded = start(PlayScene::createLoadGameScene(playSnapshotPath()));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(layoutOf(*loaded), layout);
  EXPECT_FALSE(loaded->addScore());
  EXPECT_EQ(loaded->levelLabel()->text(), "");

  PlayScene* missing = start(PlayScene::createLoadGameScene(FcFileUtil::getSavedDirectory() + "none.fc"));
  ASSERT_NE(missing, nullptr) << "an unreadable file shows the page with a notice, not a crash";
  EXPECT_EQ(startRows(*missing), 0u);
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {
using namespace engine;

// Adds a desktop host that counts how often the program was asked to go to the background, which
// is how these tests see what the back key did.
class PlayPageKeysTest : public NewGameMenuTest {
 protected:
  // Ownership of the host passes to the bridge; host_ is a plain pointer for reading the counter
  // and must not be deleted.
  PlayPageKeysTest() { host_ = static_cast<DesktopHost*>(HostBridge::install(std::make_unique<DesktopHost>())); }
  void release(int code) {
    // Shortcuts act when the key is released, so no press is sent. The frame after it lets the
    // effect settle before a check.
    screen_.engine.keyReleased(code);
    screen_.engine.step(0.016f);
  }
  DesktopHost* host_ = nullptr;
};

TEST_F(PlayPageKeysTest, TheBackKeyClosesADialogElseSendsTheProgramAwayAndNeverLeavesAPlayingPage) {
  MenuLayer* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  release(keys::kBack);
  EXPECT_EQ(page_->openDialog(), nullptr) << "the sheet closed";
  EXPECT_EQ(host_->backgroundRequests(), 0);

  release(keys::kBack);
  EXPECT_EQ(host_->backgroundRequests(), 1);
  EXPECT_EQ(screen_.engine.pages().depth(), 1);

  // A numbered deal pushed over the normal page stays too: it closes through its button only.
  screen_.engine.pages().push(PlayScene::createWindowsFreeCellScene(617));
  screen_.engine.advance(1);
  PlayScene* numbered = PlayScene::findIn(screen_.engine.runningPage());
  ASSERT_NE(numbered, page_);
  release(keys::kBack);
  screen_.engine.advance(1);
  // The count adds up over the test: one request from the normal page and one from the numbered
  // deal.
  EXPECT_EQ(host_->backgroundRequests(), 2);
  EXPECT_EQ(screen_.engine.pages().depth(), 2);
  EXPECT_EQ(PlayScene::findIn(screen_.engine.runningPage()), numbered);
}

TEST_F(PlayPageKeysTest, ShortcutsActAsTheirButtonsOnlyWhereThoseCouldBePressed) {
  store_.setInteger("KPuzzleExtractedSucc", 1);
  useCatalogue();
  page_ = start();
  ASSERT_NE(page_, nullptr);
  screen_.engine.advance(1);
  moveToCell(*page_, 0, 0);
  screen_.engine.advance(1);
  ASSERT_EQ(page_->moveLabel()->text(), movesText(1));

  // Under the pause mask nothing happens; afterwards Ctrl+Z undoes.
  page_->pauseGame();
  // A move is there to be undone, so an unchanged counter can come only from the mask blocking the
  // key.
  release(keys::kUndo);
  screen_.engine.advance(1);
  EXPECT_EQ(page_->moveLabel()->text(), movesText(1));
  page_->resumeGame();
  release(keys::kUndo);
  screen_.engine.advance(1);
  EXPECT_EQ(page_->moveLabel()->text(), movesText(0));
  // Ctrl+Shift+Z or Ctrl+Y makes the undone move again.
  release(keys::kRedo);
  screen_.engine.advance(1);
  EXPECT_EQ(page_->moveLabel()->text(), movesText(1));

  release(keys::kNewGame);
  screen_.engine.advance(0.5);
  EXPECT_NE(findNode(*page_, "", "MenuLayer"), nullptr) << "Ctrl+N opens the new-game sheet";
  release(keys::kUndo);  // the sheet is a dialog: no undo under it
  EXPECT_EQ(host_->backgroundRequests(), 0);
  // The sheet has to be closed first, because the help key does nothing while a dialog is open.
  release(keys::kBack);
  release(keys::kHelp);
  screen_.engine.advance(1);
  EXPECT_NE(HelpScene::findIn(screen_.engine.runningPage()), nullptr) << "F1 opens the rules";
}

}  // namespace
}  // namespace vorlane
