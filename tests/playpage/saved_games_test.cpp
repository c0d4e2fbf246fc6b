// The saved-games page on the offscreen target with real files: the scan on its worker, the
// numbering, delete mode, opening a saved game on its own page (with its history for undo),
// a damaged file, a folder that cannot be read, and a scan that outlives its page.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PlayPageFixture.h"
#include "content/TableCell.h"
#include "play/FileFinder.h"
#include "play/LoadGameScene.h"
#include "play/PlayScene.h"
#include "play/SnapshotBoard.h"
#include "play/SnapshotFiles.h"
#include "storage/FcFileUtil.h"

namespace vorlane {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Drives the saved-games page by taps on an offscreen screen, with real files behind it. A test
// first makes its files, either through playAndSave, which plays one move on a normal page and
// saves it under a name, or by writing them directly. openList then pushes the page and steps the
// engine until the scan's result has arrived. tapRow and tapDelete give each tap one engine step
// to take effect, and the outcome is read from the rows, the items and the disk. The finder is one
// shared instance, so the destructor waits for its scan.
class SavedGamesTest : public PlayPageFixture {
 protected:
  // Runs before the base fixture is destroyed, so a worker that is still listing can finish while
  // the fixture's state is there.
  ~SavedGamesTest() override { waitForScan(); }

