// The answer page on the offscreen target, virtual clock and the real solver: opening it from a
// playing page, the waiting panel, the answer laid out and stepped through, the errors, leaving
// it with a solve in flight, the copy menu and the copied text.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "PlayPageFixture.h"
#include "engine/core/Input.h"
#include "engine/services/AudioEngine.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "play/MenuLayer.h"
#include "play/PlayScene.h"
#include "play/ToolbarLayer.h"
#include "shell/AudioHelper.h"
#include "solver/EngineWrapper.h"
#include "table/LayoutText.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/StatusLayers.h"

namespace vorlane {
namespace {

using namespace engine;

// Three steps from the end: the king of hearts covers its queen.
constexpr const char* kThreeStepsLeft = "QH KH\n\n\n\n\n\n\n\n-- -- -- --\nJH KC KD KS\n";
// Every column taken: the king over the nine of spades can only go to a free cell.
constexpr const char* kFreeCellFirst = "9H KS\n9S KH\nTH\nJH\nQH\nTS\nJS\nQS\n-- -- -- --\n8H KC KD 8S\n";
constexpr const char* kSolved = "\n\n\n\n\n\n\n\n-- -- -- --\nKH KC KD KS\n";
// Every top card and free-cell card is red, no ace is free and no place is empty.
constexpr const char* kDeadEnd =
    "AC 2C 3C 4C 5C 5H\n6C 7C 8C 9C TC 7H\nJC QC KC AS 2S 8H\n3S 4S 5S 6S 7S 9H\n"
    "8S 9S TS JS QS TH\nKS AD 2D 3D 4D JH\n5D 6D 7D 8D 9D QH\nTD JD QD KD AH KH\n2H 3H 4H 6H\n-- -- -- --\n";
// Nine home in every suit; the queen of spades onto the king of hearts wins.
constexpr const char* kOneMoveFromWin =
    "KH\nQS\nKS QD\nKD JC\nKC QH JS\nTH TC\nTD TS\nQC JH JD\n-- -- -- --\n9H 9C 9D 9S\n";

Endgame layoutFrom(const char* text) {
  const LayoutTextResult parsed = parseLayoutText(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  return parsed.layout;
}

using testing::findNode;

std::string localized(const std::string& key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

// The desktop host, also counting the interstitials asked for.
class CountingHost : public DesktopHost {
 public:
  void showFullScreenAds() override { ++interstitials; }
  int interstitials = 0;
};

class AnswerPageTest : public PlayPageFixture {
 protected:
  AnswerPageTest() {
    host_ = static_cast<CountingHost*>(HostBridge::install(std::make_unique<CountingHost>()));
    sounds().clear();
  }

  static RecordingAudioEngine& sounds() { return dynamic_cast<RecordingAudioEngine&>(audioEngine()); }
  static bool played(const std::string& name) {
    const auto& all = sounds().played();
    return std::find(all.begin(), all.end(), AudioHelper::getSoundPath(name)) != all.end();
  }

  // A numbered-deal page holding `layout` (deal 1's own when none).
  PlayScene* playingPage(const char* layout = nullptr) {
    PlayScene* page = start(PlayScene::createWindowsFreeCellScene(1));
    if (page == nullptr) return nullptr;
    if (layout != nullptr) {
      const Endgame table = layoutFrom(layout);
      EXPECT_TRUE(page->board()->model().updateBoardWith(FeatureWindowsFreeCell, table, table, {}, false)
                      .startedPlay());
    }
    screen_.engine.advance(1);
    return page;
  }

  PlayScene* running() { return PlayScene::findIn(screen_.engine.runningPage()); }

  // Taps the toolbar's answer button and lets the answer page slide in.
  PlayScene* openAnswer(PlayScene& from) {
    Node* button = findNode(*from.toolbar(), "answer");
    if (button == nullptr) return nullptr;
    screen_.tap(testing::OffscreenFixture::centreOf(*button));
    screen_.engine.advance(0.5);
    PlayScene* page = running();
    return page != &from ? page : nullptr;
  }

  // The answer page for `layout` pushed over an empty page.
  PlayScene* answerPageFor(const char* layout) {
    screen_.engine.pages().run(Scene::create());
    screen_.engine.step(0.016f);
    screen_.engine.pages().push(PlayScene::createBrowseScene(layoutFrom(layout)));
    screen_.engine.step(0.016f);
    return running();
  }

  // Past the solve's start, then until the solver has answered.
  bool waitForAnswer(PlayScene& page) {
    screen_.engine.advance(PlayScene::kSolveDelay + 0.05f);
    for (int i = 0; i < 3000 && page.browseEngine(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      screen_.engine.step(0.016f);
    }
    return !page.browseEngine();
  }

  void tapNamed(Node& root, const std::string& name) {
    Node* node = findNode(root, name);
    ASSERT_NE(node, nullptr) << name;
    screen_.tap(testing::OffscreenFixture::centreOf(*node));
  }

  void backKey() {
    screen_.engine.keyPressed(keys::kBack);
    screen_.engine.keyReleased(keys::kBack);
  }

  MenuLayer* openCopyMenu(PlayScene& page) {
    tapNamed(*page.answerHeader(), "answermenu");
    screen_.engine.advance(0.1);
    return static_cast<MenuLayer*>(findNode(page, "", "MenuLayer"));
  }

  static std::string counter(PlayScene& page) { return page.moveLabel()->text(); }

  CountingHost* host_ = nullptr;
};

TEST_F(AnswerPageTest, TheAnswerButtonAfterAWinDoesNothing) {
  PlayScene* page = playingPage(kOneMoveFromWin);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->board()->model().playMove(TableLocation::column(1, 0), TableLocation::column(0, 1)),
            PlayMoveResult::Started);
  screen_.engine.advance(10);
  ASSERT_TRUE(page->board()->model().isGameOver());
  sounds().clear();

  page->toolbarLayerAnswer();
  screen_.engine.advance(1);
  EXPECT_EQ(running(), page);
  EXPECT_TRUE(sounds().played().empty()) << "not even the button's sound";
}

TEST_F(AnswerPageTest, OpeningShowsTheWaitPanelThenTheAnswerToStepThrough) {
  PlayScene* origin = playingPage();
  ASSERT_NE(origin, nullptr);
  // A move made first: the answer starts from the table as it is, and the game keeps it.
  Endgame layout;
  origin->board()->model().getEndgamesFromBoard(layout);
  ASSERT_EQ(origin->board()->model().playMove(TableLocation::column(0, static_cast<int>(layout[0].size()) - 1),
                                              TableLocation::freeCell(0)),
            PlayMoveResult::Started);
  screen_.engine.advance(1);
  const std::string originLayout = layoutOf(*origin);
  const auto originHistory = origin->board()->model().history();
  ASSERT_EQ(originHistory.size(), 1u);
  sounds().clear();
  const int interstitials = host_->interstitials;

  PlayScene* page = openAnswer(*origin);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(played("btn"));
  EXPECT_EQ(host_->interstitials, interstitials + 1);
  EXPECT_EQ(page->getAppFeature(), FeatureBrowse);
  EXPECT_EQ(formatLayoutText(page->browseLayout()), originLayout);
  EXPECT_FALSE(origin->timerLayer()->isRunning()) << "the game's clock waits under the answer page";

  // Waiting: title, the panel, no table or toolbar, only the step counter in the status bar.
  ASSERT_NE(page->answerHeader(), nullptr);
  EXPECT_EQ(page->answerHeader()->text(), localized("BREAK_PUZZLE_ANSWER_PAGE_TITLE"));
  ASSERT_NE(page->waitLayer(), nullptr);
  EXPECT_TRUE(page->waitLayer()->isVisible());
  EXPECT_EQ(page->waitLayer()->text(), localized("BREAK_WAIT_LAYER_TEXT"));
  ASSERT_NE(page->errorLayer(), nullptr);
  EXPECT_FALSE(page->errorLayer()->isVisible());
  EXPECT_EQ(page->board(), nullptr);
  EXPECT_EQ(page->toolbar(), nullptr);
  EXPECT_FALSE(page->timerLayer()->isVisible());
  EXPECT_FALSE(page->levelLabel()->isVisible());
  EXPECT_TRUE(page->moveLabel()->isVisible());
  EXPECT_FALSE(page->browseEngine()) << "the solve starts a moment later";

  ASSERT_TRUE(waitForAnswer(*page)) << "the solver never answered";
  EXPECT_FALSE(page->waitLayer()->isVisible());
  EXPECT_FALSE(page->errorLayer()->isVisible());
  ASSERT_NE(page->board(), nullptr);
  ASSERT_NE(page->toolbar(), nullptr);
  EXPECT_EQ(page->toolbar()->type(), ToolbarAnswer);
  EXPECT_EQ(findNode(*page->toolbar(), "answer"), nullptr);
  EXPECT_FALSE(page->timerLayer()->isRunning());
  // The table ends closer under the status bar than on a playing page.
  EXPECT_FLOAT_EQ(page->board()->contentSize().height,
                  origin->board()->contentSize().height + PlayScene::kBoardGapBelowStatusBar -
                      PlayScene::kAnswerBoardGapBelowStatusBar);
  const int steps = static_cast<int>(page->answerMoves().size());
  ASSERT_GT(steps, 0);
  const std::string all = " / " + std::to_string(steps);
  EXPECT_EQ(counter(*page), "0" + all);
  EXPECT_EQ(layoutOf(*page), originLayout);

  // Forwards and backwards with the toolbar's buttons.
  tapNamed(*page->toolbar(), "next");
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "1" + all);
  const std::string afterOne = layoutOf(*page);
  EXPECT_NE(afterOne, originLayout);
  tapNamed(*page->toolbar(), "next");
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "2" + all);
  tapNamed(*page->toolbar(), "prev");
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "1" + all);
  EXPECT_EQ(layoutOf(*page), afterOne);
  tapNamed(*page->toolbar(), "prev");
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "0" + all);
  EXPECT_EQ(layoutOf(*page), originLayout);
  tapNamed(*page->toolbar(), "prev");
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "0" + all) << "nothing before the first step";

  const std::vector<Move> firstAnswer = page->answerMoves();
  // Back through the header: the game it came from is as it was, its clock running again.
  tapNamed(*page->answerHeader(), "back");
  screen_.engine.advance(1);
  ASSERT_EQ(running(), origin);
  EXPECT_EQ(layoutOf(*origin), originLayout);
  EXPECT_EQ(origin->board()->model().history(), originHistory);
  EXPECT_TRUE(origin->timerLayer()->isRunning());

  // A second look at the same position gives the same answer.
  PlayScene* again = openAnswer(*origin);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(waitForAnswer(*again));
  EXPECT_EQ(again->answerMoves(), firstAnswer);
}

