// The rules page (its small table from the real geometry, the captions following the side of
// the free cells, the theme followed while open) and the about page (version, year, font sizes).

#include <gtest/gtest.h>

#include "ShellPageFixture.h"
#include "online/ServerTestUploads.h"
#include "shell/AboutScene.h"
#include "shell/HelpScene.h"
#include "shell/ThemeChoice.h"
#include "table/TableSettings.h"
#include "vorlane/BuildConfig.h"
#include "widgets/HeaderLayer.h"

namespace vorlane {
namespace {

using namespace engine;

class HelpSceneTest : public ShellPageFixture {
 protected:
  // Replaces the running page with a new help page, steps one frame and looks the HelpScene up in
  // it. A second call puts another page in its place, so finish with the earlier pointer first.
  HelpScene* open() { return HelpScene::findIn(start(HelpScene::createScene())); }
  static float captionX(const Label* label) { return label->worldRect().centre().x; }
};

TEST_F(HelpSceneTest, TheSmallTableHoldsTheSixteenSampleCardsAtTheGeometrysPlaces) {
  HelpScene* page = open();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->cardNodes().size(), 16u);
  const BoardUtil& util = page->util();
  // The table is 80 narrower than the page: 1440 - 80 = 1360 in the fixture's default window.
  EXPECT_FLOAT_EQ(util.boardSize().width, screen_.engine.visibleSize().width - 80);
  EXPECT_FLOAT_EQ(util.boardSize().height, 600);
  const auto& columns = HelpScene::sampleColumns();
  // Runs on across the columns, because cardNodes is one flat list: all rows of column 0 from the
  // top, then those of column 1, and so on.
  std::size_t i = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (std::size_t row = 0; row < columns[c].size(); ++row, ++i) {
      const CardNode& node = *page->cardNodes()[i];
      EXPECT_EQ(node.text(), columns[c][row]);
      const TableRect rect = util.getColumnRect(static_cast<int>(c), static_cast<int>(row));
      EXPECT_NEAR(node.position().x, rect.x, 0.5f) << node.text();
      EXPECT_NEAR(node.position().y, rect.y, 0.5f) << node.text();
    }
  }
  // The picture is centred across the page.
  const Rect picture = page->boardPicture()->worldRect();
  EXPECT_NEAR(picture.centre().x, screen_.engine.visibleSize().width / 2, 0.5f);
}

TEST_F(HelpSceneTest, TheCaptionsFollowTheSideOfTheFreeCells) {
  // The default window of 720 pixels is laid out 1440 design pixels wide, so the captions belong
  // at 1080 and 360, the middles of the two halves.
  const float width = 1440;
  HelpScene* right = open();
  EXPECT_TRUE(right->util().freeCellIsRight());
  EXPECT_NEAR(captionX(right->freeCellCaption()), width * 0.75f, 1);
  EXPECT_NEAR(captionX(right->stackCaption()), width * 0.25f, 1);

  // Stored without a notice: the page opened next has to read the side while it is being built.
  store_.setInteger(kSettingFreeCellIsRight, 0);
  HelpScene* left = open();
  EXPECT_FALSE(left->util().freeCellIsRight());
  EXPECT_NEAR(captionX(left->freeCellCaption()), width * 0.25f, 1);
  EXPECT_NEAR(captionX(left->stackCaption()), width * 0.75f, 1);
  // The free-cell pictures follow: the first free cell is now at the left half.
  EXPECT_LT(left->util().getFreeCellRect(0).x, width / 2);
}

TEST_F(HelpSceneTest, AnOpenPageFollowsTheSideAndTheTheme) {
  HelpScene* page = open();
  const float before = page->cardNodes()[0]->position().x;
  store_.setInteger(kSettingFreeCellIsRight, 0);
  // The store alone tells an open page nothing; this notice makes it read the side again, so the
  // value has to be stored first.
  screen_.engine.notifications().post(kSettingFreeCellIsRightChanged);
  EXPECT_NEAR(captionX(page->freeCellCaption()), 1440 * 0.25f, 1);
  EXPECT_NEAR(page->cardNodes()[0]->position().x, before, 0.5f) << "the columns do not move";

  store_.setInteger("KThemeBackgroundType", 2);
  screen_.engine.notifications().post(kNotificationBoardChanged);
  // The stored type counts from zero while the file names count from one, so type 2 shows
  // back3.png. The background's text() holds its picture path.
  EXPECT_NE(page->background()->text().find("back3.png"), std::string::npos);
}

