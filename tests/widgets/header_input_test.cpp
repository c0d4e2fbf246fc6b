// The page headers and the text input line: where their parts sit and what they call.

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "widgets/HeaderLayer.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/TextInputLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Builds each header or input line on an offscreen page, checks where its parts sit, then taps
// those places and counts the callbacks. The counters are locals captured by reference, so each
// test shows both that the right part answers and that its neighbours stay silent. Where a button
// is swapped or relabelled, the test taps before and after the change to show that the earlier
// callback no longer runs.
TEST(PageHeaderLayerTest, BackAreaTitleAndRightButtonsSitWhereTheyShould) {
  testing::OffscreenFixture f;
  int backs = 0, menus = 0, ranks = 0;
  auto header = PageHeaderLayer::createHeader([&] { ++backs; }, "Settings");
  ASSERT_TRUE(header);
  const float width = f.engine.visibleSize().width;
  // Puts the 240 high header against the top of the screen, so its vertical middle is at top - 120
  // in the taps below.
  header->setPosition(0, f.engine.visibleSize().height - 240);
  f.page->addChild(header);
  EXPECT_EQ(header->contentSize(), (Size{width, 240}));
  EXPECT_EQ(header->title().position(), (Point{width / 2, 120}));
  EXPECT_TRUE(header->title().style().bold);

  ImageButton* first = header->AddRightImageButton_1("menu.png", "menu-press.png", [&] { ++menus; });
  ImageButton* second = header->AddRightImageButton_2("ranking.png", "ranking-press.png", [&] { ++ranks; });
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->position(), (Point{width - 81, 120}));
  // Centres are one button width of 162 plus a gap of 5 apart. On a 1440 wide screen they are 1359
  // and 1192, and the first button ends exactly at the right edge.
  EXPECT_EQ(second->position(), (Point{width - 81 - 162 - 5, 120}));
  EXPECT_EQ(header->getAnchorPosForRight_1(), first->position());

  const float top = f.engine.visibleSize().height;
  f.tap({60, top - 120});  // on the arrow, near the edge
  f.tap({190, top - 200});  // inside the wide back area
  f.tap({width - 81, top - 120});
  f.tap({width - 248, top - 120});
  f.tap({width / 2, top - 120});  // the title takes no taps
  // Both the tap on the arrow and the one well beside it count, while the title and the two
  // buttons add nothing.
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(ranks, 1);
}

TEST(PageHeaderLayerTest, RightTextButtonTakesNewTextAndSelector) {
  testing::OffscreenFixture f;
  auto header = PageHeaderLayer::createHeader({}, "Saved games");
  f.page->addChild(header);
  int edits = 0, dones = 0;
  TextButton* button = header->AddRightTextButton("Edit", [&](Node*) { ++edits; });
  ASSERT_TRUE(button);
  // Kept from before the relabelling: the second tap uses the same point, so the button must still
  // cover it with its new text.
  const Point at = button->worldRect().centre();
  f.tap(at);
  header->setRightTextBtnText("Done");
  header->setRightTextBtnSelector([&](Node*) { ++dones; });
  f.tap(at);
  EXPECT_EQ(button->text(), "Done");
  // Still 1 after the second tap, so the new selector replaces the old one and is not added to it.
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(dones, 1);
  EXPECT_LE(button->worldRect().maxX(), f.engine.visibleSize().width);
}

TEST(HeaderLayerTest, RightButtonCanBeSwitchedOnAndOff) {
  testing::OffscreenFixture f;
  auto header = HeaderLayer::create();
  int backs = 0, rights = 0;
  header->setTitle("Load");
  header->setBackSelector([&] { ++backs; });
  header->enableRightButtonWith("menu.png", [&] { ++rights; });
  f.page->addChild(header);
  f.tap({100, 120});
  f.tap(header->rightButton()->worldRect().centre());
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(rights, 1);
  header->enableRightTextButtonWith("Clear", [&] { ++rights; });
  // The button is fetched again because the text button has taken the picture button's place; a
  // pointer kept from before might not refer to it.
  f.tap(header->rightButton()->worldRect().centre());
  EXPECT_EQ(rights, 2);
  header->disableRightButton();
  EXPECT_EQ(header->rightButton(), nullptr);
  EXPECT_EQ(header->text(), "Load");
}

TEST(TextInputLayerTest, EditBoxFillsTheRightOfTheIconAndTakesTypedText) {
  testing::OffscreenFixture f;
  auto input = TextInputLayer::createInput({1010, 160}, "name.png", "User name");
  ASSERT_TRUE(input);
  input->setPosition(720, 1500);
  f.page->addChild(input);
  EXPECT_EQ(input->worldRect().centre(), (Point{720, 1500})) << "centred on its position";
  ASSERT_TRUE(input->icon());
  // The icon starts 40 from the left edge, and the edit box starts 40 after the icon. An 80 wide
  // icon ends at 120 and leaves a box of 850, from 160 to 1010.
  const float iconRight = 40 + input->icon()->contentSize().width;
  EXPECT_FLOAT_EQ(input->icon()->boundingBox().minX(), 40);
  EditBox* edit = input->editBox();
  EXPECT_FLOAT_EQ(edit->contentSize().width, 1010 - 40 - iconRight);
  EXPECT_FLOAT_EQ(edit->contentSize().height, 80);
  EXPECT_FLOAT_EQ(edit->boundingBox().maxX(), 1010);
  EXPECT_FLOAT_EQ(edit->boundingBox().centre().y, 80);
  EXPECT_EQ(input->getEditText(), "");

  struct Recorder : EditBoxDelegate {
    int changes = 0;
    void editBoxTextChanged(EditBox&, const std::string&) override { ++changes; }
  } recorder;
  input->setEditDelegate(&recorder);
  // The tap starts the editing; the typed text goes to the engine, which has to pass it on to this
  // box.
  f.tap(edit->worldRect().centre());
  f.engine.textTyped("player one");
  EXPECT_EQ(input->getEditText(), "player one");
  // Only asks for some calls, since the text may be reported in one piece or in several.
  EXPECT_GT(recorder.changes, 0);
  // Ends the editing while the recorder still exists: it was declared last and is therefore
  // destroyed before the input line.
  edit->endEditing();
}

}  // namespace
}  // namespace vorlane