TEST_F(AnswerPageTest, SteppingToTheEndWinsNothing) {
  PlayScene* page = answerPageFor(kThreeStepsLeft);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitForAnswer(*page));
  ASSERT_EQ(page->answerMoves().size(), 3u);
  sounds().clear();
  // A swipe to the right steps on, one to the left steps back.
  const Point middle = testing::OffscreenFixture::centreOf(*page->board());
  screen_.drag(middle, middle + Point{300, 0});
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "1 / 3");
  screen_.drag(middle, middle - Point{300, 0});
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "0 / 3");
  for (int i = 0; i < 4; ++i) {
    page->toolbarLayerNextStep();
    screen_.engine.advance(1);
  }
  EXPECT_EQ(counter(*page), "3 / 3");
  EXPECT_EQ(layoutOf(*page), formatLayoutText(layoutFrom(kSolved)));
  EXPECT_EQ(page->openDialog(), nullptr) << "no result dialog";
  EXPECT_FALSE(played("win"));
  EXPECT_FALSE(page->timerLayer()->isRunning());
}

TEST_F(AnswerPageTest, AnAlreadySolvedLayoutShowsZeroSteps) {
  PlayScene* page = answerPageFor(kSolved);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitForAnswer(*page));
  ASSERT_NE(page->board(), nullptr);
  ASSERT_NE(page->toolbar(), nullptr);
  EXPECT_EQ(counter(*page), "0 / 0");
  page->toolbarLayerNextStep();
  screen_.engine.advance(1);
  EXPECT_EQ(counter(*page), "0 / 0");
  EXPECT_EQ(page->openDialog(), nullptr);

  // Nothing to copy: no text, no notice.
  page->popupMenuCopyAnswer("");
  EXPECT_TRUE(host_->clipboardText().empty());
  auto* notice = static_cast<InforNotifyLayer*>(findNode(*page, "", "InforNotifyLayer"));
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->text().empty());
}