  // Polls up to 500 times with 10 ms between, about five seconds, then returns without reporting a
  // failure; a test that needs the result has to check it.
  static void waitForScan() {
    for (int i = 0; i < 500 && !FileFinder::getInstance()->isFindSavedGameStopped(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The normal page with a numbered deal, one move made, saved as `name`.
  PlayScene* playAndSave(const std::string& name) {
    // The page is built once per test. Later calls save the same position again, so their files
    // differ in name and time but hold the same game.
    if (!normal_) {
      store_.setInteger("KPuzzleExtractedSucc", 1);
      useCatalogue();
      normal_ = start();
      normal_->dealForScript(1);
      screen_.engine.advance(3);
      Endgame layout;
      normal_->board()->model().getEndgamesFromBoard(layout);
      // The move takes the last card of column 0: with 7 cards that is index 6. The size is cast
      // before the subtraction, so an empty column would give -1 and not a huge unsigned number.
      const int top = static_cast<int>(layout[0].size()) - 1;
      EXPECT_EQ(normal_->board()->model().playMove(TableLocation::column(0, top), TableLocation::freeCell(0)),
                PlayMoveResult::Started);
      // playMove has only reported that the move started; a second of engine time lets it settle
      // before the game is saved.
      screen_.engine.advance(1);
    }
    EXPECT_TRUE(normal_->startSaveGameWithName(name)) << name;
    return normal_;
  }
  // Opens the saved-games page on top and waits for its list.
  LoadGameScene* openList(const std::string& directory = FcFileUtil::getSavedDirectory()) {
    screen_.engine.pages().push(LoadGameScene::createScene(directory, SceneSwitchNone));
    screen_.engine.step(0.016f);
    // The page is expected as the first child of the running scene. An empty scene or a first
    // child of another type gives null, which the tests assert on.
    auto* page = dynamic_cast<LoadGameScene*>(
        screen_.engine.runningPage()->children().empty() ? nullptr
                                                         : screen_.engine.runningPage()->children().front().get());
    // The sleep gives the worker real time, and the step lets the page take up what it found.
    // After 500 rounds the loop gives up and returns the page still loading.
    for (int i = 0; page && page->isLoading() && i < 500; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      screen_.engine.step(0.1f);
    }
    return page;
  }
  static TableCell* row(LoadGameScene& page, std::size_t index) {
    return dynamic_cast<TableCell*>(page.listView()->cellAtIndex(index));
  }
  void tapRow(LoadGameScene& page, std::size_t index) {
    TableCell* cell = row(page, index);
    // A failed assertion leaves this helper, not the test that called it.
    ASSERT_NE(cell, nullptr) << index;
    screen_.tap(testing::OffscreenFixture::centreOf(*cell));
    screen_.engine.step(0.016f);
  }
  void tapDelete(LoadGameScene& page) {
    screen_.tap(testing::OffscreenFixture::centreOf(*page.deleteButton()));
    screen_.engine.step(0.016f);
  }
  // The two marks are separate sprites, so each is asked for on its own: outside delete mode both
  // are hidden, inside it one of them shows. A missing sprite counts as hidden.
  static bool markShown(TableCell& cell, bool marked) {
    Sprite* mark = marked ? cell.markedMark.get() : cell.unmarkedMark.get();
    return mark && mark->isVisible();
  }
  static fs::path savedFile(const std::string& name) { return fs::path(FcFileUtil::getSavedDirectory()) / (name + ".fc"); }

  // Null until playAndSave has built the page.
  PlayScene* normal_ = nullptr;
};

TEST_F(SavedGamesTest, GamesAreListedOldestFirstAndNumberedFromTheNewest) {
  // The list sorts by the files' times in whole seconds.
  for (const char* name : {"oldest", "middle", "newest"}) {
    playAndSave(name);
    // Waiting 1050 ms puts each save in a later whole second, so the order is certain; after the
    // last save nothing follows that needs the gap.
    if (std::string(name) != "newest") std::this_thread::sleep_for(std::chrono::milliseconds(1050));
  }
  LoadGameScene* page = openList();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->items().size(), 3u);
  EXPECT_FALSE(page->emptyLabel()->isVisible());
  EXPECT_FALSE(page->spinner()->isAnimating());
  // Row i of three carries the number 3 - i: row 0 shows 3. and row 2 shows 1.
  const std::vector<std::pair<std::string, std::string>> expected = {{"oldest", "3."}, {"middle", "2."}, {"newest", "1."}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    TableCell* cell = row(*page, i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(cell->titleLabel->text(), expected[i].first);
    EXPECT_EQ(cell->numberLabel->text(), expected[i].second);
    // The time differs from run to run, so its length is compared with a sample of the same
    // pattern, 16 characters.
    EXPECT_EQ(cell->detailLabel->text().size(), std::string("2024-05-01 09:07").size()) << cell->detailLabel->text();
    EXPECT_FALSE(markShown(*cell, false) || markShown(*cell, true));
  }
}

TEST_F(SavedGamesTest, LeavingDeleteModeDeletesOnlyTheMarkedGames) {
  for (const char* name : {"keep", "drop"}) playAndSave(name);
  LoadGameScene* page = openList();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->items().size(), 2u);
  // Both games may be saved within one second, which leaves their order open. The row is therefore
  // found by name, and 1 - dropRow is the other one.
  const std::size_t dropRow = page->items()[0]->name() == "drop" ? 0 : 1;

  // In and out with nothing marked: nothing goes, every row is as before.
  tapDelete(*page);
  EXPECT_FALSE(page->normalMode());
  // The same button enters and leaves delete mode. Its text is looked up by key, so the check does
  // not depend on the language.
  EXPECT_EQ(page->deleteButton()->text(), LocalizableUtil::getInstance()->getStringForKey("Done"));
  for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(markShown(*row(*page, i), false)) << i;
  tapDelete(*page);
  EXPECT_TRUE(page->normalMode());
  EXPECT_EQ(page->items().size(), 2u);
  EXPECT_TRUE(fs::exists(savedFile("keep")) && fs::exists(savedFile("drop")));
  for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(markShown(*row(*page, i), false) || markShown(*row(*page, i), true));

  // A second tap takes a mark back; only what is marked on leaving goes.
  tapDelete(*page);
  tapRow(*page, 1 - dropRow);
  tapRow(*page, 1 - dropRow);
  tapRow(*page, dropRow);
  EXPECT_TRUE(markShown(*row(*page, dropRow), true));
  EXPECT_TRUE(markShown(*row(*page, 1 - dropRow), false));
  EXPECT_FALSE(markShown(*row(*page, dropRow), false)) << "one mark at a time on a reused row";
  tapDelete(*page);
  EXPECT_FALSE(fs::exists(savedFile("drop")));
  EXPECT_TRUE(fs::exists(savedFile("keep")));
  ASSERT_EQ(page->items().size(), 1u);
  // This game was 1. or 2. before; alone it has to be 1., so the rows are renumbered after a
  // deletion.
  EXPECT_EQ(row(*page, 0)->numberLabel->text(), "1.");
  EXPECT_FALSE(page->emptyLabel()->isVisible());

  tapDelete(*page);
  tapRow(*page, 0);
  tapDelete(*page);
  EXPECT_FALSE(fs::exists(savedFile("keep")));
  EXPECT_TRUE(page->items().empty());
  EXPECT_TRUE(page->emptyLabel()->isVisible());
}

TEST_F(SavedGamesTest, ASavedGameOpensOnItsOwnPageWithItsHistory) {
  PlayScene* normal = playAndSave("one move");
  const std::string layout = layoutOf(*normal);
  const std::size_t moves = normal->board()->model().history().size();
  // Without a recorded move the undo at the end would have nothing to take back.
  ASSERT_GT(moves, 0u);
  LoadGameScene* list = openList();
  ASSERT_NE(list, nullptr);
  tapRow(*list, 0);
  screen_.engine.advance(1);
  PlayScene* opened = PlayScene::findIn(screen_.engine.runningPage());
  ASSERT_NE(opened, nullptr);
  // The loaded game gets a PlayScene of its own; this rules out that the page it was saved from
  // was found instead.
  ASSERT_NE(opened, normal);
  EXPECT_EQ(opened->getAppFeature(), FeatureLoadGame);
  EXPECT_EQ(layoutOf(*opened), layout);
  EXPECT_EQ(opened->board()->model().history().size(), moves);
  EXPECT_FALSE(opened->addScore()) << "a loaded game never earns points";
  EXPECT_TRUE(opened->board()->model().withdraw());
  screen_.engine.advance(1);
  EXPECT_NE(layoutOf(*opened), layout) << "undo walks the saved history back";
}

TEST_F(SavedGamesTest, ADamagedSavedGameOpensWithANoticeAndIsKept) {
  // An ofstream creates no directories, so the folder has to be there before the file is written.
  // The text breaks off inside the dictionary, which makes it an incomplete plist.
  ASSERT_TRUE(fs::exists(FcFileUtil::getSavedDirectory()));
  { std::ofstream(savedFile("broken")) << "<plist><dict><key>status</key>"; }
  LoadGameScene* list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items().size(), 1u);
  tapRow(*list, 0);
  screen_.engine.advance(0.2);
  PlayScene* opened = PlayScene::findIn(screen_.engine.runningPage());
  ASSERT_NE(opened, nullptr);
  Node* notice = nullptr;
  // A std::function, because the lambda has to call itself through the captured name. It walks the
  // whole tree, and the last notice with a text wins.
  std::function<void(Node&)> find = [&](Node& node) {
    if (std::string(node.kind()) == "InforNotifyLayer" && !node.text().empty()) notice = &node;
    for (const auto& child : node.children()) find(*child);
  };
  find(*opened);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), LocalizableUtil::getInstance()->getStringForKey("LOAD_GAME_FAILED"));
  EXPECT_TRUE(fs::exists(savedFile("broken")));
}

