// The real game program resized while it runs, as dragging the window's edge does: the play
// page is laid out again at each size, portrait or landscape, around the same game, with every
// button on the screen.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"
#include "support/TreeDump.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vorlane::testing::DumpedTree;
using vorlane::testing::readWholeFile;

// Runs the program at one window size or through several, then compares the rectangles of named
// nodes in the dumped scene trees. Rectangles are in design pixels, measured from the lower left
// corner; the height stays 2560 and the width follows the window's shape. Expected places are
// therefore worked out from the window's proportions or from other nodes in the same dump, mostly
// the table's board. Tests that run the program more than once rely on the data folder lasting
// between runs, and clear it where an earlier case must not show through.
class WindowResizeTest : public vorlane::testing::GameProgramTest {};

// A node's rectangle in the order the dump gives it; x and y are its left and bottom edges.
struct Box {
  double x, y, w, h;
};
Box boxOf(const rapidjson::Value& node) {
  const auto& r = node["rect"];
  return {r[0].GetDouble(), r[1].GetDouble(), r[2].GetDouble(), r[3].GetDouble()};
}

TEST_F(WindowResizeTest, ThePlayPageIsLaidOutAgainAtEachSizeAroundTheSameGame) {
  // The sizes alternate between landscape and portrait, so each step makes the page change its
  // arrangement as well as its scale.
  const struct {
    int width, height;
    bool landscape;
  } sizes[] = {{1280, 800, true}, {480, 640, false}, {3840, 2160, true}, {1080, 1920, false}};
  // All the sizes are visited in one run, so it is a single game that has to survive every change.
  // The layout saved here, before the first resize, is what the later ones are compared with.
  std::string script = waitPastSplash(0.5) + "deal 1\nwait 1\n" +
                       "layout " + file("start.txt").string() + "\n";
  for (const auto& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    script += "resize " + std::to_string(size.width) + " " + std::to_string(size.height) + "\nwait 0.5\nlayout " +
              file(name + ".txt").string() + "\ndump " + file(name + ".json").string() + "\n";
  }
  ASSERT_EQ(runScript(script + "quit\n"), 0) << errors();

  const std::string start = readWholeFile(file("start.txt"));
  for (const auto& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    EXPECT_EQ(readWholeFile(file(name + ".txt")), start) << "the same game";
    DumpedTree tree;
    ASSERT_TRUE(tree.parse(readWholeFile(file(name + ".json"))));
    const double visibleWidth = tree.doc["visibleSize"][0].GetDouble();
    // For 1280 x 800 this is 4096, for 480 x 640 it is 1920. The half pixel leaves room for
    // rounding.
    EXPECT_NEAR(visibleWidth, 2560.0 * size.width / size.height, 0.5);
    EXPECT_EQ(DumpedTree::text(tree.named("level")), "Game #1");

    // Every button lies wholly on the screen.
    for (const char* button : {"newgame", "restart", "hint", "undo", "answer"}) {
      const auto* node = tree.named(button);
      ASSERT_TRUE(node) << button;
      // The four checks below are the left, right, bottom and top edges, each with half a pixel to
      // spare; 2560.5 is the fixed height plus that half.
      const Box b = boxOf(*node);
      EXPECT_GE(b.x, -0.5) << button;
      EXPECT_LE(b.x + b.w, visibleWidth + 0.5) << button;
      EXPECT_GE(b.y, -0.5) << button;
      EXPECT_LE(b.y + b.h, 2560.5) << button;
    }
    // The header, status bar and toolbar span the table: the window in portrait, the table's
    // column in the middle of a landscape window.
    const Box board = boxOf(*tree.named("board"));
    for (const char* strip : {"header", "statusbar", "toolbar"}) {
      const Box b = boxOf(*tree.named(strip));
      // In landscape the strips are measured against the board, not the window, so a strip
      // stretched over the full 4096 of a 1280 x 800 window would fail.
      if (size.landscape) {
        EXPECT_NEAR(b.x, board.x, 1) << strip;
        EXPECT_NEAR(b.w, board.w, 1) << strip;
        EXPECT_NEAR(board.x + board.w / 2, visibleWidth / 2, 1) << "the table in the middle";
      } else {
        EXPECT_NEAR(b.x, 0, 0.5) << strip;
        EXPECT_NEAR(b.w, visibleWidth, 1) << strip;
      }
    }
  }
}