TEST_F(AnswerPageTest, ThePanelSaysWhyThereIsNoAnswer) {
  const struct {
    const char* layout;
    const char* key;
  } cases[] = {
      {kDeadEnd, "BREAK_ERROR_NO_SOLUTION"},
      {"QH KH\n\n\n\n\n\n\n\nAH -- -- --\nKH KC KD KS\n", "BREAK_ERROR_FAIL"},  // two aces of hearts
  };
  for (const auto& c : cases) {
    PlayScene* page = answerPageFor(c.layout);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitForAnswer(*page)) << c.key;
    EXPECT_FALSE(page->waitLayer()->isVisible()) << c.key;
    EXPECT_TRUE(page->errorLayer()->isVisible()) << c.key;
    EXPECT_EQ(page->errorLayer()->text(), localized(c.key));
    EXPECT_EQ(page->board(), nullptr) << c.key;
    EXPECT_EQ(page->toolbar(), nullptr) << c.key;
    EXPECT_EQ(running(), page) << "the page stays until the player leaves";
  }
}

TEST_F(AnswerPageTest, LeavingBeforeTheAnswerDropsIt) {
  // Left before the solve starts, and with the solve just started.
  for (const float stay : {0.3f, PlayScene::kSolveDelay + 0.02f}) {
    PlayScene* origin = playingPage();
    ASSERT_NE(origin, nullptr);
    Ref<PlayScene> page(openAnswer(*origin));
    ASSERT_TRUE(page);
    screen_.engine.advance(stay - 0.5f > 0 ? stay - 0.5f : 0);
    const std::shared_ptr<EngineWrapper> request = page->browseEngine();
    EXPECT_EQ(static_cast<bool>(request), stay > PlayScene::kSolveDelay) << stay;

    backKey();
    if (request) {
      EXPECT_TRUE(request->cancelled);
    }
    // Until the worker has let go of the request, its answer may still come through the queue.
    for (int i = 0; i < 3000 && (i < 100 || (request && request.use_count() > 1)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      screen_.engine.step(0.016f);
    }
    EXPECT_EQ(running(), origin) << stay;
    EXPECT_EQ(page->board(), nullptr) << "nothing reached the page that went, " << stay;
    EXPECT_TRUE(page->answerMoves().empty()) << stay;
    EXPECT_TRUE(page->waitLayer()->isVisible()) << stay;
  }
}

TEST_F(AnswerPageTest, ANewSolveDropsThePreviousRequest) {
  PlayScene* page = answerPageFor(kThreeStepsLeft);
  ASSERT_NE(page, nullptr);
  page->startSolveTheEndgame(0);
  const std::shared_ptr<EngineWrapper> first = page->browseEngine();
  ASSERT_TRUE(first);
  page->startSolveTheEndgame(0);
  EXPECT_TRUE(first->cancelled);
  EXPECT_NE(page->browseEngine(), first);
  // Even an answer of the old request that got through is not taken.
  page->didSolveFinishedWith(1, {}, first.get());
  EXPECT_FALSE(page->errorLayer()->isVisible());
  ASSERT_TRUE(waitForAnswer(*page));
  EXPECT_EQ(page->answerMoves().size(), 3u);
}

TEST_F(AnswerPageTest, TheMenuCopiesTheNumberedAnswer) {
  PlayScene* page = answerPageFor(kThreeStepsLeft);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitForAnswer(*page));
  MenuLayer* menu = openCopyMenu(*page);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->type(), MenuDropDown);
  ASSERT_EQ(menu->rowCount(), 1);
  EXPECT_EQ(menu->row(0)->text(), localized("MENU_TITLE_COPY_ANSWER"));
  screen_.tap(testing::OffscreenFixture::centreOf(*menu->row(0)));
  screen_.engine.step(0.016f);

  EXPECT_EQ(host_->clipboardText(), "1. KH" + localized("COPY_ANSWER_TO_EMPTY") + "\n" +
                                        "2. QH" + localized("COPY_ANSWER_TO_OUT") + "\n" +
                                        "3. KH" + localized("COPY_ANSWER_TO_OUT") + "\n" +
                                        std::string(36, '-') + "\n" + localized("COPY_ANSWER_EXPLAIN"));
  EXPECT_EQ(findNode(*page, "", "MenuLayer"), nullptr) << "the menu has gone";
  auto* notice = static_cast<InforNotifyLayer*>(findNode(*page, "", "InforNotifyLayer"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), localized("COPY_ANSWER_SUCCEED"));
}

