// The real game program's card table on the play page: a scripted deal, a drag and a tap, the
// wrong-move banner and its switch, and the live layout, a screenshot and the scene tree. The
// places to touch come from a first run's scene tree, so the checks follow the page's layout.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"
#include "support/TreeDump.h"

#include <cairo.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::DumpedTree;
using vorlane::testing::readWholeFile;

// Deal 1, one line per column from the bottom card up, then the free cells and foundations.
constexpr const char* kDealOne =
    "JD KD 2S 4C 3S 6D 6S\n"
    "2D KC KS 5C TD 8S 9C\n"
    "9H 9S 9D TS 4S 8D 2H\n"
    "JC 5S QD QH TH QS 6H\n"
    "5D AD JS 4H 8H 6C\n"
    "7H QC AS AC 2C 3D\n"
    "7C KH AH 4D JH 8C\n"
    "5H 3H 3C 7S 7D TC\n"
    "-- -- -- --\n"
    "-- -- -- --\n";

class TablePlayTest : public vorlane::testing::GameProgramTest {
 protected:
  // Past the splash, with deal 1 dealt and landed.
  std::string dealOne() { return waitPastSplash(0.5) + "deal 1\nwait 1\n"; }

  // Where the named nodes of deal 1's table are, from a run of its own (its data set aside).
  void SetUp() override {
    GameProgramTest::SetUp();
    ASSERT_EQ(runScript(dealOne() + "dump " + file("places.json").string() + "\nquit\n"), 0) << errors();
    ASSERT_TRUE(places_.parse(readWholeFile(file("places.json"))));
    fs::remove_all(data());
  }
  std::string at(const std::string& name) {
    const auto* node = places_.named(name);
    EXPECT_TRUE(node) << name;
    return node ? DumpedTree::centre(*node) : "0 0";
  }
  // A point a little above the bottom edge of a card, where only that card lies.
  std::string onTopCard(const std::string& name) {
    const auto& r = (*places_.named(name))["rect"];
    return std::to_string(r[0].GetDouble() + r[2].GetDouble() / 2) + " " + std::to_string(r[1].GetDouble() + 40);
  }

  DumpedTree places_;
};

TEST_F(TablePlayTest, ADragAndATapMoveCardsToFreeCells) {
  const std::string script = dealOne() + "layout " + file("dealt.txt").string() + "\n" +
                             // The six of hearts, on top of column 3, dragged into free cell 0.
                             "drag " + onTopCard("6H") + " " + at("freecell0") + " 0.3\nwait 0.5\n" +
                             // A tap on the two of hearts, on top of column 2: no column takes it.
                             "tap " + onTopCard("2H") + "\nwait 0.5\n" + "layout " + file("moved.txt").string() +
                             "\nshot " + file("shot.png").string() + "\ndump " + file("tree.json").string() +
                             "\nquit\n";
  ASSERT_EQ(runScript(script), 0) << errors();
  EXPECT_EQ(readWholeFile(file("dealt.txt")), kDealOne);
  EXPECT_EQ(readWholeFile(file("moved.txt")),
            "JD KD 2S 4C 3S 6D 6S\n"
            "2D KC KS 5C TD 8S 9C\n"
            "9H 9S 9D TS 4S 8D\n"
            "JC 5S QD QH TH QS\n"
            "5D AD JS 4H 8H 6C\n"
            "7H QC AS AC 2C 3D\n"
            "7C KH AH 4D JH 8C\n"
            "5H 3H 3C 7S 7D TC\n"
            "6H 2H -- --\n"
            "-- -- -- --\n");

  DumpedTree tree;
  ASSERT_TRUE(tree.parse(readWholeFile(file("tree.json"))));
  EXPECT_EQ(DumpedTree::text(tree.named("moves")), "Moves: 2");
  const auto* six = tree.named("6H");
  const auto* cell = places_.named("freecell0");
  ASSERT_TRUE(six && cell);
  EXPECT_NEAR((*six)["rect"][0].GetDouble(), (*cell)["rect"][0].GetDouble(), 2) << "the picture rests in free cell 0";
  EXPECT_NEAR((*six)["rect"][1].GetDouble(), (*cell)["rect"][1].GetDouble(), 2);

  cairo_surface_t* shot = cairo_image_surface_create_from_png(file("shot.png").c_str());
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(shot), 720);
  EXPECT_EQ(cairo_image_surface_get_height(shot), 1280);
  cairo_surface_destroy(shot);
}

