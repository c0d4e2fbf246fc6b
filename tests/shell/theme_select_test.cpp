// The theme dialog: its layout from the stored choice, choosing stores and announces, choosing
// the same again does nothing, the margin closes it, and narrow screens scale it.

#include <gtest/gtest.h>

#include "ShellPageFixture.h"
#include "shell/SceneBase2.h"
#include "shell/ThemeChoice.h"
#include "shell/ThemeSelectLayer.h"

namespace vorlane {
namespace {

using namespace engine;

class ThemeSelectTest : public ShellPageFixture {
 protected:
  // The fixture keeps the dialog, so a test can still look at it once it has closed.
  ThemeSelectLayer* open() {
    dialog_ = ThemeSelectLayer::create();
    EXPECT_TRUE(dialog_);
    if (!dialog_) return nullptr;
    dialog_->showOn(*screen_.page);
    settle(0.5f);
    watch({kNotificationCardChanged, kNotificationBoardChanged});
    return dialog_.get();
  }
  Ref<ThemeSelectLayer> dialog_;
  static Point centre(const Node& node) { return testing::OffscreenFixture::centreOf(node); }
  static bool shown(const ThemeSelectLayer* dialog) { return dialog->parent() != nullptr; }
};

TEST_F(ThemeSelectTest, TheMarkersSitOnTheStoredChoices) {
  store_.setInteger("KThemeCardType", 1);
  store_.setInteger("KThemeBackgroundType", 3);
  ThemeSelectLayer* dialog = open();
  EXPECT_EQ(dialog->tag(), kDialogTag);
  EXPECT_EQ(dialog->cardMarker()->position(), dialog->cardPreview(1)->position());
  EXPECT_EQ(dialog->backgroundMarker()->position(), dialog->backgroundPreview(3)->position());
  EXPECT_EQ(dialog->panel()->opacity(), 255) << "faded in";
  EXPECT_EQ(dialog->cardPreview(0)->opacity(), 255);
}

TEST_F(ThemeSelectTest, ValuesOutOfRangeOpenOnTheDefaults) {
  store_.setInteger("KThemeCardType", -3);
  store_.setInteger("KThemeBackgroundType", 9);
  ThemeSelectLayer* dialog = open();
  EXPECT_EQ(dialog->cardType(), 0);
  EXPECT_EQ(dialog->backgroundType(), 0);
  EXPECT_EQ(dialog->backgroundMarker()->position(), dialog->backgroundPreview(0)->position());
  EXPECT_EQ(themeBackgroundImage(), "back1.png");
  store_.setString("KThemeBackgroundType", "green");
  EXPECT_EQ(themeBackgroundImage(), "back1.png");
}

TEST_F(ThemeSelectTest, ChoosingStoresMovesTheMarkerAndAnnouncesALittleLater) {
  ThemeSelectLayer* dialog = open();
  screen_.tap(centre(*dialog->backgroundButton(2)));
  EXPECT_EQ(store_.getInteger("KThemeBackgroundType", -1), 2);
  EXPECT_EQ(dialog->backgroundMarker()->position(), dialog->backgroundPreview(2)->position());
  EXPECT_EQ(posted(kNotificationBoardChanged), 0) << "not from inside the button's handler";
  settle(0.05f);
  EXPECT_EQ(posted(kNotificationBoardChanged), 1);

  screen_.tap(centre(*dialog->cardButton(1)));
  settle(0.05f);
  EXPECT_EQ(store_.getInteger("KThemeCardType", -1), 1);
  EXPECT_EQ(dialog->cardMarker()->position(), dialog->cardPreview(1)->position());
  EXPECT_EQ(posted(kNotificationCardChanged), 1);
  EXPECT_EQ(posted(kNotificationBoardChanged), 1);
  EXPECT_TRUE(shown(dialog)) << "the dialog stays open after a choice";
}

TEST_F(ThemeSelectTest, ChoosingTheSelectedOneAgainDoesNothing) {
  ThemeSelectLayer* dialog = open();
  screen_.tap(centre(*dialog->backgroundButton(0)));
  screen_.tap(centre(*dialog->cardButton(0)));
  settle(0.05f);
  EXPECT_EQ(postedInAll(), 0);
  EXPECT_FALSE(store_.contains("KThemeBackgroundType"));
  EXPECT_FALSE(store_.contains("KThemeCardType"));
}

TEST_F(ThemeSelectTest, AChoiceJustBeforeClosingIsStillAnnounced) {
  ThemeSelectLayer* dialog = open();
  screen_.tap(centre(*dialog->backgroundButton(4)));
  dialog->close();
  EXPECT_EQ(posted(kNotificationBoardChanged), 1);
  settle(0.05f);
  EXPECT_EQ(posted(kNotificationBoardChanged), 1) << "and only once";
}

TEST_F(ThemeSelectTest, APressOnTheMarginClosesAPressInsideThePanelDoesNot) {
  ThemeSelectLayer* dialog = open();
  const Node& panel = *dialog->panel();
  // Inside the inner area, away from every preview.
  screen_.tap(panel.toWorld({640, 1020}));
  EXPECT_TRUE(shown(dialog));
  // On the panel's edge, outside the inner area (it starts 40 in from the left).
  screen_.tap(panel.toWorld({20, 540}));
  EXPECT_FALSE(shown(dialog));
}

TEST_F(ThemeSelectTest, ABlankPartOfTheScreenClosesIt) {
  ThemeSelectLayer* dialog = open();
  screen_.tap({100, 100});
  EXPECT_FALSE(shown(dialog));
}

struct NarrowScreen : ShellPageFixture {
  NarrowScreen() : ShellPageFixture(1080, 2560) {}  // 1080 design pixels wide
};

TEST_F(NarrowScreen, ThePanelIsScaledToFitANarrowScreen) {
  auto dialog = ThemeSelectLayer::create();
  ASSERT_TRUE(dialog);
  ASSERT_FLOAT_EQ(screen_.engine.visibleSize().width, 1080);
  EXPECT_FLOAT_EQ(dialog->contentLayer()->scaleX(), 1040.0f / 1200);
  dialog->showOn(*screen_.page);
  // The panel's shadow margin may reach past the edges; its inner area never does.
  const Rect inner = ThemeSelectLayer::kInnerArea;
  EXPECT_GE(dialog->panel()->toWorld(inner.origin()).x, 0);
  EXPECT_LE(dialog->panel()->toWorld({inner.maxX(), inner.maxY()}).x, 1080);
}

}  // namespace
}  // namespace vorlane
