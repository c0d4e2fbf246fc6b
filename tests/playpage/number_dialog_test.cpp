// The number dialog on the offscreen target: which numbers start a deal or jump to a stage,
// what it remembers for the next opening, how it closes without an answer, and where its
// parts lie.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../play/PlayTestDir.h"
#include "PageTestSupport.h"
#include "content/GameEntry.h"
#include "engine/services/PreferenceStore.h"
#include "play/InputDataLayer.h"
#include "storage/FcUserDefault.h"

namespace vorlane {
namespace {

using namespace engine;

// Types numbers into the dialog on an offscreen page and checks three results together: which list
// of this delegate grew, whether the dialog is still on the page, and what the preference store
// holds. The dialog's type picks both the callback and the preference key, so deals and stages are
// checked for not mixing. The store is reached through FcUserDefault, which the fixture points at
// its own store_ before a dialog opens and detaches again at the end. Opening fills the field from
// that store, so tests erase the text before they type.
struct RecordingDelegate : InputDataLayerDelegate {
  void startWindowsFreeCellForGameNum(int number) override { games.push_back(number); }
  void startJumpToGuankaList(int number) override { stages.push_back(number); }
  std::vector<int> games, stages;
};

class NumberDialogTest : public ::testing::Test {
 protected:
  // EXPECT and not ASSERT, because fatal assertions can't be used in a constructor.
  NumberDialogTest() {
    EXPECT_TRUE(store_.open(prefsFile()).ok());
    FcUserDefault::useStore(&store_);
  }
  // Used both for store_ and for the second store that rereads the file, so the two are sure to
  // look at the same path.
  std::filesystem::path prefsFile() const {
    return engine::FileAccess::shared().writableRoot() / PreferenceStore::kFileName;
  }
  // The page goes first, while the store and the delegate its dialog may refer to still exist. The
  // shared pointer is then cleared, or it would point at a destroyed store_ once the members go.
  ~NumberDialogTest() override {
    screen_.engine.pages().run(Scene::create());
    FcUserDefault::useStore(nullptr);
  }

  Ref<InputDataLayer> open(InputLayerType type, InputDataLayerDelegate* delegate) {
    auto dialog = InputDataLayer::create(type, "Numbered deal", "Enter a deal number from 1 to 9999999.", "Start",
                                         delegate);
    if (dialog) dialog->showOn(*screen_.bare);
    // One frame of about 16 ms runs before a test types or looks for keyboard focus.
    screen_.engine.step(0.016f);
    return dialog;
  }
  Ref<InputDataLayer> open(InputLayerType type) { return open(type, &delegate_); }

  // Replaces the field's text as the player would: erase what is there, then type.
  void retype(InputDataLayer& dialog, const std::string& text) {
    // The length is read once, since the value shrinks with each erased character. It counts
    // bytes, which suits digits: "4242" takes four backspaces.
    for (std::size_t i = dialog.editBox().value().size(); i > 0; --i) screen_.engine.textBackspace();
    screen_.engine.textTyped(text);
  }
  void press(InputDataLayer& dialog) { screen_.tap(testing::OffscreenFixture::centreOf(dialog.button())); }
  // A closed dialog has left its parent, but the test's reference keeps the object valid, so this
  // may be asked afterwards.
  static bool isOpen(const InputDataLayer& dialog) { return dialog.parent() != nullptr; }