TEST_F(AnswerPageTest, AFreeCellStepCopiesAsTheCodeFollowedByTheText) {
  PlayScene* page = answerPageFor(kFreeCellFirst);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitForAnswer(*page));
  ASSERT_FALSE(page->answerMoves().empty());
  ASSERT_EQ(page->answerMoves()[0].type, MoveToFreeCell);
  page->popupMenuCopyAnswer("");
  const std::string& text = host_->clipboardText();
  const std::string firstLine = "1. " + page->answerMoves()[0].cardCode + localized("COPY_ANSWER_TO_TEMP") + "\n";
  EXPECT_EQ(text.substr(0, firstLine.size()), firstLine);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(page->answerMoves().size()) + 1);
}

TEST_F(AnswerPageTest, TheBackKeyWithTheMenuOpenClosesOnlyTheMenu) {
  PlayScene* page = answerPageFor(kThreeStepsLeft);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitForAnswer(*page));
  ASSERT_NE(openCopyMenu(*page), nullptr);
  backKey();
  screen_.engine.advance(1);
  EXPECT_EQ(findNode(*page, "", "MenuLayer"), nullptr);
  EXPECT_EQ(running(), page);
  EXPECT_TRUE(host_->clipboardText().empty());

  backKey();
  screen_.engine.advance(1);
  EXPECT_NE(running(), page);
}

}  // namespace
}  // namespace vorlane
