// Menus on the offscreen target: choosing a row in each of the three kinds, the sheet that
// answers only once it has slid away, touches outside, the back key, the stage-ladder item,
// and where the rows lie.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "engine/core/Label.h"
#include "play/MenuLayer.h"
#include "shell/LocalizableUtil.h"

namespace vorlane {
namespace {

using namespace engine;
using Log = std::vector<std::string>;

// Opens menus on an offscreen page, taps them and compares one shared log with the expected order
// of calls. An item's action writes "action:title:payload" and the delegate writes "hidden:title",
// or "hidden:none" when it is handed null. The fixture's open() creates the menu, attaches it,
// shows it and lets 0.3 s pass so that sliding is over before the first tap. The tests then tap,
// press the back key or call the menu directly, and advance the engine's clock to see when the
// answers come. Loops over the kinds clear the log on each pass, since it outlives a single menu.
struct RecordingDelegate : MenuLayerDelegate {
  explicit RecordingDelegate(Log& log) : log(log) {}
  void didMenuHideFinished(SdMenuItem* item) override { log.push_back("hidden:" + (item ? item->title : "none")); }
  Log& log;
};

class MenuLayerTest : public ::testing::Test {
 protected:
  // The language is fixed before a test body runs, so a title looked up by key there comes from a
  // known table.
  MenuLayerTest() { LocalizableUtil::getInstance()->updateWithLanguage(2); }
  // The empty scene is run in the destructor's body, before the members go, so a menu still open
  // is dropped while delegate_ and log_ exist.
  ~MenuLayerTest() override { screen_.engine.pages().run(Scene::create()); }

  // The logged payload is the argument the menu passes in, not the one given here, so a match
  // proves that the menu hands it over.
  Ref<SdMenuItem> item(const std::string& title, const std::string& payload = {}, int isMoreApp = 0) {
    return SdMenuItem::create(
        title, [this, title](const std::string& given) { log_.push_back("action:" + title + ":" + given); }, payload,
        isMoreApp);
  }
  std::vector<Ref<SdMenuItem>> threeItems() { return {item("Me", "p0"), item("Settings", "p1"), item("Rules", "p2")}; }

  // Gives null when create() refuses. The returned reference keeps the menu alive after it leaves
  // the page, which lets tests question a closed menu.
  Ref<MenuLayer> open(MenuType type, std::vector<Ref<SdMenuItem>> items, Point anchor = kAnchor) {
    auto menu = MenuLayer::create(std::move(items), &delegate_, type, anchor);
    if (!menu) return nullptr;
    menu->showOn(*screen_.bare);
    menu->show();
    screen_.engine.advance(0.3);
    return menu;
  }
  // A failed ASSERT leaves this helper but not the test, so the log check that follows would fail
  // too.
  void tapRow(const MenuLayer& menu, int index) {
    ASSERT_TRUE(menu.row(index));
    screen_.tap(testing::OffscreenFixture::centreOf(*menu.row(index)));
  }
  static bool isOpen(const MenuLayer& menu) { return menu.parent() != nullptr; }

