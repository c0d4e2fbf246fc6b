// The real game program shows the card table: it deals deal 1, takes a scripted drag and tap,
// and writes the live layout, a screenshot and the scene tree.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"

#include <cairo.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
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
  // Runs the game at 720 x 1280 pixels: the page is 1440 x 2560 design pixels and the board
  // fills its width, so column c's card in slot p has its corner at
  // (15 + 177 c, 1880.4 - 90.4 p) and free cell k (cells on the right) at (736.5 + 172.5 k, 2160.2).
  int runScript(const std::string& script, const std::string& env = "") {
    // The bare table page, whose geometry the coordinates below are worked out for.
    return GameProgramTest::runScript(script, "720x1280", "VORLANE_PAGE=table " + env);
  }
};

const rapidjson::Value* findNamed(const rapidjson::Value& node, const std::string& name) {
  if (node.HasMember("name") && name == node["name"].GetString()) return &node;
  if (!node.HasMember("children")) return nullptr;
  for (const auto& child : node["children"].GetArray())
    if (const auto* found = findNamed(child, name)) return found;
  return nullptr;
}

TEST_F(TablePlayTest, DealsDealOneThenADragAndATapMoveCardsToFreeCells) {
  const std::string script = "wait 1\n"
                             "layout " + file("dealt.txt").string() + "\n"
                             // The six of hearts, on top of column 3, dragged into free cell 0.
                             "drag 631 1450 822 2280 0.3\n"
                             "wait 0.5\n"
                             // A tap on the two of hearts, on top of column 2: no column takes it.
                             "tap 454 1450\n"
                             "wait 0.5\n"
                             "layout " + file("moved.txt").string() + "\n"
                             "shot " + file("shot.png").string() + "\n"
                             "dump " + file("tree.json").string() + "\n"
                             "quit\n";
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

  rapidjson::Document doc;
  const std::string json = readWholeFile(file("tree.json"));
  doc.Parse(json.c_str());
  ASSERT_FALSE(doc.HasParseError());
  const auto* moves = findNamed(doc["tree"], "moves");
  ASSERT_TRUE(moves);
  EXPECT_STREQ((*moves)["text"].GetString(), "Moves: 2");
  const auto* sixOfHearts = findNamed(doc["tree"], "6H");
  ASSERT_TRUE(sixOfHearts);
  EXPECT_NEAR((*sixOfHearts)["rect"][0].GetDouble(), 736.5, 0.5) << "the picture rests in free cell 0";
  EXPECT_NEAR((*sixOfHearts)["rect"][1].GetDouble(), 2160.2, 0.5);

  cairo_surface_t* shot = cairo_image_surface_create_from_png(file("shot.png").c_str());
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(shot), 720);
  EXPECT_EQ(cairo_image_surface_get_height(shot), 1280);
  cairo_surface_destroy(shot);
}

TEST_F(TablePlayTest, WrongMoveBannerAndItsHideButtonLastAcrossRuns) {
  // The six of hearts dropped onto the six of spades: refused, and the banner says why.
  const std::string wrongDrop = "drag 631 1450 100 1450 0.3\nwait 0.4\n";
  ASSERT_EQ(runScript("wait 1\n" + wrongDrop + "dump " + file("shown.json").string() +
                      "\n"
                      // "Hide tips": 40 + 400 + 60 + 200 from the right, 80 above the panel's foot.
                      "tap 740 480\nwait 0.1\ndump " + file("hidden.json").string() + "\n"),
            0)
      << errors();
  const std::string shown = readWholeFile(file("shown.json"));
  EXPECT_NE(shown.find("\"alert\""), std::string::npos);
  EXPECT_NE(shown.find("A card goes onto a card one rank higher"), std::string::npos) << "the localised text";
  EXPECT_EQ(readWholeFile(file("hidden.json")).find("\"alert\""), std::string::npos);
  EXPECT_NE(readWholeFile(file("data/preferences.plist")).find("<key>KSettingWrongMoveAlert</key>\n\t<integer>0</integer>"),
            std::string::npos);

  // The next run reads the switch from the stored preferences: no banner any more.
  ASSERT_EQ(runScript("wait 1\n" + wrongDrop + "layout " + file("l.txt").string() + "\ndump " +
                      file("later.json").string() + "\n"),
            0)
      << errors();
  EXPECT_EQ(readWholeFile(file("later.json")).find("\"alert\""), std::string::npos);
  EXPECT_EQ(readWholeFile(file("l.txt")), kDealOne) << "the refused card went back";
}

TEST_F(TablePlayTest, TouchesDuringTheDealAreNotTaken) {
  // The deal lands 0.625 s after the start; a drag before then moves nothing.
  ASSERT_EQ(runScript("wait 0.1\ndrag 631 1450 822 2280 0.2\nwait 1\nlayout " + file("l.txt").string() + "\n"), 0)
      << errors();
  EXPECT_EQ(readWholeFile(file("l.txt")), kDealOne);
}

TEST_F(TablePlayTest, ScriptAndEnvironmentChooseTheDeal) {
  ASSERT_EQ(runScript("deal 2\nwait 1\nlayout " + file("two.txt").string() + "\n"), 0) << errors();
  ASSERT_EQ(runScript("wait 1\nlayout " + file("env.txt").string() + "\n", "VORLANE_DEAL=2"), 0) << errors();
  const std::string two = readWholeFile(file("two.txt"));
  EXPECT_NE(two, kDealOne);
  EXPECT_EQ(two.substr(two.size() - 24), "-- -- -- --\n-- -- -- --\n");
  EXPECT_EQ(readWholeFile(file("env.txt")), two);

  // An unreadable deal number falls back to deal 1 and says so.
  ASSERT_EQ(runScript("wait 1\nlayout " + file("bad.txt").string() + "\n", "VORLANE_DEAL=two"), 0);
  EXPECT_EQ(readWholeFile(file("bad.txt")), kDealOne);
  EXPECT_NE(errors().find("VORLANE_DEAL: 'two'"), std::string::npos) << errors();
}

TEST_F(TablePlayTest, MalformedTableCommandsAreRefusedBeforeRunning) {
  struct Case {
    const char* line;
    int status;
    const char* error;
  } cases[] = {
      {"deal 0", 2, "'deal' takes one deal number"},
      {"deal 1.5", 2, "'deal' takes one deal number"},
      {"deal 1e3", 2, "'deal' takes one deal number"},
      {"deal 2147483648", 2, "'deal' takes one deal number"},
      {"layout", 2, "'layout' takes one file name"},
      {"layout /nonexistent/dir/l.txt", 1, "/nonexistent/dir/l.txt: cannot be written"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runScript(std::string(c.line) + "\n"), c.status) << c.line;
    EXPECT_NE(errors().find(c.error), std::string::npos) << c.line << ": " << errors();
  }
}

}  // namespace