TEST_F(HelpSceneTest, TheArrowKeysAndTheWheelScrollTheRules) {
  HelpScene* page = open();
  ScrollView& view = *page->scrollView();
  const float top = view.contentOffset().y;
  // At the top of the rules the offset is negative, and it grows as the page scrolls down. If the
  // content fitted the window, the key and wheel checks would prove nothing.
  ASSERT_LT(top, 0) << "the rules are longer than the window";
  screen_.engine.keyReleased(keys::kDown);
  EXPECT_NEAR(view.contentOffset().y, top + kWheelNotch, 0.5f);
  screen_.engine.scrollWheel({720, 1000}, {0, 2 * kWheelNotch});
  // One notch from the key and two from the wheel make three; the up key then takes one back.
  EXPECT_NEAR(view.contentOffset().y, top + 3 * kWheelNotch, 0.5f);
  screen_.engine.keyReleased(keys::kUp);
  EXPECT_NEAR(view.contentOffset().y, top + 2 * kWheelNotch, 0.5f);
}

TEST_F(HelpSceneTest, AnOutOfRangeBackgroundShowsTheFirst) {
  store_.setInteger("KThemeBackgroundType", 9);
  HelpScene* page = open();
  ASSERT_TRUE(page->background());
  EXPECT_NE(page->background()->text().find("back1.png"), std::string::npos);
}

TEST_F(HelpSceneTest, ShowOpensItOnceFromAnyPage) {
  // Starts from a blank page, so that the help page found later can only have come from show().
  start(Scene::create());
  HelpScene::show();
  settle(0.5f);
  ASSERT_TRUE(HelpScene::findIn(screen_.engine.runningPage()));
  // Taken once the first show has settled, so a second help page on the stack would raise the
  // depth above it.
  const auto level = screen_.engine.pages().depth();
  HelpScene::show();
  settle(0.5f);
  EXPECT_EQ(screen_.engine.pages().depth(), level) << "not a second time on top of itself";
  screen_.engine.keyReleased(keys::kBack);
  settle(0.5f);
  EXPECT_FALSE(HelpScene::findIn(screen_.engine.runningPage()));
}

TEST_F(HelpSceneTest, TheSectionsStackFromTheScoreAtTheBottomToTheCaptionsAtTheTop) {
  HelpScene* page = open();
  Node& content = page->scrollView()->container();
  const char* order[] = {"HELP_SCORE", "HELP_TITLE_SCORE", "HELP_MOVE", "HELP_TITLE_MOVE", "HELP_RULE_TEXT",
                         "HELP_TITLE_RULE", "HELP_TARGET", "HELP_TITLE_GOAL", "HELP_COLUMN_TEXT"};
  // The top edge of the section checked last. Heights grow upwards and the keys are listed from
  // the bottom, so each box has to start at or above it, with half a pixel allowed for rounding.
  float below = 0;
  for (const char* key : order) {
    // The labels carry their string table keys as node names, so a renamed key has to be changed
    // here as well.
    Node* label = content.childByName(key);
    ASSERT_TRUE(label) << key;
    EXPECT_FALSE(label->text().empty()) << key;
    const Rect box = label->boundingBox();
    EXPECT_GE(box.minY(), below - 0.5f) << key << " does not overlap what is below it";
    below = box.maxY();
  }
  EXPECT_GE(page->boardPicture()->boundingBox().minY(), below - 0.5f);
  EXPECT_GE(page->freeCellCaption()->boundingBox().minY(), page->boardPicture()->boundingBox().maxY());
  EXPECT_LE(page->freeCellCaption()->boundingBox().maxY(), page->scrollView()->innerSize().height);
}

struct WideHelp : ShellPageFixture {
  WideHelp() : ShellPageFixture(1280, 720) {}  // a landscape window: 4551 design pixels wide
};

TEST_F(WideHelp, AWideWindowKeepsTheTableAndTheTextAtThePlayPagesWidestCentred) {
  HelpScene* page = HelpScene::findIn(start(HelpScene::createScene()));
  ASSERT_TRUE(page);
  const float width = screen_.engine.visibleSize().width;
  // Makes sure that the window really is far wider than the table's limit; at 1440 the capped and
  // the uncapped layout would look the same.
  ASSERT_GT(width, 4000);
  EXPECT_FLOAT_EQ(page->util().boardSize().width, 1440 - 80);
  const Rect picture = page->boardPicture()->worldRect();
  EXPECT_NEAR(picture.centre().x, width / 2, 0.5f);
  // The cards stay inside the picture, clear of the caption below it.
  for (const auto& card : page->cardNodes()) {
    EXPECT_GE(card->worldRect().minY(), picture.minY() - 0.5f) << card->text();
  }
  // The quarter points are measured on the capped width around the middle: 360 to either side, the
  // same spread as in a window 1440 wide.
  EXPECT_NEAR(page->freeCellCaption()->worldRect().centre().x, width / 2 + 1440 * 0.25f, 1);
  EXPECT_NEAR(page->stackCaption()->worldRect().centre().x, width / 2 - 1440 * 0.25f, 1);
}