  PlayTestDir dir_;
  testing::PageFixture screen_;
  PreferenceStore store_;
  RecordingDelegate delegate_;
};

TEST_F(NumberDialogTest, RefusedDealNumbersKeepTheDialogOpen) {
  // The cases lie just outside both ends of the range (0 and 9999999 + 1), hold characters other
  // than digits, are empty, or are too long for an int. The last must be refused and not wrap
  // round to some valid deal.
  const struct {
    const char* text;
    bool lettersReachTheBox;  // as pasted text would, past the digits-only filter
  } cases[] = {{"0", false}, {"10000000", false}, {"12a", true}, {"", false}, {"99999999999999999999", false},
               {"-5", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto dialog = open(InputLayerGameNumber);
    ASSERT_TRUE(dialog);
    if (c.lettersReachTheBox) {
      // Typing would lose the letter or the sign to the digits filter, so the filter is lifted and
      // the value set directly.
      dialog->editBox().setInputMode(EditBox::InputMode::Any);
      dialog->editBox().setValue(c.text);
    } else {
      retype(*dialog, c.text);
    }
    // Makes sure that the refusal below is for this very text and not for a filtered remainder.
    ASSERT_EQ(dialog->editBox().value(), c.text);
    press(*dialog);
    EXPECT_TRUE(isOpen(*dialog));
    EXPECT_TRUE(dialog->editBox().isEditing()) << "the field keeps the keyboard for a correction";
    ASSERT_TRUE(dialog->notifyLayer());
    EXPECT_EQ(dialog->notifyLayer()->text(), "Enter a deal number from 1 to 9999999.") << "the note, again";
    EXPECT_TRUE(delegate_.games.empty());
    // The -1 is the default given for a missing key, so reading it back means that nothing was
    // stored.
    EXPECT_EQ(store_.getInteger("KWindowsFcGameNumber", -1), -1) << "nothing remembered";
    // The refused dialog is still open and must go before the next case opens its own.
    dialog->close();
  }
}

TEST_F(NumberDialogTest, LettersNeverReachTheField) {
  auto dialog = open(InputLayerGameNumber);
  retype(*dialog, "12a");
  // The same "12a" that is refused when set directly becomes the valid 12 when typed.
  EXPECT_EQ(dialog->editBox().value(), "12");
}

TEST_F(NumberDialogTest, LargestDealNumberStartsThatDealAndIsRemembered) {
  auto dialog = open(InputLayerGameNumber);
  retype(*dialog, "9999999");
  press(*dialog);
  EXPECT_EQ(delegate_.games, std::vector<int>{9999999});
  EXPECT_TRUE(delegate_.stages.empty());
  EXPECT_FALSE(isOpen(*dialog));
  EXPECT_EQ(store_.getInteger("KWindowsFcGameNumber", -1), 9999999);
  // A second store on the same file, because store_ could answer from memory even if nothing had
  // been written.
  PreferenceStore reread;
  ASSERT_TRUE(reread.open(prefsFile()).ok());
  EXPECT_EQ(reread.getInteger("KWindowsFcGameNumber", -1), 9999999) << "written to the file at once";
}

TEST_F(NumberDialogTest, EnterInTheFieldPressesTheButton) {
  auto dialog = open(InputLayerGameNumber);
  ASSERT_TRUE(dialog->editBox().isEditing()) << "the field has the keyboard from the start";
  retype(*dialog, "617");
  // Press and release are both sent, as a real key would do, and the button itself isn't tapped.
  screen_.engine.keyPressed(keys::kEnter);
  screen_.engine.keyReleased(keys::kEnter);
  EXPECT_EQ(delegate_.games, std::vector<int>{617});
  EXPECT_FALSE(isOpen(*dialog));
}

TEST_F(NumberDialogTest, StageNumbersUpToTheStageCountJump) {
  const int count = GameEntry::getGuankaTotalNumber();
  auto dialog = open(InputLayerStageNumber);
  // If there were 100 stages, 101 would be refused and 100 accepted. The limit comes from
  // GameEntry, so the test follows a changed catalogue.
  retype(*dialog, std::to_string(count + 1));
  press(*dialog);
  EXPECT_TRUE(isOpen(*dialog));
  EXPECT_TRUE(delegate_.stages.empty());

  // The refused dialog is used again, which shows that a correction works without reopening.
  retype(*dialog, std::to_string(count));
  press(*dialog);
  EXPECT_FALSE(isOpen(*dialog));
  EXPECT_EQ(delegate_.stages, std::vector<int>{count});
  EXPECT_TRUE(delegate_.games.empty());
  EXPECT_EQ(store_.getInteger("KGuankaFcJumpNumber", -1), count);
  // The stage went under its own key and left the deal's key unset.
  EXPECT_EQ(store_.getInteger("KWindowsFcGameNumber", -1), -1);
}

TEST_F(NumberDialogTest, OpensWithTheNumberTypedLastOfItsKind) {
  EXPECT_EQ(open(InputLayerGameNumber)->editBox().value(), "1") << "first opening";
  // That dialog was opened but not answered, so it is still on the page and is taken off by its
  // tag.
  screen_.bare->removeChildByTag(kDialogTag);

  auto first = open(InputLayerGameNumber);
  retype(*first, "4242");
  // The number is remembered through the accepted press, not through the typing; the close test
  // shows that an abandoned 77 isn't stored.
  press(*first);
  ASSERT_FALSE(isOpen(*first));
  EXPECT_EQ(open(InputLayerGameNumber)->editBox().value(), "4242");
  screen_.bare->removeChildByTag(kDialogTag);
  EXPECT_EQ(open(InputLayerStageNumber)->editBox().value(), "1") << "stages keep their own number";
}

TEST_F(NumberDialogTest, CloseButtonAndBackKeyCloseWithoutACall) {
  auto dialog = open(InputLayerGameNumber);
  retype(*dialog, "77");
  ASSERT_TRUE(dialog->closeButton());
  screen_.tap(testing::OffscreenFixture::centreOf(*dialog->closeButton()));
  EXPECT_FALSE(isOpen(*dialog));

  dialog = open(InputLayerGameNumber);
  // Typing leaves the field in editing state, which is why two back keys are needed here.
  retype(*dialog, "77");
  screen_.backKey();
  EXPECT_TRUE(isOpen(*dialog)) << "the first back key only puts the keyboard away";
  EXPECT_FALSE(dialog->editBox().isEditing());
  screen_.backKey();
  EXPECT_FALSE(isOpen(*dialog));

  EXPECT_TRUE(delegate_.games.empty());
  EXPECT_EQ(store_.getInteger("KWindowsFcGameNumber", -1), -1);
}

// 0 is refused when there is a delegate, but here the dialog closes all the same and stores
// nothing.
TEST_F(NumberDialogTest, WithoutADelegateTheButtonOnlyCloses) {
  auto dialog = open(InputLayerGameNumber, nullptr);
  retype(*dialog, "0");
  press(*dialog);
  EXPECT_FALSE(isOpen(*dialog));
  EXPECT_EQ(store_.getInteger("KWindowsFcGameNumber", -1), -1);
}

TEST_F(NumberDialogTest, NoticeShowsBetweenThePanelAndTheCloseButton) {
  auto dialog = open(InputLayerGameNumber);
  dialog->showAlertWithText("Out of range");
  ASSERT_TRUE(dialog->notifyLayer() && dialog->closeButton());
  EXPECT_EQ(dialog->notifyLayer()->text(), "Out of range");
  EXPECT_EQ(dialog->notifyLayer()->parent(), dialog.get());
  EXPECT_EQ(dialog->notifyLayer()->zOrder(), InputDataLayer::kNoticeDepth);
  // With y pointing up, the notice's top must lie under the panel's bottom and its own bottom
  // above the close button's top.
  const Rect notice = dialog->notifyLayer()->worldRect();
  EXPECT_LT(notice.maxY(), dialog->panel().worldRect().y);
  EXPECT_GT(notice.y, dialog->closeButton()->worldRect().maxY());
  screen_.engine.advance(3);
  EXPECT_TRUE(isOpen(*dialog)) << "the notice goes, the dialog stays";
}

// The panel's parts, on a screen wider than the panel and on one narrower, which shrinks it.
TEST(NumberDialogLayoutTest, PanelStandsAboveTheCentreWithTheCloseButtonUnderIt) {
  // The expected scale leaves 60 free on a screen 1080 wide: 1020 / 1150 is about 0.887, so the
  // panel stands 30 from each side.
  const struct {
    int pixelWidth;
    float scale;
  } cases[] = {{720, 1.0f}, {540, (1080.0f - 60) / 1150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelWidth);
    // Each case needs its own screen size, so the screen and the store are local and the shared
    // fixture isn't used.
    testing::PageFixture screen(c.pixelWidth, 1280);
    PreferenceStore store;
    FcUserDefault::useStore(&store);
    auto dialog = InputDataLayer::create(InputLayerGameNumber, "Numbered deal", "A note", "Start", nullptr);
    ASSERT_TRUE(dialog);
    dialog->showOn(*screen.bare);
    EXPECT_EQ(dialog->tag(), kDialogTag);

    const Size visible = screen.engine.visibleSize();
    const Rect panel = dialog->panel().worldRect();
    const float s = c.scale;
    // contentSize() is unscaled while worldRect() is scaled, so lengths taken from it are
    // multiplied by s before they are compared.
    const float height = dialog->panel().contentSize().height;
    EXPECT_EQ(height, std::trunc(height));
    EXPECT_NEAR(panel.width, 1150 * s, 0.5);
    EXPECT_NEAR(panel.centre().x, visible.width / 2, 0.5);
    EXPECT_NEAR(panel.centre().y, visible.height / 2 + 250 * s, 0.5);

    const float bottom = panel.y;
    EXPECT_NEAR(testing::OffscreenFixture::centreOf(dialog->button()).y, bottom + 87.5 * s, 0.5);
    const Point field = testing::OffscreenFixture::centreOf(dialog->editBox());
    EXPECT_NEAR(field.x, visible.width / 2, 0.5);
    EXPECT_NEAR(field.y, bottom + 323 * s, 0.5);
    ASSERT_TRUE(dialog->noteLabel() && dialog->titleLabel());
    EXPECT_NEAR(dialog->noteLabel()->worldRect().y, bottom + 403 * s, 0.5);
    EXPECT_NEAR(dialog->titleLabel()->worldRect().y, dialog->noteLabel()->worldRect().maxY() + 92 * s, 0.5);
    // From the bottom up the height is 403 + note + 92 + title + 92. With a note of 60 and a title
    // of 80 that is 727. Fractions are cut off, hence the wider tolerance.
    EXPECT_NEAR(panel.maxY(), dialog->titleLabel()->worldRect().maxY() + 92 * s, 1.0);
    ASSERT_TRUE(dialog->closeButton());
    const Point close = testing::OffscreenFixture::centreOf(*dialog->closeButton());
    EXPECT_NEAR(close.x, visible.width / 2, 0.5);
    // For a height of 727 at scale 1 this is 250 - 363 - 330 = -443, so the button's centre lies
    // 443 under the middle of the screen, about 330 below the panel's edge.
    EXPECT_NEAR(close.y, visible.height / 2 + (250 - std::trunc(height / 2) - 330) * s, 0.5);
    // Same order as in the fixture's destructor: drop the page, then detach the store before it
    // goes out of scope.
    screen.engine.pages().run(Scene::create());
    FcUserDefault::useStore(nullptr);
  }
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// Kept for a look in build/tests/number-dialog.png, with the notice of a refused number.
TEST_F(NumberDialogTest, DrawnAsAPanelOverADimmedPage) {
  auto dialog = open(InputLayerGameNumber);
  retype(*dialog, "0");
  press(*dialog);
  screen_.engine.advance(0.5);
  const Rect panel = dialog->panel().worldRect();
  // 40 below the panel's top lies inside the gap of 92 above the title, so plain panel colour is
  // sampled and not text.
  const engine::Color inside = screen_.colourAt({panel.centre().x, panel.maxY() - 40});
  EXPECT_GT((inside.r + inside.g + inside.b) / 3, 200);
  EXPECT_EQ(screen_.frame->writePng(std::string(VORLANE_BINARY_DIR) + "/tests/number-dialog.png"), "");
}

}  // namespace
}  // namespace vorlane
