// The play page follows the settings and the theme while it lives: the timer and the move
// counter show and hide on every kind of page, the background and the court cards change
// without a new deal, and the free cells change sides keeping the game and its history.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayPageFixture.h"
#include "play/SnapshotFiles.h"
#include "shell/AudioHelper.h"
#include "shell/HelpScene.h"
#include "shell/SettingScene.h"
#include "shell/ThemeChoice.h"
#include "shell/ThemeSelectLayer.h"
#include "table/TableSettings.h"

namespace vorlane {
namespace {

using namespace engine;

// Settings reach a living page in two parts: the value goes into the store and a notice tells the
// page to look again. The tests change one setting at a time this way, or through the settings
// page, and check what the page shows without starting it anew.
class PlaySettingsTest : public PlayPageFixture {
 protected:
  // Runs before each test body, so that start() deals a puzzle at once and does not wait for the
  // packs.
  PlaySettingsTest() {
    store_.setInteger("KPuzzleExtractedSucc", 1);
    useCatalogue();
  }
  void change(const char* key, int value, const char* notice) {
    // The value has to be stored before the notice goes out. The notice carries no value, so a
    // page that reacts to it would otherwise read the old one.
    store_.setInteger(key, value);
    screen_.engine.notifications().post(notice);
    screen_.engine.step(0.016f);
  }
  // The picture each card shows, by card code.
  static std::map<std::string, std::string> faces(PlayScene& page) {
    std::map<std::string, std::string> result;
    for (const Ref<Node>& node : page.board()->cardLayer()->children()) {
      for (const Ref<Node>& part : node->children()) {
        const std::string source = part->text();
        // A card node has several parts. The picture is the one whose text holds a card path, and
        // the selection picture is left out because it would overwrite the face under the same
        // code.
        if (source.find("card/") != std::string::npos && source.find("select") == std::string::npos)
          result[node->text()] = source;
      }
    }
    return result;
  }
public:
  // A saved game to open on a page of its own.
  std::string savedGame() {
    // Going to the background writes the game to the snapshot file without a page change, and that
    // file then serves as the saved game. This is public because the page makers in the table
    // below reach it through a reference to this base class, which protected access would refuse.
    PlayScene* normal = start();
    normal->didEnterBackground();
    return playSnapshotPath();
  }
};

struct PageKind {
  const char* name;
  // A function and not a finished scene, so that each page is made inside the loop, after both
  // settings were switched on.
  std::function<Ref<Scene>(PlaySettingsTest&)> make;
  bool followsMoveSetting;
};

TEST_F(PlaySettingsTest, TheTimerAndTheMoveCounterShowAndHideAtOnceOnEveryKindOfPage) {
  const std::vector<PageKind> kinds{
      {"normal", [](PlaySettingsTest&) { return PlayScene::createScene(); }, true},
      {"numbered", [](PlaySettingsTest&) { return PlayScene::createWindowsFreeCellScene(617); }, true},
      {"saved", [](PlaySettingsTest& t) { return PlayScene::createLoadGameScene(t.savedGame()); }, true},
  };
  for (const PageKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Both settings are stored before the page is made, so every kind starts with the clock and
    // the counter showing.
    store_.setInteger("KSettingTimerEnable", 1);
    store_.setInteger("KSettingMoveNumEnable", 1);
    PlayScene* page = start(kind.make(*this));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->timerLayer()->isVisible());
    EXPECT_TRUE(page->moveLabel()->isVisible());

    change("KSettingTimerEnable", 0, "KNotficationChangedTimer");
    EXPECT_FALSE(page->timerLayer()->isVisible());
    EXPECT_TRUE(page->moveLabel()->isVisible()) << "the other setting stays";
    change("KSettingMoveNumEnable", 0, "KSettingMoveNumEnableChanged");
    EXPECT_FALSE(page->moveLabel()->isVisible());

    change("KSettingTimerEnable", 1, "KNotficationChangedTimer");
    change("KSettingMoveNumEnable", 1, "KSettingMoveNumEnableChanged");
    EXPECT_TRUE(page->timerLayer()->isVisible());
    EXPECT_TRUE(page->moveLabel()->isVisible());
  }
}

TEST_F(PlaySettingsTest, APageStartedWithTheSettingsOffShowsNeither) {
  store_.setInteger("KSettingTimerEnable", 0);
  store_.setInteger("KSettingMoveNumEnable", 0);
  PlayScene* page = start();
  EXPECT_FALSE(page->timerLayer()->isVisible());
  EXPECT_FALSE(page->moveLabel()->isVisible());
  // A hidden clock still times the game, so a saved game keeps its time.
  screen_.engine.advance(3);
  // Three seconds were advanced; asking for two leaves room for the moment the clock takes to
  // start.
  EXPECT_GE(page->timerLayer()->getTimerBySeconds(), 2);
}

TEST_F(PlaySettingsTest, TheAnswerPageAlwaysShowsItsStepCounterAndNeverAClock) {
  PlayScene* normal = start();
  Endgame layout;
  normal->board()->model().getEndgamesFromBoard(layout);
  PlayScene* answer = start(PlayScene::createBrowseScene(layout));
  ASSERT_TRUE(answer);
  // Both settings are set against what this page shows: the counter is told to hide and the clock
  // to appear, and neither may happen.
  change("KSettingMoveNumEnable", 0, "KSettingMoveNumEnableChanged");
  change("KSettingTimerEnable", 1, "KNotficationChangedTimer");
  EXPECT_TRUE(answer->moveLabel()->isVisible());
  EXPECT_FALSE(answer->timerLayer()->isVisible());
}

TEST_F(PlaySettingsTest, TheBackgroundFollowsTheThemeAndFallsBackOnAValueOutOfRange) {
  PlayScene* page = start();
  const std::string layout = layoutOf(*page);
  struct Case {
    int stored;
    const char* picture;
  } cases[] = {{2, "back3.png"}, {4, "back5.png"}, {9, "back1.png"}, {-1, "back1.png"}, {0, "back1.png"}};
  for (const Case& c : cases) {
    change("KThemeBackgroundType", c.stored, kNotificationBoardChanged);
    Node* background = page->childByName("background");
    ASSERT_TRUE(background) << c.stored;
    EXPECT_NE(background->text().find(c.picture), std::string::npos) << c.stored << ": " << background->text();
  }
  // Text where a number is expected must also end at the first picture.
  store_.setString("KThemeBackgroundType", "blue");
  screen_.engine.notifications().post(kNotificationBoardChanged);
  EXPECT_NE(page->childByName("background")->text().find("back1.png"), std::string::npos);
  EXPECT_EQ(layoutOf(*page), layout) << "no new deal";
}

TEST_F(PlaySettingsTest, TheOtherFaceCardStyleChangesEveryCourtCardAndNothingElse) {
  PlayScene* page = start();
  screen_.engine.advance(2);
  const auto before = faces(*page);
  // The map is keyed by card code, so 52 entries mean that each card was found once with a picture
  // of its own.
  ASSERT_EQ(before.size(), 52u);
  change("KThemeCardType", 1, kNotificationCardChanged);
  const auto after = faces(*page);
  ASSERT_EQ(after.size(), 52u);
  for (const auto& [code, picture] : before) {
    // The first character of a code is its rank, as in QS for the queen of spades. A ten is
    // written with T, so it is not mistaken for a court card.
    const bool court = code[0] == 'J' || code[0] == 'Q' || code[0] == 'K';
    if (court) {
      EXPECT_NE(picture.find("_1.png"), std::string::npos) << code;
      EXPECT_EQ(after.at(code).find("_1.png"), std::string::npos) << code << " changed";
    } else {
      EXPECT_EQ(after.at(code), picture) << code << " unchanged";
    }
  }
  // A style out of range shows the default faces again, never a missing picture.
  change("KThemeCardType", -3, kNotificationCardChanged);
  EXPECT_EQ(faces(*page), before);
}

TEST_F(PlaySettingsTest, FreeCellsChangeSidesKeepingTheGameAndItsHistory) {
  PlayScene* page = start();
  Endgame layout;
  page->board()->model().getEndgamesFromBoard(layout);
  const int top = static_cast<int>(layout[0].size()) - 1;
  // The move puts a card into a free cell, so the change of sides has a card to carry along and a
  // history entry to keep.
  ASSERT_EQ(page->board()->model().playMove(TableLocation::column(0, top), TableLocation::freeCell(0)),
            PlayMoveResult::Started);
  screen_.engine.advance(1);
  const std::string before = layoutOf(*page);
  const float cellX = page->board()->freeCellSprite(0)->position().x;
  // Nothing has stored the side yet, so this also pins the default. Without it the check for the
  // left half could pass with no change at all.
  ASSERT_GT(cellX, screen_.engine.visibleSize().width / 2) << "on the right at first";

  change(kSettingFreeCellIsRight, 0, kSettingFreeCellIsRightChanged);
  EXPECT_LT(page->board()->freeCellSprite(0)->position().x, screen_.engine.visibleSize().width / 2);
  EXPECT_EQ(layoutOf(*page), before);
  EXPECT_EQ(page->board()->model().history().size(), 1u);
  ASSERT_TRUE(page->board()->model().withdraw()) << "undo still works";
  screen_.engine.advance(1);
  EXPECT_EQ(page->board()->model().history().size(), 0u);
}

TEST_F(PlaySettingsTest, ASettingChangedOnTheSettingsPageIsInForceWhenThePlayerComesBack) {
  PlayScene* page = start();
  page->openSettingsPage();
  screen_.engine.advance(0.5);
  SettingScene* settings = SettingScene::findIn(screen_.engine.runningPage());
  ASSERT_TRUE(settings);
  for (std::size_t i = 0; i < settings->items().size(); ++i) {
    // The row is found by its id, so the test does not depend on the order of the settings.
    if (settings->items()[i]->id == SettingTimer) settings->activateRow(i);
  }
  // The fallback of -1 tells a setting that was never written apart from one switched off.
  EXPECT_EQ(store_.getInteger("KSettingTimerEnable", -1), 0);
  screen_.engine.keyReleased(keys::kBack);
  screen_.engine.advance(0.5);
  ASSERT_EQ(PlayScene::findIn(screen_.engine.runningPage()), page);
  EXPECT_FALSE(page->timerLayer()->isVisible());
}

TEST_F(PlaySettingsTest, TheThemeDialogOpensOnThePageAndTheRulesOnTop) {
  PlayScene* page = start();
  page->openThemeChooser();
  // The checked cast gives null for a dialog of another kind, so the next line tests the kind as
  // well as the presence.
  auto* dialog = dynamic_cast<ThemeSelectLayer*>(page->openDialog());
  ASSERT_TRUE(dialog);
  screen_.engine.keyReleased(keys::kBack);
  EXPECT_FALSE(page->openDialog()) << "the back key closes only the dialog";
  EXPECT_EQ(PlayScene::findIn(screen_.engine.runningPage()), page);

  page->openHelpPage();
  screen_.engine.advance(0.5);
  EXPECT_TRUE(HelpScene::findIn(screen_.engine.runningPage()));
  screen_.engine.keyReleased(keys::kBack);
  screen_.engine.advance(0.5);
  ASSERT_EQ(PlayScene::findIn(screen_.engine.runningPage()), page);

  // F1 opens the rules too, but not from under a dialog.
  page->openThemeChooser();
  screen_.engine.keyReleased(keys::kHelp);
  screen_.engine.advance(0.5);
  EXPECT_EQ(PlayScene::findIn(screen_.engine.runningPage()), page);
  // The first key closes the chooser, and the same help key that was ignored a moment ago now
  // opens the rules.
  screen_.engine.keyReleased(keys::kBack);
  screen_.engine.keyReleased(keys::kHelp);
  screen_.engine.advance(0.5);
  EXPECT_TRUE(HelpScene::findIn(screen_.engine.runningPage()));
}

TEST_F(PlaySettingsTest, SoundEffectsStopAndStartFromTheSettingsPage) {
  PlayScene* page = start();
  ASSERT_TRUE(page);
  ASSERT_TRUE(AudioHelper::sharedInstance()->isEnabled());
  page->openSettingsPage();
  screen_.engine.advance(0.5);
  SettingScene* settings = SettingScene::findIn(screen_.engine.runningPage());
  ASSERT_TRUE(settings);
  std::size_t sound = 0;
  for (std::size_t i = 0; i < settings->items().size(); ++i)
    if (settings->items()[i]->id == SettingSound) sound = i;
  settings->activateRow(sound);
  EXPECT_FALSE(AudioHelper::sharedInstance()->isEnabled());
  // The second switch also puts the sound back on. The audio helper is one shared object, so a
  // test that left it off could affect those after it.
  settings->activateRow(sound);
  EXPECT_TRUE(AudioHelper::sharedInstance()->isEnabled());
}

TEST_F(PlaySettingsTest, TapToMoveFollowsTheSwitchOnTheNextTap) {
  PlayScene* page = start();
  screen_.engine.advance(2);
  // The layout is read again at each call, because a move changes which card is on top and where
  // it lies.
  const auto tapTopOfColumn = [&](int c) {
    Endgame layout;
    page->board()->model().getEndgamesFromBoard(layout);
    const TableRect rect = page->board()->getRectFromLocation(
        TableLocation::column(c, static_cast<int>(layout[c].size()) - 1));
    const Point local{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The rectangle is in the card layer's own coordinates and a tap needs screen coordinates,
    // hence the conversion.
    screen_.tap(page->board()->cardLayer()->toWorld(local));
    screen_.engine.advance(1);
  };
  change(kSettingSingleClickEnable, 0, kSettingSingleClickEnableChanged);
  tapTopOfColumn(0);
  EXPECT_TRUE(page->board()->model().history().empty()) << "a tap moves nothing while the switch is off";
  change(kSettingSingleClickEnable, 1, kSettingSingleClickEnableChanged);
  // The same column is tapped both times. That this tap moves a card shows a move was possible
  // before, so the switch alone held the first one back.
  tapTopOfColumn(0);
  EXPECT_FALSE(page->board()->model().history().empty()) << "the next tap moves again";
}

}  // namespace
}  // namespace vorlane
