// A page as the player sees it: header, a confirmation over the dimmed page and a notice,
// drawn by the real renderer on a phone-shaped and a narrow screen. The pictures are kept for a
// look: build/tests/widgets-page-720.png and widgets-page-450.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WidgetTestSupport.h"
#include "engine/core/Label.h"
#include "shell/SceneBase2.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/HeaderLayer.h"
#include "widgets/Image9SpriteButton.h"
#include "widgets/InforNotifyLayer1.h"
#include "widgets/StatusLayers.h"
#include "widgets/TextInputLayer.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/PageHeaderLayer.h"

namespace vorlane {
namespace {

using namespace engine;

struct DemoPage : SceneBase2 {
  static Ref<DemoPage> create() {
    auto page = makeRef<DemoPage>();
    return page->init(SceneSwitchSlideFromLeft) ? page : nullptr;
  }
};

int brightness(Color c) { return (c.r + c.g + c.b) / 3; }

void drawAndCheckPage(int width) {
  testing::OffscreenFixture f(width, 1280);
  auto page = DemoPage::create();
  f.engine.pages().push(makePageScene(page));
  const Size visible = f.engine.visibleSize();

  auto header = PageHeaderLayer::createHeader({}, "Saved games");
  header->AddRightImageButton_1("menu.png", "menu-press.png", {});
  header->setPosition(0, visible.height - 240);
  page->addChild(header);
  auto body = Label::create("Deal 11982", 64, {51, 51, 51, 255});
  body->setPosition(visible.width / 2, visible.height - 500);
  page->addChild(body);

  auto dialog = ConfirmLayer::create("Start a new game?", "The game in progress will be counted as lost.",
                                     "New game", nullptr);
  dialog->showOn(*page);
  auto notice = InforNotifyLayer::create();
  f.engine.pages().top()->addChild(notice, kDialogDepth);
  notice->showText("Game saved", {visible.width / 2, 420}, true);
  f.engine.advance(0.5);

  f.render();
  const auto path = std::filesystem::path(VORLANE_BINARY_DIR) / "tests" / ("widgets-page-" + std::to_string(width) + ".png");
  EXPECT_EQ(f.frame->writePng(path.string()), "");

  // The header's grey under the black mask of alpha 180.
  const Color headerDimmed = f.colourAt({visible.width / 2 + 300, visible.height - 60});
  EXPECT_NEAR(headerDimmed.r, 226 * 75 / 255, 3);
  // The panel is light and stands out of the mask; the OK strip is the dialog's green.
  const Rect panel = dialog->panel().worldRect();
  EXPECT_GT(brightness(f.colourAt({panel.minX() + 100, panel.maxY() - 60})), 200);
  const Color ok = f.colourAt({panel.centre().x + 400, panel.minY() + 40});
  EXPECT_NEAR(ok.r, 56, 3);
  EXPECT_NEAR(ok.g, 164, 3);
  // The notice's back is dark on the dimmed page, its text white.
  const Rect back = notice->worldRect();
  EXPECT_LT(brightness(f.colourAt({back.minX() + 8, back.centre().y})), 80);
}

TEST(WidgetScreenshot, PageWithHeaderConfirmationAndNotice) {
  for (int width : {720, 450}) {
    SCOPED_TRACE(width);
    drawAndCheckPage(width);
  }
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// The other pieces together: the simple header, an input line, a picture button, a status box
// and the scrollable notice over them.
TEST(WidgetScreenshot, KitPiecesAndTheScrollableNotice) {
  testing::OffscreenFixture f;
  auto page = DemoPage::create();
  f.engine.pages().push(makePageScene(page));
  const Size visible = f.engine.visibleSize();

  auto header = HeaderLayer::create();
  header->setTitle("Log in");
  header->enableRightTextButtonWith("Register", {});
  header->setPosition(0, visible.height - 240);
  page->addChild(header);
  auto name = TextInputLayer::createInput({1010, 160}, "name.png", "User name");
  name->setPosition(visible.width / 2, 2000);
  page->addChild(name);
  auto play = Image9SpriteButton::createButton({600, 160}, "blue-btn.png", "blue-btn-press.png", "Log in",
                                               {255, 255, 255, 255}, {});
  play->setPosition(visible.width / 2, 1700);
  page->addChild(play);
  auto wait = WaitLayer::createLayer("Loading rankings");
  wait->setPosition(visible.width / 2, 1100);
  page->addChild(wait);
  f.engine.advance(0.35);
  f.render();
  EXPECT_EQ(f.frame->writePng((std::filesystem::path(VORLANE_BINARY_DIR) / "tests" / "widgets-kit.png").string()), "");
  // The input strip is white; the placeholder is drawn in its light grey, not the text colour.
  EXPECT_EQ(f.colourAt({name->worldRect().minX() + 10, 2000}), (Color{255, 255, 255, 255}));

  std::string text;
  for (int i = 1; i <= 30; ++i) text += "Rule " + std::to_string(i) + ": a line of the help text\n";
  auto notice = InforNotifyLayer1::create(text);
  notice->showOn(*page);
  f.render();
  EXPECT_EQ(
      f.frame->writePng((std::filesystem::path(VORLANE_BINARY_DIR) / "tests" / "widgets-scroll-notice.png").string()),
      "");
}

}  // namespace
}  // namespace vorlane
