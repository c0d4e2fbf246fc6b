// The stage ladder on the offscreen target over a small stage catalogue: the flags by the
// player's progress, opening a stage (and not a locked one, nor on a drag), the jump by
// number, following wins, and opening it from the header and from the new-game sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../content/PuzzleFiles.h"
#include "PlayPageFixture.h"
#include "content/GameEntry.h"
#include "content/GuankaList.h"
#include "content/StageTableCell.h"
#include "online/ScoreUtility.h"
#include "play/InputDataLayer.h"
#include "play/MenuLayer.h"
#include "play/PlayScene.h"
#include "storage/FcFileUtil.h"
#include "widgets/ConfirmLayer.h"

namespace vorlane {
namespace {

using namespace engine;
namespace fs = std::filesystem;

using testing::findNode;

// Runs the stage ladder over a catalogue of which two files exist, and checks what it shows and
// what it opens. openLadder stores the progress first, then starts the normal page and opens the
// ladder on top of it. The helpers address a stage by its position counted from zero, in row p /
// kSlots and slot p % kSlots, and scroll there before asking for the cell, because rows off the
// screen have none. Labels and typed numbers are one higher than positions. Two tests run the
// ladder without a page below and give it a recording delegate instead.
class StageLadderTest : public PlayPageFixture {
 protected:
  // Stage p deals number p + 1; the first and the last file of the ladder are there.
  void useStages() {
    useCatalogue();
    const fs::path dir = FcFileUtil::getPuzzleDirectory();
    // The files between are left out because the stages opened in these tests lie at position 0.
    // Numbering runs on as if they were there: entry k of a file gets file * kPuzzlesPerFile + k +
    // 1, so file 0 begins with 1.
    for (int file : {0, 4}) {
      std::vector<std::string> entries;
      for (int k = 0; k < GameEntry::kPuzzlesPerFile; ++k)
        entries.push_back(std::to_string(file * GameEntry::kPuzzlesPerFile + k + 1) + ",0,10");
      testing::writeList(dir / ("guanka" + std::to_string(file) + ".dat"), entries);
    }
    store_.setInteger("KPuzzleExtractedSucc", 1);
  }
  // The normal page with the ladder opened on top at progress `current`.
  GuankaList* openLadder(int current) {
    // A test may call this several times; each call starts a new normal page, and normal_ follows
    // it.
    useStages();
    ScoreUtility::getInstance()->setGuankaIndex(current);
    normal_ = start();
    if (!normal_) return nullptr;
    normal_->openStageList();
    screen_.engine.advance(0.5);
    return running();
  }
  // Null when another page is on top, so comparing the result with a ladder also shows that
  // nothing was opened over it.
  GuankaList* running() {
    Scene* scene = screen_.engine.runningPage();
    return scene && !scene->children().empty() ? dynamic_cast<GuankaList*>(scene->children().front().get()) : nullptr;
  }
  enum class Flag { Won, Current, Locked };
  // The flag is read from the colour of the label. Locked is what remains when neither of the two
  // other colours matches, not a check of a colour of its own.
  static Flag flagOf(StageTableCell& row, int slot) {
    const Color c = row.label(slot).color();
    if (c == StageTableCell::kWonText) return Flag::Won;
    if (c == StageTableCell::kCurrentText) return Flag::Current;
    return Flag::Locked;
  }
  // The flag of stage position p, with its row scrolled into view.
  static Flag flagAt(GuankaList& ladder, int p) {
    // Scrolling comes first, as the cell exists only while its row is on screen. Position 42 is
    // slot 2 of row 8.
    ladder.scrollToRow(p / StageTableCell::kSlots);
    StageTableCell* row = ladder.rowCell(p / StageTableCell::kSlots);
    EXPECT_NE(row, nullptr) << p;
    // A missing row has already been reported as a failure; Locked is just a value to go on with.
    return row ? flagOf(*row, p % StageTableCell::kSlots) : Flag::Locked;
  }
  void tapStage(GuankaList& ladder, int p) {
    ladder.scrollToRow(p / StageTableCell::kSlots);
    StageTableCell* row = ladder.rowCell(p / StageTableCell::kSlots);
    ASSERT_NE(row, nullptr);
    // A real tap at the button's centre, so the hit test and the ladder's own check for locked
    // stages both take part.
    screen_.tap(testing::OffscreenFixture::centreOf(row->button(p % StageTableCell::kSlots)));
    screen_.engine.advance(0.5);
  }

