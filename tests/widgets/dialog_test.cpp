// The confirmation dialog: modal over the page, answers its delegate once, and lays its panel
// out from the texts it was given.

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "widgets/ConfirmLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Taps an offscreen page and checks what reaches the dialog, its delegate and the page behind it.
// The recorder counts answers, keeps the last context and, during the OK call, samples whether the
// dialog still has a parent, so its raw dialog pointer must be set before the tap. The fixture's
// show() ties recorder, context and dialog together. The layout tests expect no answers, so they
// pass a null delegate and measure the panel on screens of several widths.
struct RecordingDelegate : ConfirmLayerDelegate {
  int ok = 0, exit = 0;
  RefCounted* lastContext = nullptr;
  bool dialogStillShownAtOk = false;
  Node* dialog = nullptr;
  void didDialogOKClicked(RefCounted* context) override {
    ++ok;
    lastContext = context;
    dialogStillShownAtOk = dialog && dialog->parent();
  }
  void didDialogExitClicked(RefCounted* context) override {
    ++exit;
    lastContext = context;
  }
};

// Carries no data: the tests only compare its address and its reference count.
struct Context : RefCounted {};

class ConfirmLayerTest : public ::testing::Test {
 protected:
  ConfirmLayerTest() {
    // Something under the dialog that would take any touch reaching it.
    auto under = TouchListener::create();
    // Returning true claims the touch, so any touch the dialog lets through is counted here.
    under->onBegan = [this](const Touch&) {
      ++touchesUnder;
      return true;
    };
    f.page->addTouchListener(under);
  }
  Ref<ConfirmLayer> show(const std::string& ok = "OK") {
    auto dialog = ConfirmLayer::create("Start a new game?", "The game in progress will be lost.", ok, &delegate,
                                       context);
    // A plain pointer that owns nothing; each test keeps the returned Ref alive while it taps, so
    // the recorder can still ask for the parent during the OK call.
    delegate.dialog = dialog.get();
    dialog->showOn(*f.page);
    return dialog;
  }
  testing::OffscreenFixture f;
  RecordingDelegate delegate;
  Ref<Context> context = makeRef<Context>();
  int touchesUnder = 0;
};

TEST_F(ConfirmLayerTest, SwallowsTouchesMeantForThePageUnderIt) {
  auto dialog = show();
  EXPECT_EQ(dialog->tag(), kDialogTag);
  EXPECT_EQ(dialog->zOrder(), kDialogDepth);
  EXPECT_EQ(dialog->mask()->color(), (Color{0, 0, 0, 180}));
  // One tap on the bare mask and one on the middle of the panel, so both the area around the panel
  // and the panel itself must swallow touches.
  f.tap({30, 30});
  f.tap(testing::OffscreenFixture::centreOf(dialog->panel()));
  EXPECT_EQ(touchesUnder, 0);
  EXPECT_EQ(delegate.ok + delegate.exit, 0) << "only the buttons answer";
  EXPECT_EQ(dialog->parent(), f.page.get());
}

TEST_F(ConfirmLayerTest, OkReportsOnceWithTheContextThenCloses) {
  auto dialog = show();
  // Taken while the dialog is open, because the same point is tapped again after it has closed.
  const Point ok = testing::OffscreenFixture::centreOf(*dialog->okButton());
  f.tap(ok);
  EXPECT_EQ(delegate.ok, 1);
  EXPECT_EQ(delegate.exit, 0);
  EXPECT_EQ(delegate.lastContext, context.get());
  EXPECT_TRUE(delegate.dialogStillShownAtOk) << "OK reports before the dialog goes";
  EXPECT_EQ(dialog->parent(), nullptr);

  f.tap(ok);
  // Calls the handler directly, without a touch, to show that the dialog itself refuses a second
  // answer and does not merely become unreachable.
  dialog->okClicked();
  EXPECT_EQ(delegate.ok, 1) << "a closed dialog never answers again";
  // The first tap was swallowed by the open dialog and the second fell through to the page, hence
  // exactly 1.
  EXPECT_EQ(touchesUnder, 1) << "the page takes touches again";
}