TEST_F(TablePlayTest, WrongMoveBannerAndItsSwitchLastAcrossRuns) {
  // The six of hearts dropped onto the six of spades: refused, and the banner says why.
  const std::string wrongDrop = "drag " + onTopCard("6H") + " " + onTopCard("6S") + " 0.3\nwait 0.4\n";
  ASSERT_EQ(runScript(dealOne() + wrongDrop + "dump " + file("shown.json").string() + "\nquit\n"), 0) << errors();
  DumpedTree shown;
  ASSERT_TRUE(shown.parse(readWholeFile(file("shown.json"))));
  ASSERT_TRUE(shown.named("alert"));
  EXPECT_NE(readWholeFile(file("shown.json")).find("A card goes onto a card one rank higher"), std::string::npos);
  const auto* noMore = shown.named("noMore");
  ASSERT_TRUE(noMore);

  fs::remove_all(data());
  ASSERT_EQ(runScript(dealOne() + wrongDrop + "tap " + DumpedTree::centre(*noMore) + "\nwait 0.1\ndump " +
                      file("hidden.json").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(readWholeFile(file("hidden.json")).find("\"alert\""), std::string::npos);
  EXPECT_NE(readWholeFile(data() / "preferences.plist").find("<key>KSettingWrongMoveAlert</key>\n\t<integer>0</integer>"),
            std::string::npos);

  // The next run reads the switch from the stored preferences: no banner any more.
  ASSERT_EQ(runScript(dealOne() + wrongDrop + "layout " + file("l.txt").string() + "\ndump " +
                      file("later.json").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(readWholeFile(file("later.json")).find("\"alert\""), std::string::npos);
  EXPECT_EQ(readWholeFile(file("l.txt")), kDealOne) << "the refused card went back";
}

TEST_F(TablePlayTest, TouchesDuringTheDealAreNotTaken) {
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "deal 1\nwait 0.1\ndrag " + onTopCard("6H") + " " + at("freecell0") +
                      " 0.2\nwait 1\nlayout " + file("l.txt").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(readWholeFile(file("l.txt")), kDealOne);
}

TEST_F(TablePlayTest, TheScriptChoosesTheDeal) {
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "deal 2\nwait 1\nlayout " + file("two.txt").string() + "\nquit\n"), 0)
      << errors();
  const std::string two = readWholeFile(file("two.txt"));
  EXPECT_NE(two, kDealOne);
  EXPECT_EQ(two.substr(two.size() - 24), "-- -- -- --\n-- -- -- --\n");
}

TEST_F(TablePlayTest, TableCommandsAreRefusedWhenMalformedOrWithoutATable) {
  struct Case {
    std::string script;
    int status;
    const char* error;
  } cases[] = {
      {"deal 0\n", 2, "'deal' takes one deal number"},
      {"deal 1.5\n", 2, "'deal' takes one deal number"},
      {"deal 1e3\n", 2, "'deal' takes one deal number"},
      {"deal 2147483648\n", 2, "'deal' takes one deal number"},
      {"layout\n", 2, "'layout' takes one file name"},
      {waitPastSplash(0.5) + "layout /nonexistent/dir/l.txt\n", 1, "/nonexistent/dir/l.txt: cannot be written"},
      // The splash has no table yet.
      {"wait 0.5\ndeal 1\n", 1, "deal: the card table is not showing"},
      {"layout " + file("l.txt").string() + "\n", 1, "layout: the card table is not showing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runScript(c.script), c.status) << c.script;
    EXPECT_NE(errors().find(c.error), std::string::npos) << c.script << ": " << errors();
  }
}

}  // namespace