TEST_F(SavedGamesTest, AFolderThatCannotBeReadListsNothing) {
  LoadGameScene* page = openList((fs::path(FcFileUtil::getRootDirectory()) / "missing/").string());
  ASSERT_NE(page, nullptr);
  // openList gives up without failing, so the end of the scan is checked here: a missing folder
  // must not leave the page loading.
  EXPECT_FALSE(page->isLoading());
  EXPECT_TRUE(page->items().empty());
  EXPECT_TRUE(page->emptyLabel()->isVisible());
  EXPECT_EQ(page->emptyLabel()->text(), LocalizableUtil::getInstance()->getStringForKey("EMPTY_GAME_FILE"));
}

TEST_F(SavedGamesTest, AScanOutlivesItsPageAndTheFinder) {
  const fs::path many = fs::path(FcFileUtil::getRootDirectory()) / "many";
  fs::create_directories(many);
  // Each temporary stream closes at the end of its statement, so all 400 files are complete before
  // the scan begins.
  for (int i = 0; i < 400; ++i) std::ofstream(many / (std::to_string(i) + ".fc")) << "x";
  screen_.engine.pages().push(LoadGameScene::createScene(many.string() + "/", SceneSwitchNone));
  screen_.engine.step(0.016f);
  // The page and the finder go while the worker may still be listing.
  screen_.engine.pages().run(Scene::create());
  screen_.engine.step(0.016f);
  FileFinder::releaseInstance();
  // Leaves the first worker time to run on after its page and its finder are gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // A new finder scans afresh.
  FileFinder::getInstance()->requestFindIn(many.string() + "/");
  waitForScan();
  // The exact count catches a scan that did not finish in time as well as names carried over from
  // the first one.
  EXPECT_EQ(FileFinder::getInstance()->files().size(), 400u);
}

}  // namespace
}  // namespace vorlane
