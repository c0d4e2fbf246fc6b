// The settings page: its ten rows in order, each switch stored at once and announced, the
// entries that store nothing, and row heights.

#include <gtest/gtest.h>

#include <algorithm>

#include "ShellPageFixture.h"
#include "shell/AboutScene.h"
#include "shell/SettingScene.h"
#include "widgets/HeaderLayer.h"
#include "widgets/InforNotifyLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Opens the settings page, scrolls rows into view, taps them and checks the item's value, the
// preference store, the stored file and the notices posted. A SwitchCase ties a row's id to its
// store key and its notice. The table of them is shared by the watcher, the test that flips each
// switch and the test that expects nothing to be stored. Watching starts before the taps whose
// notices are to be counted.
struct SwitchCase {
  SettingItemId id;
  const char* key;
  const char* notice;
};

// Holds only the seven switches that start on, because the flipping test expects a first tap to
// store 0. Notice names follow no single pattern from their keys, so each is spelled out.
constexpr SwitchCase kSwitches[] = {
    {SettingSound, "KSettingSoundEffectEnable", "KNotficationChangedSoundEffect"},
    {SettingTimer, "KSettingTimerEnable", "KNotficationChangedTimer"},
    {SettingFreeCellOnRight, "KSettingFreeCellIsRight", "KSettingFreeCellIsRightChanged"},
    {SettingMoveNum, "KSettingMoveNumEnable", "KSettingMoveNumEnableChanged"},
    {SettingAutoMove, "KSettingAutoToStack", "KSettingAutoToStackChanged"},
    {SettingSingleClick, "KSettingSingleClickEnable", "KSettingSingleClickEnableChanged"},
    {SettingWrongMoveAlert, "KSettingWrongMoveAlert", "KSettingWrongMoveAlertChanged"},
};

class SettingSceneTest : public ShellPageFixture {
 protected:
  SettingScene* open() { return SettingScene::findIn(start(SettingScene::createScene())); }
  // A missing id marks the test as failed but still answers 0, so the caller goes on with a valid
  // row instead of an index past the end.
  static std::size_t rowOf(SettingScene& page, SettingItemId id) {
    for (std::size_t i = 0; i < page.items().size(); ++i)
      if (page.items()[i]->id == id) return i;
    ADD_FAILURE() << "no row " << id;
    return 0;
  }
  // Taps row `index` where it is on screen, scrolling it into view first.
  void tapRow(SettingScene& page, std::size_t index) {
    // A row out of view may have no cell, hence the scroll first. The assertion leaves only this
    // helper; the calling test runs on.
    page.tableView()->scrollToIndex(index);
    TableViewCell* cell = page.tableView()->cellAtIndex(index);
    ASSERT_TRUE(cell) << "row " << index << " on screen";
    screen_.tap(testing::OffscreenFixture::centreOf(*cell));
  }
  void watchAll() {
    std::vector<std::string> names;
    for (const auto& s : kSwitches) names.push_back(s.notice);
    watch(names);
  }
};

TEST_F(SettingSceneTest, ShowsTheRowsInOrderTheFirstSevenSwitchesOnAfterAFreshInstall) {
  SettingScene* page = open();
  ASSERT_TRUE(page);
  const std::vector<SettingItemId> order{SettingSound,    SettingTimer,          SettingFreeCellOnRight,
                                         SettingMoveNum,  SettingAutoMove,       SettingSingleClick,
                                         SettingWrongMoveAlert, SettingWinnabilityMark, SettingAutoFinish,
                                         SettingCheckUpdate, SettingFeedback, SettingAbout};
  ASSERT_EQ(page->items().size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const SettingItem& item = *page->items()[i];
    EXPECT_EQ(item.id, order[i]) << "row " << i;
    EXPECT_FALSE(item.label.empty()) << "row " << i << " has a title";
    if (item.isSwitch()) {
      // With nothing stored, these two read 0 and the other switches 1. Entries such as About are
      // not switches, so their value is not looked at.
      const bool offAtFirst = item.id == SettingWinnabilityMark || item.id == SettingAutoFinish;
      EXPECT_EQ(item.value, offAtFirst ? 0 : 1) << "row " << i;
    }
  }
  EXPECT_EQ(page->header()->text(), "Settings");
  // Every row shows its title and picture once scrolled to.
  for (std::size_t i = 0; i < order.size(); ++i) {
    page->tableView()->scrollToIndex(i);
    // The cast gives null for a missing cell as well as for a cell of another type, so one
    // assertion covers both.
    auto* cell = dynamic_cast<SettingCell*>(page->tableView()->cellAtIndex(i));
    ASSERT_TRUE(cell) << "row " << i;
    EXPECT_EQ(cell->title()->text(), page->items()[i]->label);
    ASSERT_TRUE(cell->accessory());
    EXPECT_EQ(cell->accessory()->name(),
              !page->items()[i]->isSwitch() ? "arrow" : page->items()[i]->value ? "switch-on" : "switch-off");
  }
}

