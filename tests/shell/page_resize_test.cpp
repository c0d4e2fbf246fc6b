// The shell's pages laid out again when the window is resized: the header stays along the top
// edge, the content follows the new width, and what the player did on the page stays.

#include <gtest/gtest.h>

#include "ShellPageFixture.h"
#include "shell/AboutScene.h"
#include "shell/HelpScene.h"
#include "shell/SettingScene.h"
#include "widgets/HeaderLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Each test starts a page, changes something on it, calls turnToLandscape and compares world
// rectangles with the new visible size. What was changed before the turn, be it a switch, a scroll
// offset or typed text, must still be there after it. visible() asks the engine anew on each call,
// so checks made after the turn use the landscape size.
class PageResizeTest : public ShellPageFixture {
 protected:
  // The window turns from portrait to landscape, as the application tells its pages.
  void turnToLandscape(SceneBase2& page) {
    // The frame size changes before the page is told, so a page that asks for the visible size
    // gets the new one. One frame then runs before anything is measured.
    screen_.engine.setFrameSize(1280, 720);
    page.visibleSizeDidChange();
    screen_.engine.step(0.016f);
  }
  Size visible() const { return screen_.engine.visibleSize(); }
  void expectAlongTheTop(const Node& header) {
    const Rect r = header.worldRect();
    EXPECT_NEAR(r.maxY(), visible().height, 0.5f);
    EXPECT_NEAR(r.width, visible().width, 0.5f);
  }
};

TEST_F(PageResizeTest, TheSettingsListFollowsTheNewWidthKeepingTheSwitches) {
  SettingScene* page = SettingScene::findIn(start(SettingScene::createScene()));
  ASSERT_TRUE(page);
  page->activateRow(1);  // the timer, off
  turnToLandscape(*page);
  // Makes sure the turn took effect, so the width checks below cannot pass on a portrait layout: a
  // 16:9 window with a visible height of 2560 is about 4551 wide.
  ASSERT_GT(visible().width, 4000);
  expectAlongTheTop(*page->header());
  EXPECT_NEAR(page->tableView()->contentSize().width, visible().width, 0.5f);
  auto* timer = dynamic_cast<SettingCell*>(page->tableView()->cellAtIndex(1));
  ASSERT_TRUE(timer && timer->accessory());
  EXPECT_EQ(timer->accessory()->name(), "switch-off");
  EXPECT_NEAR(timer->contentSize().width, visible().width, 0.5f);
  EXPECT_NEAR(timer->accessory()->worldRect().maxX(), visible().width - SettingCell::kSideMargin, 0.5f);
}

TEST_F(PageResizeTest, TheRulesPageIsMadeAgainForTheNewWidthAtTheSamePlace) {
  HelpScene* page = HelpScene::findIn(start(HelpScene::createScene()));
  ASSERT_TRUE(page);
  // The offset is set from minOffset, the top of the content, and checked against the minimum read
  // after the turn, so 500 means the same distance even if the new layout moves that minimum.
  page->scrollView()->setContentOffset({0, page->scrollView()->minOffset().y + 500});
  turnToLandscape(*page);
  expectAlongTheTop(*page->childByName("header"));
  EXPECT_NEAR(page->boardPicture()->worldRect().centre().x, visible().width / 2, 0.5f);
  EXPECT_EQ(page->cardNodes().size(), 16u);
  EXPECT_NEAR(page->scrollView()->contentOffset().y - page->scrollView()->minOffset().y, 500, 0.5f)
      << "still 500 down from the top";
  const Rect background = page->background()->worldRect();
  // The background may reach past the page, so each side is checked in one direction only.
  EXPECT_LE(background.minX(), 0.5f);
  EXPECT_GE(background.maxX(), visible().width - 0.5f) << "the table background still covers the page";
}

TEST_F(PageResizeTest, TheAboutPageKeepsItsTestPanelAndWhatWasTyped) {
  AboutScene* page = AboutScene::findIn(start(AboutScene::createScene()));
  ASSERT_TRUE(page);
  for (int i = 0; i < 5; ++i) page->iconClicked();
  page->numberField()->setValue("12");
  turnToLandscape(*page);
  expectAlongTheTop(*page->header());
  EXPECT_NEAR(page->icon()->worldRect().centre().x, visible().width / 2, 0.5f);
  ASSERT_TRUE(page->testPanel() && page->testPanel()->isVisible());
  EXPECT_NEAR(page->testPanel()->worldRect().width, visible().width, 0.5f);
  EXPECT_EQ(page->numberField()->value(), "12");
}

}  // namespace
}  // namespace vorlane