TEST_F(ConfirmLayerTest, CloseButtonClosesThenReportsExit) {
  auto dialog = show();
  f.tap(testing::OffscreenFixture::centreOf(*dialog->closeButton()));
  EXPECT_EQ(delegate.exit, 1);
  EXPECT_EQ(delegate.ok, 0);
  EXPECT_EQ(delegate.lastContext, context.get());
  EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(ConfirmLayerTest, HoldsItsContextForItsLifetime) {
  // Measured while the fixture already holds its own reference, so only the difference made by the
  // dialog counts.
  const auto before = context->referenceCount();
  {
    // The dialog is never put on a page, so the local Ref is its sole owner and the end of the
    // block destroys it, which must give the context reference back.
    auto dialog = ConfirmLayer::create("T", "", "OK", &delegate, context);
    EXPECT_EQ(context->referenceCount(), before + 1);
  }
  EXPECT_EQ(context->referenceCount(), before);
}

TEST_F(ConfirmLayerTest, WorksWithoutADelegate) {
  auto dialog = ConfirmLayer::create("Saved", "", "OK", nullptr);
  dialog->showOn(*f.page);
  // OK has nobody to report to here, yet the tap must still close the dialog.
  f.tap(testing::OffscreenFixture::centreOf(*dialog->okButton()));
  EXPECT_EQ(dialog->parent(), nullptr);
}

struct LayoutCase {
  const char* name;
  int pixelWidth;  // of a 1280-pixel-high target; 720 gives the full 1440 design width
  const char* title;
  const char* message;
  const char* ok;
};

TEST(ConfirmLayerLayout, PanelFitsTheTextsAndTheScreen) {
  const LayoutCase cases[] = {
      {"all three", 720, "Title", "A message", "OK"},
      {"no OK button", 720, "Title", "A message", ""},
      {"title only", 720, "Only a title", "", ""},
      {"long message", 720, "Title", "a few words that wrap again and again over many lines of the panel "
                                     "until it is far taller than the smallest panel would be", "OK"},
      {"narrow screen", 450, "Title", "A message", "OK"},
      {"very narrow screen", 300, "Title", "A message", "OK"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::OffscreenFixture f(c.pixelWidth, 1280);
    // The target is 1280 pixels high and 2560 design units high, so each pixel is two units: 720,
    // 450 and 300 pixels give widths of 1440, 900 and 600.
    const Size visible = f.engine.visibleSize();
    auto dialog = ConfirmLayer::create(c.title, c.message, c.ok, nullptr);
    ASSERT_TRUE(dialog);
    dialog->showOn(*f.page);

    // An empty C string starts with its terminator, so this is false exactly for the cases that
    // ask for no OK button.
    const bool hasOk = *c.ok != 0;
    EXPECT_EQ(dialog->okButton() != nullptr, hasOk);
    const Node& panel = dialog->panel();
    EXPECT_GE(panel.contentSize().height, ConfirmLayer::kMinPanelHeight);
    // The width stays 1150 even on narrow screens, because the shrinking is done by the scale of
    // content() and not by a smaller panel.
    EXPECT_EQ(panel.contentSize().width, 1150);

    // Every text sits inside the panel, above the OK strip.
    const float strip = hasOk ? 178 : 0;
    for (Label* label : {dialog->titleLabel(), dialog->messageLabel()}) {
      // A label may be null, as for an empty text, and then there is nothing to place.
      if (!label) continue;
      const Rect r = label->boundingBox();
      EXPECT_GE(r.minY(), strip);
      EXPECT_LE(r.maxY(), panel.contentSize().height);
      // The extra unit leaves room for rounding in the measured text width.
      EXPECT_LE(r.width, ConfirmLayer::kTextWrapWidth + 1);
    }

    // The panel is centred and never cut off by the screen's sides.
    const Rect onScreen = panel.worldRect();
    EXPECT_NEAR(onScreen.centre().x, visible.width / 2, 0.5);
    EXPECT_NEAR(onScreen.centre().y, visible.height / 2, 0.5);
    EXPECT_GE(onScreen.minX(), -0.5);
    EXPECT_LE(onScreen.maxX(), visible.width + 0.5);
    // Narrow screens keep 30 units free on each side. A width of 900 gives 840 / 1150, about 0.73,
    // so the panel spans 30 to 870; at 1440 the scale is 1 and it spans 145 to 1295.
    const float scale = visible.width < 1150 ? (visible.width - 60) / 1150 : 1;
    EXPECT_FLOAT_EQ(dialog->content().scaleX(), scale);

    // The close button's top edge is 200 (scaled) under the panel.
    const Rect close = dialog->closeButton()->worldRect();
    EXPECT_NEAR(onScreen.minY() - close.maxY(), 200 * scale, 0.5);
    EXPECT_NEAR(close.centre().x, onScreen.centre().x, 0.5);
  }
}

TEST(ConfirmLayerLayout, ShortTextsAreLiftedIntoTheMiddleOfTheSmallestPanel) {
  testing::OffscreenFixture f;
  auto dialog = ConfirmLayer::create("", "Short", "", nullptr);
  ASSERT_TRUE(dialog->messageLabel());
  // Measured and not written down, so the expected position follows the font's real line height.
  const float h = dialog->messageLabel()->contentSize().height;
  // Unlifted its bottom would be at 80; the panel of 80 + h + 92 grows to 550.
  const float lift = (550 - (80 + h + 92)) / 2;
  EXPECT_NEAR(dialog->messageLabel()->boundingBox().minY(), 80 + lift, 0.5);
  EXPECT_EQ(dialog->panel().contentSize().height, 550);
}

}  // namespace
}  // namespace vorlane