TEST_F(SettingSceneTest, RowsWithAnExplanationAre350HighTheOthers200) {
  SettingScene* page = open();
  for (std::size_t i = 0; i < page->items().size(); ++i) {
    const SettingItem& item = *page->items()[i];
    const bool explained =
        item.id == SettingAutoMove || item.id == SettingSingleClick || item.id == SettingWrongMoveAlert;
    EXPECT_EQ(item.hasDetail(), explained) << "row " << i;
    page->tableView()->scrollToIndex(i);
    TableViewCell* cell = page->tableView()->cellAtIndex(i);
    ASSERT_TRUE(cell);
    // The height is taken from the cell the list made, not from the item, so the explanation and
    // the space given to it are checked together.
    EXPECT_FLOAT_EQ(cell->contentSize().height, explained ? 350 : 200) << "row " << i;
    EXPECT_FLOAT_EQ(cell->contentSize().width, screen_.engine.visibleSize().width);
  }
}

TEST_F(SettingSceneTest, ATapFlipsTheSwitchStoresItAndPostsItsNoticeOnce) {
  SettingScene* page = open();
  watchAll();
  for (const SwitchCase& s : kSwitches) {
    SCOPED_TRACE(s.key);
    const std::size_t row = rowOf(*page, s.id);
    tapRow(*page, row);
    // The fallback of -1 is neither on nor off, so a key that was never written fails here instead
    // of passing for a stored 0.
    EXPECT_EQ(store_.getInteger(s.key, -1), 0);
    // The file is searched as text, line break and tab included, so the 0 has to follow this very
    // key; another key's 0 does not match.
    EXPECT_NE(storedFile().find(std::string("<key>") + s.key + "</key>\n\t<integer>0</integer>"), std::string::npos)
        << "written to the file at once";
    EXPECT_EQ(posted(s.notice), 1);
    // Looked up again after the tap, since the redraw may have given the row another cell.
    auto* cell = dynamic_cast<SettingCell*>(page->tableView()->cellAtIndex(row));
    ASSERT_TRUE(cell && cell->accessory());
    EXPECT_EQ(cell->accessory()->name(), "switch-off") << "the row is redrawn";

    tapRow(*page, row);
    EXPECT_EQ(store_.getInteger(s.key, -1), 1) << "twice restores the value";
    EXPECT_EQ(posted(s.notice), 2) << "and posts again";
  }
  // Seven switches tapped twice make 14. The counts inside the loop would miss a switch that also
  // posts the notice of one checked earlier: if the timer posted the sound's notice too, only this
  // total would show it.
  EXPECT_EQ(postedInAll(), 2 * 7) << "no switch posts another's notice";
}

TEST_F(SettingSceneTest, TheMarkAndTheFinishSwitchesStartOffAndAnnounceTheirChange) {
  SettingScene* page = open();
  watch({"KSettingWinnabilityMarkChanged", "KSettingAutoFinishChanged"});
  for (const auto& [id, key, notice] : {SwitchCase{SettingWinnabilityMark, "KSettingWinnabilityMark",
                                                   "KSettingWinnabilityMarkChanged"},
                                        SwitchCase{SettingAutoFinish, "KSettingAutoFinish", "KSettingAutoFinishChanged"}}) {
    SCOPED_TRACE(key);
    tapRow(*page, rowOf(*page, id));
    // These start at 0, so the first tap stores 1, the reverse of the switches in kSwitches.
    EXPECT_EQ(store_.getInteger(key, -1), 1);
    EXPECT_EQ(posted(notice), 1);
  }
}

TEST_F(SettingSceneTest, ASwitchIsStoredAtOnceAndReadBackByTheNextPage) {
  SettingScene* page = open();
  tapRow(*page, rowOf(*page, SettingTimer));
  // The second page is made after the tap and has to take its values from the store. The sound
  // row, never tapped, shows that only the timer changed.
  SettingScene* again = open();
  EXPECT_EQ(again->items()[rowOf(*again, SettingTimer)]->value, 0);
  EXPECT_EQ(again->items()[rowOf(*again, SettingSound)]->value, 1);
}

TEST_F(SettingSceneTest, StoredValuesOtherThanZeroOrOneShowAsOnOrOff) {
  // Written before the page opens, so its items are made from these values: 0 is off, 7 counts as
  // on, and text falls back to the default, which is on for the move counter.
  store_.setInteger("KSettingTimerEnable", 0);
  store_.setInteger("KSettingSoundEffectEnable", 7);
  store_.setString("KSettingMoveNumEnable", "off");
  SettingScene* page = open();
  EXPECT_EQ(page->items()[rowOf(*page, SettingTimer)]->value, 0);
  EXPECT_EQ(page->items()[rowOf(*page, SettingSound)]->value, 1);
  EXPECT_EQ(page->items()[rowOf(*page, SettingMoveNum)]->value, 1) << "text is not a number: the default";
  tapRow(*page, rowOf(*page, SettingSound));
  EXPECT_EQ(store_.getInteger("KSettingSoundEffectEnable", -1), 0) << "a 7 flips to off";
}