  // Null until a test starts the page.
  PlayScene* normal_ = nullptr;
};

TEST_F(StageLadderTest, AtTheStartOnlyStageOneIsOpen) {
  GuankaList* ladder = openLadder(0);
  ASSERT_NE(ladder, nullptr);
  // 3000 rows of five slots make the 15000 stages.
  EXPECT_EQ(ladder->rowCount(), 3000);
  StageTableCell* first = ladder->rowCell(0);
  ASSERT_NE(first, nullptr) << "the ladder opens on the current row";
  EXPECT_EQ(first->label(0).text(), "Stage 1");
  EXPECT_EQ(flagOf(*first, 0), Flag::Current);
  for (int slot = 1; slot < StageTableCell::kSlots; ++slot) EXPECT_EQ(flagOf(*first, slot), Flag::Locked);

  // The locked stage is tried first, because opening stage 1 covers the ladder and ends the taps
  // on it.
  tapStage(*ladder, 3);
  EXPECT_EQ(running(), ladder) << "a locked stage opens nothing";
  tapStage(*ladder, 0);
  PlayScene* stage = PlayScene::findIn(screen_.engine.runningPage());
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->getAppFeature(), FeatureGuanka);
  // The position counts from zero while the level label counts from one. Deal number 1 comes from
  // the first entry that useStages wrote.
  EXPECT_EQ(stage->stage().position, 0);
  EXPECT_EQ(stage->dealNumber(), 1);
  EXPECT_EQ(stage->levelLabel()->text(), "1/15000");
}

TEST_F(StageLadderTest, ADragOrTheWheelOverAStageScrollsWithoutOpeningIt) {
  GuankaList* ladder = openLadder(0);
  ASSERT_NE(ladder, nullptr);
  StageTableCell* first = ladder->rowCell(0);
  ASSERT_NE(first, nullptr);
  // The drag starts on the button of an open stage, where a plain tap would open it. The point is
  // taken now because the button moves with the list.
  const Point from = testing::OffscreenFixture::centreOf(first->button(0));
  const float before = ladder->listView().contentOffset().y;
  screen_.drag(from, from + Point{0, -150});
  screen_.engine.advance(0.5);
  EXPECT_EQ(running(), ladder);
  EXPECT_NE(ladder->listView().contentOffset().y, before);

  // The wheel rolled away from the player climbs the ladder, also over a stage's button.
  ladder->scrollToRow(0);
  // Row 0 lies at offset 0 and climbing makes the offset negative, so two notches end at -2 *
  // kWheelNotch. The button's centre is worked out again after the scroll back.
  screen_.engine.scrollWheel(testing::OffscreenFixture::centreOf(first->button(0)), {0, -2 * kWheelNotch});
  EXPECT_FLOAT_EQ(ladder->listView().contentOffset().y, -2 * kWheelNotch);
  EXPECT_EQ(running(), ladder);
  // The arrow keys climb and descend.
  const float wheeled = ladder->listView().contentOffset().y;
  screen_.engine.keyPressed(keys::kUp);
  screen_.engine.keyReleased(keys::kUp);
  // Up lowers the offset and down adds the same amount back, so one press of each returns to where
  // the wheel left the list.
  EXPECT_LT(ladder->listView().contentOffset().y, wheeled);
  screen_.engine.keyPressed(keys::kDown);
  screen_.engine.keyReleased(keys::kDown);
  EXPECT_FLOAT_EQ(ladder->listView().contentOffset().y, wheeled);
}

TEST_F(StageLadderTest, WinsMoveTheCurrentStageOnlyFromTheCurrentOne) {
  struct Case {
    const char* what;
    int current;
    NotificationValue won;
    int expected;
  };
  // Positions count from zero. A win moves the progress when it equals the current position, so
  // "41" at 41 gives 42; at 14999 there is no stage after it and the progress stays.
  const std::vector<Case> cases = {
      {"the current stage 42", 41, std::string("41"), 42},
      {"a stage won before", 41, std::string("10"), 41},
      {"the last stage", 14999, std::string("14999"), 14999},
      {"a position past the ladder", 41, std::string("15000"), 41},
      {"a negative position", 0, std::string("-1"), 0},
      {"not a number", 41, std::string("41x"), 41},
      {"no position", 41, NotificationValue{}, 41},
  };
  for (const Case& c : cases) {
    // Each case opens a ladder of its own, since the case before may have moved the stored
    // progress.
    GuankaList* ladder = openLadder(c.current);
    ASSERT_NE(ladder, nullptr) << c.what;
    NotificationInfo info;
    // The empty value stands for a notification that has no "n" entry at all.
    if (!std::holds_alternative<std::monostate>(c.won)) info["n"] = c.won;
    screen_.engine.notifications().post(GuankaList::kStageFinishedNotification, info);
    EXPECT_EQ(ladder->currentIndex(), c.expected) << c.what;
    // The progress is held by the ladder and by ScoreUtility; an accepted win has to reach both
    // and a refused one has to leave both alone.
    EXPECT_EQ(ScoreUtility::getInstance()->getGuankaIndex(), c.expected) << c.what;
  }
  // Stage 42 now flies the won flag and stage 43 the current one.
  GuankaList* ladder = openLadder(41);
  ASSERT_NE(ladder, nullptr);
  screen_.engine.notifications().post(GuankaList::kStageFinishedNotification, {{"n", std::string("41")}});
  // Positions 41 to 43 are slots 1 to 3 of row 8, so a single row has to show all three flags
  // after the win.
  EXPECT_EQ(flagAt(*ladder, 41), Flag::Won);
  EXPECT_EQ(flagAt(*ladder, 42), Flag::Current);
  EXPECT_EQ(flagAt(*ladder, 43), Flag::Locked);
}

TEST_F(StageLadderTest, TheJumpScrollsToTheRowOfTheStageTyped) {
  GuankaList* ladder = openLadder(500);
  ASSERT_NE(ladder, nullptr);
  const float rowHeight = ladder->cellSizeForTable(ladder->listView()).height;
  ASSERT_GT(rowHeight, 0);
  // Position 500 is slot 0 of row 100, and each row climbed takes one row height off the offset.
  EXPECT_FLOAT_EQ(ladder->listView().contentOffset().y, -100 * rowHeight) << "opens on the current row";
  struct Case {
    std::string typed;
    bool accepted;
    float offset;
  };
  // A typed number n means position n - 1: 6 is position 5, the first slot of row 1, one row
  // height up. The refused numbers expect the offset that 15000 left behind, so the order of the
  // cases matters.
  const std::vector<Case> cases = {
      {"1", true, 0},
      {"6", true, -rowHeight},
      {"15000", true, ladder->listView().minOffset().y},
      {"15001", false, ladder->listView().minOffset().y},
      {"0", false, ladder->listView().minOffset().y},
  };
  for (const Case& c : cases) {
    Node* jump = findNode(*ladder, "stagesjump");
    ASSERT_NE(jump, nullptr);
    screen_.tap(testing::OffscreenFixture::centreOf(*jump));
    screen_.engine.advance(0.5);
    auto* dialog = dynamic_cast<InputDataLayer*>(ladder->openDialog());
    ASSERT_NE(dialog, nullptr) << c.typed;
    EXPECT_EQ(dialog->type(), InputLayerStageNumber);
    EXPECT_EQ(dialog->noteLabel()->text(), "Enter a stage number from 1 to 15000.");
    dialog->editBox().setValue(c.typed);
    screen_.tap(testing::OffscreenFixture::centreOf(dialog->button()));
    screen_.engine.step(0.016f);
    // An accepted number closes the dialog, a refused one leaves it open.
    EXPECT_EQ(ladder->openDialog() == nullptr, c.accepted) << c.typed;
    EXPECT_FLOAT_EQ(ladder->listView().contentOffset().y, c.offset) << c.typed;
    // A refused dialog is closed by hand so that the next round's tap reaches the jump button. The
    // pointer is used only while the ladder still reports an open dialog.
    if (ladder->openDialog()) dialog->close();
  }
}

TEST_F(StageLadderTest, TheHeaderAndTheNewGameSheetOpenTheLadder) {
  useStages();
  normal_ = start();
  ASSERT_NE(normal_, nullptr);
  Node* stages = findNode(*normal_, "stages");
  ASSERT_NE(stages, nullptr);
  screen_.tap(testing::OffscreenFixture::centreOf(*stages));
  screen_.engine.advance(0.5);
  ASSERT_NE(running(), nullptr) << "the header's stage button";
  screen_.engine.pages().pop();
  screen_.engine.advance(0.5);
  // Popping the ladder has to bring back the very page that opened it, not a new one.
  ASSERT_EQ(PlayScene::findIn(screen_.engine.runningPage()), normal_);

  Node* newGame = findNode(*normal_, "newgame");
  ASSERT_NE(newGame, nullptr);
  screen_.tap(testing::OffscreenFixture::centreOf(*newGame));
  screen_.engine.advance(0.5);
  // The empty name leaves the search to the kind, and the static_cast relies on that match.
  auto* sheet = static_cast<MenuLayer*>(findNode(*normal_, "", "MenuLayer"));
  ASSERT_NE(sheet, nullptr);
  Node* ladderRow = sheet->row(sheet->rowCount() - 1);
  // The ladder is expected as the last row of the sheet; checking its text first keeps the tap
  // from landing on another item if the order changes.
  ASSERT_EQ(ladderRow->text(), "Stage ladder");
  screen_.tap(testing::OffscreenFixture::centreOf(*ladderRow));
  screen_.engine.advance(1);
  EXPECT_NE(running(), nullptr) << "the sheet's stage-ladder item";
}

TEST_F(StageLadderTest, OnlyTheRowsOnScreenExistThroughoutTheLadder) {
  GuankaList* ladder = openLadder(0);
  ASSERT_NE(ladder, nullptr);
  // Steps of 97 give 31 stops from row 0 to row 2910, spread over the whole ladder; the last row
  // is visited separately below.
  for (int row = 0; row < ladder->rowCount(); row += 97) {
    ladder->scrollToRow(row);
    screen_.engine.step(0.016f);
    ASSERT_LE(ladder->listView().container().children().size(), 3u) << row;
  }
  ladder->scrollToRow(ladder->rowCount() - 1);
  StageTableCell* last = ladder->rowCell(ladder->rowCount() - 1);
  ASSERT_NE(last, nullptr);
  // Slot 4 of row 2999 is position 14999, the last one.
  EXPECT_EQ(last->label(4).text(), "Stage 15000");
}

TEST_F(StageLadderTest, ALoginBringsTheAccountsProgressAndItsRow) {
  GuankaList* ladder = openLadder(0);
  ASSERT_NE(ladder, nullptr);
  ScoreUtility::getInstance()->setGuankaIndex(7);
  // The notification carries no progress itself, so the new index is stored before it is posted.
  screen_.engine.notifications().post(GuankaList::kLoginSucceedNotification);
  EXPECT_EQ(ladder->currentIndex(), 7);
  const float rowHeight = ladder->cellSizeForTable(ladder->listView()).height;
  EXPECT_FLOAT_EQ(ladder->listView().contentOffset().y, -rowHeight) << "stage 8 is on the second row";
  EXPECT_EQ(flagAt(*ladder, 7), Flag::Current);
  EXPECT_EQ(flagAt(*ladder, 6), Flag::Won);
}

// What the ladder asks of the page below it.
struct LadderLinks : GuankaListDelegate {
  // Kept in the order of arrival, so a test can compare the whole sequence of requests.
  std::vector<std::string> asked;
  void guankaListOpenStage(GuankaList&, int position) override { asked.push_back("stage " + std::to_string(position)); }
  void guankaListOpenRanking(GuankaList&) override { asked.push_back("ranking"); }
  void guankaListOpenRegistration(GuankaList&) override { asked.push_back("registration"); }
};

TEST_F(StageLadderTest, TheRankButtonOffersAnAccountOnceToAPlayerWithout) {
  useStages();
  LadderLinks links;
  screen_.engine.pages().run(GuankaList::createScene(&links));
  screen_.engine.advance(0.5);
  GuankaList* ladder = running();
  ASSERT_NE(ladder, nullptr);
  auto press = [&] {
    Node* rank = findNode(*ladder, "stagesrank");
    ASSERT_NE(rank, nullptr);
    screen_.tap(testing::OffscreenFixture::centreOf(*rank));
    screen_.engine.advance(0.5);
  };
  // The first time: the offer, answered by OK (registration) ...
  press();
  auto* offer = dynamic_cast<ConfirmLayer*>(ladder->openDialog());
  ASSERT_NE(offer, nullptr);
  // The default of 1 tells a stored 0 from a missing key: the offer is noted as made as soon as it
  // is shown, before the player answers.
  EXPECT_EQ(store_.getInteger("KGuankaRankingFirstIn", 1), 0);
  offer->okClicked();
  EXPECT_EQ(links.asked, (std::vector<std::string>{"registration"}));
  // ... and from then on straight to the ranking, as with an account.
  press();
  EXPECT_EQ(ladder->openDialog(), nullptr);
  // The press before this line went to the ranking without an account, the next one goes there
  // with a token; both have to ask for the same thing.
  store_.setString("KUserToken", "token");
  press();
  EXPECT_EQ(links.asked, (std::vector<std::string>{"registration", "ranking", "ranking"}));

  // Open stages go to the page below; locked ones do not.
  ladder->itemClicked(0, 0);
  ladder->itemClicked(0, 1);
  EXPECT_EQ(links.asked.back(), "stage 0");
  // Three requests came from the rank button and one from stage 1, so the click on the locked slot
  // added none.
  EXPECT_EQ(links.asked.size(), 4u);
}

TEST_F(StageLadderTest, AWideWindowShowsTheRoadAsACentredColumn) {
  useStages();
  // The size is set before the ladder is created, so it is laid out for the wide window from the
  // start.
  screen_.engine.setFrameSize(1280, 720);
  LadderLinks links;
  screen_.engine.pages().run(GuankaList::createScene(&links));
  screen_.engine.advance(0.5);
  GuankaList* ladder = running();
  ASSERT_NE(ladder, nullptr);
  const float visible = screen_.engine.visibleSize().width;
  // Widths are in the engine's own units, not in pixels of the 1280 wide frame. The guard makes
  // sure there is room beside the column.
  ASSERT_GT(visible, 4000);
  const Rect column = ladder->listView().worldRect();
  EXPECT_FLOAT_EQ(column.width, StageTableCell::kMaxWidth);
  EXPECT_NEAR(column.x, (visible - column.width) / 2, 1);
  StageTableCell* first = ladder->rowCell(0);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->rowSize().height, 2560) << "the picture at its own size";
  // The buttons stand at the column's corner, and the wheel works beside the column too.
  Node* back = findNode(*ladder, "stagesback");
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(back->worldRect().x, column.x + GuankaList::kButtonBottom, 1);
  // Half of column.x is the middle of the free strip on the left, where no row lies under the
  // pointer.
  screen_.engine.scrollWheel({column.x / 2, 1280}, {0, -kWheelNotch});
  EXPECT_FLOAT_EQ(ladder->listView().contentOffset().y, -kWheelNotch);
}

}  // namespace
}  // namespace vorlane