// A game whose first column holds 19 cards, as "lastgame.plist" keeps it.
void writeLongColumnGame(const std::filesystem::path& file) {
  // All 52 cards, suit by suit from king to ace. Dealing them out in this order uses each card
  // exactly once.
  std::vector<std::string> deck;
  for (const char* suit : {"S", "H", "C", "D"})
    for (const char* rank : {"K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2", "A"})
      deck.push_back(std::string(rank) + suit);
  std::vector<std::string> rows(8);
  std::size_t next = 0;
  for (int c = 0; c < 8; ++c) {
    // 19 cards in the first column, 5 in each of the next five and 4 in each of the last two: 19 +
    // 25 + 8 = 52, so next ends exactly at the end of the deck.
    const std::size_t count = c == 0 ? 19 : (c <= 5 ? 5 : 4);
    for (std::size_t k = 0; k < count; ++k) rows[c] += (k ? " " : "") + deck[next++];
  }
  std::string layout;
  for (const auto& row : rows) layout += "\t\t<string>" + row + "</string>\n";
  // Four line feeds with single spaces between them, written as character references. The row is
  // added twice because a layout ends with the free cells and the foundations, both empty here as
  // all the cards lie in the columns.
  const std::string empty = "\t\t<string>&#10;&#32;&#10;&#32;&#10;&#32;&#10;</string>\n";
  layout += empty + empty;
  // The stream below does not create folders, so without this the file would silently not be
  // written in a fresh data folder.
  std::filesystem::create_directories(file.parent_path());
  // The same rows go in as the current and the original layout, with an empty history, so the game
  // reads as one in which no move has been made.
  std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                         "\t<key>breaktime</key>\n\t<string>0</string>\n\t<key>addscore</key>\n\t<string>0</string>\n"
                         "\t<key>level</key>\n\t<string>2</string>\n\t<key>number</key>\n\t<string>5</string>\n"
                         "\t<key>status</key>\n\t<string>0</string>\n\t<key>layout</key>\n\t<array>\n"
                      << layout << "\t</array>\n\t<key>orglayout</key>\n\t<array>\n" << layout
                      << "\t</array>\n\t<key>history</key>\n\t<array>\n\t</array>\n"
                         "\t<key>timer</key>\n\t<string>0</string>\n</dict>\n</plist>\n";
}

TEST_F(WindowResizeTest, AColumnTooLongForTheRoomClosesUpSoNoCardHidesUnderTheToolbar) {
  for (const char* size : {"720x1280", "1280x800"}) {
    SCOPED_TRACE(size);
    // Makes the second size begin with a first start too, without the game left by the first size.
    std::filesystem::remove_all(data());
    // The packs are installed by a first start; then the long column is the game to restore.
    ASSERT_EQ(runScript(waitPastSplash(0.5) + "quit\n", size), 0) << errors();
    // Has to come after the first run has ended, because the program leaves a lastgame.plist of
    // its own, which this one replaces.
    writeLongColumnGame(data() / "RootDirectory" / "lastgame.plist");
    ASSERT_EQ(runScript(waitPastSplash(0.5) + "dump " + file("long.json").string() + "\nquit\n", size), 0) << errors();
    DumpedTree tree;
    ASSERT_TRUE(tree.parse(readWholeFile(file("long.json"))));
    // Without the restored game the table would hold ordinary short columns, and the checks below
    // would pass without testing anything.
    ASSERT_EQ(DumpedTree::text(tree.named("level")), "Normal") << "the long game was restored";
    const Box toolbar = boxOf(*tree.named("toolbar"));
    const Box board = boxOf(*tree.named("board"));
    int cards = 0;
    for (const auto& child : (*tree.named("cardLayer"))["children"].GetArray()) {
      if (std::string(child["kind"].GetString()) != "Card") continue;
      ++cards;
      const Box card = boxOf(child);
      // A card's y is its lower edge, so it must not lie below the toolbar's upper edge. In a
      // column that hangs down, the last card is the first to break this.
      EXPECT_GE(card.y, toolbar.y + toolbar.h - 0.5) << child["name"].GetString() << " hides under the toolbar";
      EXPECT_GE(card.x, board.x - 0.5);
    }
    // Shows that the loop really looked at the whole pack; a card layer with no cards would
    // otherwise pass.
    EXPECT_EQ(cards, 52);
  }
}

TEST_F(WindowResizeTest, ALandscapeSheetIsNoWiderThanTheTable) {
  // Finds the button at the same window size as the run that taps it, since its place depends on
  // the size.
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "dump " + file("before.json").string() + "\nquit\n", "1280x800"), 0)
      << errors();
  DumpedTree before;
  ASSERT_TRUE(before.parse(readWholeFile(file("before.json"))));
  const auto* newgame = before.named("newgame");
  ASSERT_TRUE(newgame);
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "tap " + DumpedTree::centre(*newgame) + "\nwait 0.6\ndump " +
                          file("sheet.json").string() + "\nquit\n",
                      "1280x800"),
            0)
      << errors();
  DumpedTree sheet;
  ASSERT_TRUE(sheet.parse(readWholeFile(file("sheet.json"))));
  const auto* panel = sheet.named("menu.panel");
  ASSERT_TRUE(panel);
  const Box board = boxOf(*sheet.named("board"));
  const Box menu = boxOf(*panel);
  // The sheet must match the board's left edge and width, so it stays over the table's column and
  // does not fill the window.
  EXPECT_NEAR(menu.x, board.x, 1);
  EXPECT_NEAR(menu.w, board.w, 1);
  EXPECT_NEAR(menu.y, 0, 1) << "slid up into place";
}