class AboutSceneTest : public ShellPageFixture {
 protected:
  AboutScene* open() { return AboutScene::findIn(start(AboutScene::createScene())); }
};

TEST_F(AboutSceneTest, ShowsTheBuildsVersionAndThisYear) {
  AboutScene* page = open();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->versionLabel()->text(), VORLANE_VERSION);
  EXPECT_NE(page->copyrightLabel()->text().find(std::to_string(AboutScene::currentYear())), std::string::npos);
  // The English title follows from language 2, which the fixture loads.
  EXPECT_EQ(page->header()->text(), "About");
  // Top to bottom without overlaps: icon, version, the two notice lines, the suggestion.
  const Node* order[] = {page->icon(), page->versionLabel(), page->copyrightLabel(), page->copyright2Label(),
                         page->suggestionLabel()};
  // Compares each item's top edge with the bottom edge of the one before it, so the order of the
  // array is the order on the screen.
  for (std::size_t i = 1; i < std::size(order); ++i) {
    EXPECT_LE(order[i]->worldRect().maxY(), order[i - 1]->worldRect().minY() + 0.5f) << "item " << i;
  }
  EXPECT_GE(page->suggestionLabel()->worldRect().minY(), 0) << "on screen";
}

TEST_F(AboutSceneTest, FiveQuickTapsOnTheIconShowTheTestPanelFiveMoreHideIt) {
  AboutScene* page = open();
  const Point icon = testing::OffscreenFixture::centreOf(*page->iconButton());
  // Taps n times and lets `apart` seconds pass after each tap, including the last, so a pause that
  // follows is added to that gap.
  const auto taps = [&](int n, float apart) {
    for (int i = 0; i < n; ++i) {
      screen_.tap(icon);
      settle(apart);
    }
  };
  // A panel that has not been created and one that is hidden both count as not shown.
  const auto shown = [&] { return page->testPanel() != nullptr && page->testPanel()->isVisible(); };
  taps(4, 0.3f);
  EXPECT_FALSE(shown()) << "four taps are not enough";
  taps(1, 0.3f);
  ASSERT_TRUE(shown());
  EXPECT_NEAR(page->testPanel()->worldRect().height, AboutScene::kTestPanelHeight, 0.5f);
  EXPECT_NEAR(page->testPanel()->worldRect().minY(), 0, 0.5f) << "along the bottom of the page";

  // A pause of two seconds starts the count again.
  taps(3, 0.3f);
  settle(2);
  // Had the count gone on from the three taps before the pause, the second of these would have
  // been the fifth and hidden the panel. It is still shown after all four, so counting began again
  // at one.
  taps(4, 0.3f);
  EXPECT_TRUE(shown());
  taps(1, 0.3f);
  EXPECT_FALSE(shown());
}

TEST_F(AboutSceneTest, TheTestPanelSendsNothingWithoutANumberAboveZero) {
  AboutScene* page = open();
  // Calls the click handler directly with no time passing between the calls, so the five count as
  // quick.
  for (int i = 0; i < 5; ++i) page->iconClicked();
  ASSERT_TRUE(page->testPanel() && page->testPanel()->isVisible());
  for (const char* typed : {"", "0", "000"}) {
    page->numberField()->setValue(typed);
    page->guankaUpload();
    page->scoreUpload();
    // Checked after both upload calls, so a request started by either one would show.
    EXPECT_FALSE(ServerTestUploads::shared().inFlight()) << "'" << typed << "'";
  }
}

TEST(AboutCopyright, TheYearReplacesTheMarkAndNothingElseIsFormatted) {
  // The format is treated as plain text, not handed to a printf-style function: %s and %n stay as
  // they are, and only the first %d becomes the year.
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"Copyright © %d Vorlane", "Copyright © 2026 Vorlane"},
      {"no mark", "no mark"},
      {"%s %n %d %d", "%s %n 2026 %d"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AboutScene::copyrightText(c.format, 2026), c.expected) << c.format;
}

// Width to height is about 0.42 here against 0.56 in the default window, which makes this a narrow
// screen for the font sizes.
struct NarrowAbout : ShellPageFixture {
  NarrowAbout() : ShellPageFixture(1080, 2560) {}
};

TEST_F(NarrowAbout, FontSizesShrinkWithTheScreenToWholeNumbers) {
  AboutScene* page = AboutScene::findIn(start(AboutScene::createScene()));
  ASSERT_TRUE(page);
  EXPECT_FLOAT_EQ(page->versionLabel()->style().size, 40);
  EXPECT_FLOAT_EQ(page->copyrightLabel()->style().size, 33);
  EXPECT_FLOAT_EQ(page->copyright2Label()->style().size, 33);
  EXPECT_FLOAT_EQ(page->suggestionLabel()->style().size, 45);
}

}  // namespace
}  // namespace vorlane