TEST_F(SettingSceneTest, TheEntriesStoreNothingAndPostNothing) {
  SettingScene* page = open();
  watchAll();
  for (SettingItemId id : {SettingCheckUpdate, SettingFeedback, SettingAbout}) {
    // The running page is looked up for every entry, because the entry before may have opened
    // another page and come back.
    SettingScene* shown = SettingScene::findIn(screen_.engine.runningPage());
    ASSERT_TRUE(shown);
    tapRow(*shown, rowOf(*page, id));
    settle(0.5f);
    // Back is pressed only when the settings page is no longer the one running. An entry that
    // stays on it needs no key, and pressing it there would leave the settings as well.
    if (!SettingScene::findIn(screen_.engine.runningPage())) {
      screen_.engine.keyReleased(keys::kBack);
      settle(0.5f);
    }
  }
  EXPECT_EQ(postedInAll(), 0);
  // The seven keys are still absent, so merely opening the page does not write the defaults
  // either.
  for (const auto& s : kSwitches) EXPECT_FALSE(store_.contains(s.key)) << s.key;
}

TEST_F(SettingSceneTest, FeedbackOpensTheFeedbackPage) {
  SettingScene* page = open();
  tapRow(*page, rowOf(*page, SettingFeedback));
  settle(0.5f);
  Node* running = screen_.engine.runningPage();
  ASSERT_TRUE(running);
  bool feedback = false;
  // The scene is a child of the running page and is known by its kind. The |= keeps a match when
  // later children are of other kinds.
  for (const Ref<Node>& child : running->children()) feedback |= std::string(child->kind()) == "FeedbackScene";
  EXPECT_TRUE(feedback);
}

TEST_F(SettingSceneTest, CheckForUpdateSaysUpdatesComeWithTheSystemPackages) {
  SettingScene* page = open();
  tapRow(*page, rowOf(*page, SettingCheckUpdate));
  Node* notice = nullptr;
  // The notice is found by its type among the running page's children; if there were several, the
  // last would be taken.
  for (const Ref<Node>& child : screen_.engine.runningPage()->children())
    if (dynamic_cast<InforNotifyLayer*>(child.get())) notice = child.get();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text(), LocalizableUtil::getInstance()->getStringForKey("SETTING_CHECK_UPDATE_DESKTOP"));
  EXPECT_NE(notice->text().find("package"), std::string::npos);
}

TEST_F(SettingSceneTest, AboutOpensTheAboutPageAndItsBackComesBack) {
  SettingScene* page = open();
  tapRow(*page, rowOf(*page, SettingAbout));
  settle(0.5f);
  AboutScene* about = AboutScene::findIn(screen_.engine.runningPage());
  ASSERT_TRUE(about);
  // Leaves by the button in the header, where the test below uses the back key.
  screen_.tap(testing::OffscreenFixture::centreOf(*about->header()->childByName("back")));
  settle(0.5f);
  EXPECT_TRUE(SettingScene::findIn(screen_.engine.runningPage()));
}

TEST_F(SettingSceneTest, TheBackKeyLeavesThePage) {
  // A plain scene goes underneath so that the back key has a page to return to, and its pointer
  // tells exactly which page runs afterwards.
  const auto below = Scene::create();
  start(below);
  screen_.engine.pages().push(SettingScene::createScene());
  settle(0.1f);
  SettingScene* page = SettingScene::findIn(screen_.engine.runningPage());
  ASSERT_TRUE(page);
  screen_.engine.keyReleased(keys::kBack);
  settle(0.5f);
  EXPECT_EQ(screen_.engine.runningPage(), below.get());
}

TEST_F(SettingSceneTest, TheArrowKeysScrollTheListAndStopAtItsEnds) {
  SettingScene* page = open();
  TableView& list = *page->tableView();
  // The offset is lowest at the top of the list and rises to 0 at its end, so a step down adds a
  // notch. The min covers a short way left: with a notch of 200, say, a top of -500 goes to -300,
  // but a top of -100 stops at 0.
  const float top = list.contentOffset().y;
  screen_.engine.keyReleased(keys::kDown);
  EXPECT_NEAR(list.contentOffset().y, std::min(0.0f, top + kWheelNotch), 0.5f);
  // Many more presses than one, so that the list runs into its end and has to stay there; the same
  // number then takes it back up to the top.
  for (int i = 0; i < 30; ++i) screen_.engine.keyReleased(keys::kDown);
  EXPECT_NEAR(list.contentOffset().y, 0, 0.5f) << "the end of the list";
  for (int i = 0; i < 30; ++i) screen_.engine.keyReleased(keys::kUp);
  EXPECT_NEAR(list.contentOffset().y, top, 0.5f) << "back at the top";
  EXPECT_TRUE(SettingScene::findIn(screen_.engine.runningPage())) << "the arrows never leave the page";
}

}  // namespace
}  // namespace vorlane