// Pages over the play page, opened in a portrait window that is then turned landscape: each
// named part spans the new width, none keeps the old one.
TEST_F(WindowResizeTest, PagesOverThePlayPageSpanTheWindowAfterItTurnsLandscape) {
  // One page to open and what must hold after the turn. Fields with defaults may be left out of a
  // row, and an empty name or list skips its check.
  struct Case {
    const char* page;
    // Commands that bring the page up while the window is still portrait; the resize is added
    // after them.
    std::string open;
    // Parts that must reach from margin to margin, so both their left edge and their width are
    // checked.
    std::vector<std::string> spanning;
    // Parts of which only the middle is checked, as they may be narrower than the window.
    std::vector<std::string> centred = {};
    double margin = 0;  // of the spanning parts, on either side
    std::string keeps = {}, keptText = {};  // a part that still shows what it showed
    std::string placed = {};                   // a part whose centre stands at a share of the width
    double share = 0;
  };
  // Saves a game first, so that the list of saved games has a row, savedrow.0, to measure.
  const std::string saveOne = "tapnode menu\nwait 1\ntapnode menu.row.2\nwait 1\ntapnode save\nwait 1\n";
  // The register row resizes once in the middle of typing: "Ali" before and "ce" after must give
  // "Alice", so the line has to keep both its text and the typing. The share of 5/6 is the centre
  // of the last of three equal parts of the width.
  const Case cases[] = {
      {"saved games", saveOne + "tapnode menu\nwait 1\ntapnode menu.row.3\nsettle\nwait 1\n",
       {"loadheader", "loadbar", "savedlist", "savedrow.0"}},
      {"statistics", "statistics\nwait 1\n", {"statsheader"}, {"statsbody"}},
      {"stage ladder", "tapnode stages\nwait 1\n", {}, {"stagetable"}},
      {"answer", "tapnode answer\nwait 3000\n", {"answerheader"}, {"statusbar", "board", "toolbar"}},
      {"me", "open me\nwait 1\n", {"me-panel", "me-list"}},
      {"score ranking", "open ranking-score\nwait 1\n", {"ranking-list"}},
      {"head icons", "open register\nwait 1\ntapnode head-button\nwait 1\n", {}, {}, 0, {}, {}, "head-2", 5.0 / 6},
      {"register", "open register\nwait 1\ntapnode name\ntype Ali\nresize 1000 2000\nwait 0.5\ntype ce\n",
       {"name", "password"}, {}, 0, "name", "Alice"},
      {"feedback", "open feedback\nwait 1\ntapnode feedback-editor\ntype Cards too small\n", {"feedback-area", "send"},
       {}, 40, "feedback-editor", "Cards too small"},
  };
  for (const Case& c : cases) {
    // Each case is a run of its own, and the turn to 1280 x 800 comes only once the page is open.
    // A page opened in landscape would be laid out for that width from the start and prove
    // nothing.
    ASSERT_EQ(runScript(waitPastSplash(0.5) + c.open + "resize 1280 800\nwait 1\ndump " + file("page.json").string() +
                            "\nquit\n"),
              0)
        << c.page << errors();
    DumpedTree tree;
    ASSERT_TRUE(tree.parse(readWholeFile(file("page.json")))) << c.page;
    // Taken from the root node's rectangle and checked against the window's shape first, because
    // the checks below measure against it.
    const double width = boxOf(tree.tree()).w;
    EXPECT_NEAR(width, 2560.0 * 1280 / 800, 1) << c.page;
    for (const std::string& name : c.spanning) {
      const auto* node = tree.named(name);
      ASSERT_TRUE(node) << c.page << ": " << name;
      const Box box = boxOf(*node);
      EXPECT_NEAR(box.x, c.margin, 1) << c.page << ": " << name;
      // With the feedback page's margin of 40 the part must be 4096 - 80 = 4016 wide.
      EXPECT_NEAR(box.w, width - 2 * c.margin, 1) << c.page << ": " << name << " keeps the old width";
    }
    for (const std::string& name : c.centred) {
      const auto* node = tree.named(name);
      ASSERT_TRUE(node) << c.page << ": " << name;
      const Box box = boxOf(*node);
      EXPECT_NEAR(box.x + box.w / 2, width / 2, 1) << c.page << ": " << name << " is not centred";
    }
    if (!c.keeps.empty()) {
      const auto* node = tree.named(c.keeps);
      ASSERT_TRUE(node) << c.page << ": " << c.keeps;
      // A line of text shows what is typed in its edit box.
      if (const auto* box = DumpedTree::find(*node, "kind", "EditBox")) node = box;
      EXPECT_EQ(DumpedTree::text(node), c.keptText) << c.page;
    }
    if (!c.placed.empty()) {
      const auto* node = tree.named(c.placed);
      ASSERT_TRUE(node) << c.page << ": " << c.placed;
      const Box box = boxOf(*node);
      // At a width of 4096 the centre belongs at about 3413; left where a 1440 wide portrait page
      // had it, it would still be at 1200.
      EXPECT_NEAR(box.x + box.w / 2, width * c.share, 1) << c.page << ": " << c.placed << " stays where it was";
    }
    // Keeps the saved game and preferences of one case out of the next one's first page.
    std::filesystem::remove_all(data());
  }
}

}  // namespace