  // For short texts the drop-down's right edge is 1330 + 25 = 1355 and its width 580, so it starts
  // at x = 775, well to the right of kOutside's 100.
  static constexpr Point kAnchor{1330, 2310};
  static constexpr Point kOutside{100, 1200};  // clear of every kind of panel
  testing::PageFixture screen_;
  // Must stay declared before delegate_, which is built with a reference to it.
  Log log_;
  RecordingDelegate delegate_{log_};
};

const MenuType kAllTypes[] = {MenuPopup, MenuSheet, MenuDropDown};

TEST_F(MenuLayerTest, ChoosingARowCallsItsItemWithThePayload) {
  for (MenuType type : kAllTypes) {
    SCOPED_TRACE(type);
    log_.clear();
    auto menu = open(type, threeItems());
    ASSERT_TRUE(menu);
    EXPECT_EQ(screen_.bare->childByTag(kDialogTag), menu.get());
    ASSERT_EQ(menu->rowCount(), 3);
    EXPECT_EQ(menu->row(1)->text(), "Settings");
    tapRow(*menu, 1);
    screen_.engine.advance(0.5);
    // The sheet names the chosen item to the delegate, while the two lists pass null even after a
    // choice. Null therefore doesn't tell a delegate that nothing was chosen.
    const Log expected = type == MenuSheet ? Log{"action:Settings:p1", "hidden:Settings"}
                                           : Log{"action:Settings:p1", "hidden:none"};
    EXPECT_EQ(log_, expected);
    EXPECT_FALSE(isOpen(*menu));
  }
}

TEST_F(MenuLayerTest, ListsAnswerAtOnce) {
  for (MenuType type : {MenuPopup, MenuDropDown}) {
    SCOPED_TRACE(type);
    log_.clear();
    auto menu = open(type, threeItems());
    tapRow(*menu, 2);
    // Checked with no advance after the tap: the item's action runs first, then the delegate hears
    // of the hiding.
    EXPECT_EQ(log_, (Log{"action:Rules:p2", "hidden:none"}));
    EXPECT_FALSE(isOpen(*menu));
  }
}

// Follows the closing in steps of 0.1 s: after the first the panel is still on its way, after the
// second it is fully out but nothing has been called, and after the third both calls are in the
// log.
TEST_F(MenuLayerTest, SheetSlidesDownBeforeItsItemRuns) {
  auto menu = open(MenuSheet, threeItems());
  EXPECT_EQ(menu->panel().position().y, 0) << "slid up into place";
  ASSERT_TRUE(menu->mask());
  EXPECT_TRUE(menu->mask()->isVisible());
  tapRow(*menu, 0);
  EXPECT_FALSE(menu->mask()->isVisible()) << "the dimming goes at once";
  // If this tap counted, "action:Rules:p2" would turn up in the final log.
  tapRow(*menu, 2);  // a second choice while it slides is ignored
  screen_.engine.advance(0.1);
  EXPECT_TRUE(log_.empty());
  EXPECT_LT(menu->panel().position().y, 0);
  screen_.engine.advance(0.1);
  EXPECT_TRUE(log_.empty()) << "a short pause follows the slide";
  // The position is the panel's lower edge, so minus its height puts the upper edge at 0, just out
  // of sight.
  EXPECT_NEAR(menu->panel().position().y, -menu->panel().contentSize().height, 0.5);
  screen_.engine.advance(0.1);
  EXPECT_EQ(log_, (Log{"action:Me:p0", "hidden:Me"}));
  EXPECT_FALSE(isOpen(*menu));
}

TEST_F(MenuLayerTest, TouchOutsideTheRowsDismissesWithNothingChosen) {
  for (MenuType type : kAllTypes) {
    SCOPED_TRACE(type);
    log_.clear();
    auto menu = open(type, threeItems());
    screen_.tap(kOutside);
    // The lists have already answered by now; the sheet needs time to slide away before the common
    // checks below hold for it.
    if (type == MenuSheet) {
      EXPECT_TRUE(log_.empty()) << "the sheet answers after sliding away";
      EXPECT_TRUE(isOpen(*menu));
      screen_.engine.advance(0.5);
    }
    EXPECT_EQ(log_, Log{"hidden:none"});
    EXPECT_FALSE(isOpen(*menu));
  }
}

TEST_F(MenuLayerTest, BackKeyRemovesTheMenuWithoutAnyCall) {
  for (MenuType type : kAllTypes) {
    SCOPED_TRACE(type);
    log_.clear();
    auto menu = open(type, threeItems());
    screen_.backKey();
    // Long enough for a sheet's delayed answer to arrive, so the empty log shows that none was
    // merely pending.
    screen_.engine.advance(0.5);
    EXPECT_FALSE(isOpen(*menu));
    EXPECT_TRUE(log_.empty());
  }
}

// The item is built like its neighbour and differs by its title, the localized ladder text. Its
// action still runs, but the "hidden" entry that other sheet choices produce is absent.
TEST_F(MenuLayerTest, StageLadderItemOfTheSheetIsNotReported) {
  const std::string ladder = LocalizableUtil::getInstance()->getStringForKey("NEW_GAME_MENU_LEVEL");
  ASSERT_FALSE(ladder.empty());
  auto menu = open(MenuSheet, {item("Easy"), item(ladder, "")});
  tapRow(*menu, 1);
  screen_.engine.advance(0.5);
  EXPECT_EQ(log_, Log{"action:" + ladder + ":"});
  EXPECT_FALSE(isOpen(*menu));
}

TEST_F(MenuLayerTest, HidingByCodeTellsTheDelegateNothingWasChosen) {
  auto sheet = open(MenuSheet, threeItems());
  sheet->hideSelf();
  EXPECT_TRUE(log_.empty());
  screen_.engine.advance(0.5);
  EXPECT_EQ(log_, Log{"hidden:none"});

  log_.clear();
  auto list = open(MenuDropDown, threeItems());
  // Unlike hideSelf() on the sheet above, this answers before it returns, so no advance is needed.
  list->hideSelfImediately();
  EXPECT_EQ(log_, Log{"hidden:none"});
  EXPECT_FALSE(isOpen(*list));
  list->hideSelfImediately();
  EXPECT_EQ(log_.size(), 1u) << "a menu answers once";
}

// create() gives null for an empty list, for a list whose sole entry is null, and for a kind
// outside the three.
TEST_F(MenuLayerTest, NoItemsNoMenu) {
  EXPECT_FALSE(MenuLayer::create({}, &delegate_, MenuPopup));
  EXPECT_FALSE(MenuLayer::create({nullptr}, &delegate_, MenuSheet));
  EXPECT_FALSE(MenuLayer::create(threeItems(), &delegate_, static_cast<MenuType>(7)));
}

// Looks at direct children and returns the first Label, or null if there is none. Callers use the
// result unchecked, so a row must keep its text as a direct child.
Label* labelOf(Node& row) {
  for (const auto& child : row.children())
    if (auto* label = dynamic_cast<Label*>(child.get())) return label;
  return nullptr;
}

TEST_F(MenuLayerTest, SheetRowsStackFromTheTopOfAFullWidthPanel) {
  auto menu = open(MenuSheet, {item("Easy"), item("More apps", "", 1)});
  const Rect panel = menu->panel().worldRect();
  EXPECT_EQ(panel.width, screen_.engine.visibleSize().width);
  EXPECT_EQ(panel.y, 0);
  const Rect first = menu->row(0)->worldRect(), second = menu->row(1)->worldRect();
  EXPECT_EQ(first.maxY(), panel.maxY());
  // With texts 60 high each row is 150, and the panel 150 + 3 + 150 = 303. The y axis points up,
  // so row 0 touches the panel's top and the last row ends at 0.
  EXPECT_NEAR(first.height, labelOf(*menu->row(0))->contentSize().height + 90, 0.01);
  EXPECT_EQ(second.maxY(), first.y - 3) << "a separator apart";
  EXPECT_EQ(second.y, 0);
  EXPECT_NEAR(labelOf(*menu->row(0))->worldRect().centre().x, panel.width / 2, 0.5);
  EXPECT_EQ(labelOf(*menu->row(0))->color(), (Color{51, 51, 51, 255}));
  // Both rows are made alike except for isMoreApp, which turns the text from dark grey to blue.
  EXPECT_EQ(labelOf(*menu->row(1))->color(), (Color{79, 114, 220, 255}));
}

TEST_F(MenuLayerTest, SheetStartsBelowTheLowerEdge) {
  // Doesn't use open(), whose 0.3 s would skip the start: showOn() leaves the panel below the
  // screen and show() sets it moving.
  auto menu = MenuLayer::create(threeItems(), &delegate_, MenuSheet);
  menu->showOn(*screen_.bare);
  EXPECT_LE(menu->panel().worldRect().maxY(), 0);
  menu->show();
  screen_.engine.advance(0.1);
  EXPECT_GT(menu->panel().worldRect().maxY(), 0);
  EXPECT_LT(menu->panel().position().y, 0);
}

TEST_F(MenuLayerTest, DropDownHangsFromItsArrowAtTheAnchor) {
  auto menu = open(MenuDropDown, threeItems());
  ASSERT_TRUE(menu->arrow());
  const Rect arrow = menu->arrow()->worldRect();
  EXPECT_NEAR(arrow.centre().x, kAnchor.x, 0.5);
  EXPECT_NEAR(arrow.maxY(), kAnchor.y, 0.5);

  const Rect panel = menu->panel().worldRect();
  EXPECT_NEAR(panel.maxX(), kAnchor.x + 25, 0.5);
  EXPECT_NEAR(panel.maxY(), arrow.y, 0.5);
  EXPECT_EQ(panel.width, 580) << "short texts: the least width";
  const float text = labelOf(*menu->row(0))->contentSize().height;
  // For a text 60 high a row takes 163, so three rows and 30 of padding at each end make 549; row
  // 1 then starts 30 + 163 = 193 below the panel's top.
  EXPECT_NEAR(panel.height, 3 * (text + 103) + 60, 0.5);

  EXPECT_NEAR(menu->row(0)->worldRect().maxY(), panel.maxY() - 30, 0.5);
  EXPECT_NEAR(menu->row(1)->worldRect().maxY(), panel.maxY() - 30 - (text + 103), 0.5);
  EXPECT_NEAR(labelOf(*menu->row(2))->worldRect().x, panel.x + 50, 0.5);
}

TEST_F(MenuLayerTest, PopupIsCentredAndWidensForLongTexts) {
  const std::string longText(40, 'W');
  auto menu = open(MenuPopup, {item("Me"), item(longText)});
  const Rect panel = menu->panel().worldRect();
  const Size visible = screen_.engine.visibleSize();
  EXPECT_NEAR(panel.centre().x, visible.width / 2, 0.5);
  EXPECT_NEAR(panel.centre().y, visible.height / 2, 0.5);
  const float widest = labelOf(*menu->row(1))->contentSize().width;
  // A widest text of 800 keeps the least width of 960, while one of 900 gives 1000.
  EXPECT_NEAR(panel.width, std::max(960.0f, widest + 100), 0.5);
  EXPECT_FALSE(menu->arrow());
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// Plain mean, rounded down: (79, 114, 220) gives 413 / 3 = 137.
int brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// The three kinds as the player sees them, kept for a look in build/tests/menu-<type>.png: the
// page dims around the menu and the panel is drawn light under its rows.
TEST_F(MenuLayerTest, DrawnOverADimmedPage) {
  // Sampled before a menu opens, as the undimmed value that each pass is compared with.
  const int pageBrightness = brightness(screen_.colourAt(kOutside));
  for (MenuType type : kAllTypes) {
    SCOPED_TRACE(type);
    auto menu = open(type, {item("Me"), item("Settings"), item("More apps", "", 1)});
    EXPECT_LT(brightness(screen_.colourAt(kOutside)), pageBrightness);
    const Rect row = menu->row(0)->worldRect();
    EXPECT_GT(brightness(screen_.colourAt({row.maxX() - 40, row.centre().y})), 200) << "clear of the text";
    const std::string file = std::string(VORLANE_BINARY_DIR) + "/tests/menu-" + std::to_string(type) + ".png";
    EXPECT_EQ(screen_.frame->writePng(file), "");
    // Closed so that the next kind is measured and drawn without this one's panel and dimming on
    // the page.
    menu->close();
  }
}

}  // namespace
}  // namespace vorlane
