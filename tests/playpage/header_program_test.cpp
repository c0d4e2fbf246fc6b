// The real game program, driven by scripted taps found in its tree dumps: the header's menu
// saves a game that the saved-games list shows as "1.", reopens on its own page with its move
// history and deletes in delete mode; the stage ladder opens from the header and from the
// new-game sheet, plays its current stage, and a won stage moves the current flag on.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/GameProgramTest.h"

namespace {

namespace fs = std::filesystem;
using vorlane::testing::readWholeFile;

// The first node of the dumped tree whose name matches; none when there is none.
const rapidjson::Value* findNamed(const rapidjson::Value& node, const std::regex& name) {
  if (node.HasMember("name") && node["name"].IsString() && std::regex_match(node["name"].GetString(), name) &&
      (!node.HasMember("visible") || node["visible"].GetBool()))
    return &node;
  if (!node.HasMember("children") || !node["children"].IsArray()) return nullptr;
  for (const auto& child : node["children"].GetArray()) {
    if (const rapidjson::Value* found = findNamed(child, name)) return found;
  }
  return nullptr;
}

class HeaderProgramTest : public vorlane::testing::GameProgramTest {
 protected:
  // Runs the script and parses the dump it wrote to `dumpName`.
  void run(const std::string& script, const std::string& dumpName) {
    ASSERT_EQ(runScript(waitPastSplash(0) + script + "dump " + file(dumpName).string() + "\nquit\n"), 0) << errors();
    const std::string text = readWholeFile(file(dumpName));
    tree_.Parse(text.c_str());
    ASSERT_FALSE(tree_.HasParseError()) << dumpName;
    ASSERT_TRUE(tree_.IsObject() && tree_.HasMember("tree")) << dumpName;
  }
  const rapidjson::Value* node(const std::string& pattern) const { return findNamed(tree_["tree"], std::regex(pattern)); }
  bool has(const std::string& pattern) const { return node(pattern) != nullptr; }
  std::string text(const std::string& pattern) const {
    const rapidjson::Value* n = node(pattern);
    return n && (*n)["text"].IsString() ? (*n)["text"].GetString() : "<none>";
  }
  std::string nameOf(const std::string& pattern) const {
    const rapidjson::Value* n = node(pattern);
    return n ? (*n)["name"].GetString() : "<none>";
  }
  // "tap X Y" on the centre of the named node of the last dump.
  std::string tap(const std::string& pattern) const {
    const rapidjson::Value* n = node(pattern);
    if (!n) {
      ADD_FAILURE() << "nothing named " << pattern;
      return "";
    }
    const auto& rect = (*n)["rect"];
    return "tap " + std::to_string(rect[0].GetDouble() + rect[2].GetDouble() / 2) + " " +
           std::to_string(rect[1].GetDouble() + rect[3].GetDouble() / 2) + "\nwait 1\n";
  }
  std::vector<fs::path> savedGames() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data() / "RootDirectory" / "FcSaved", ec))
      if (entry.path().extension() == ".fc") found.push_back(entry.path());
    return found;
  }

  rapidjson::Document tree_;
};

TEST_F(HeaderProgramTest, AGameSavedFromTheMenuIsListedReopenedAndDeleted) {
  run("wait 1\ndeal 1\nwait 2\n", "dealt.json");
  // One move (the top card of the first column), so the saved game has a history.
  const std::string move = tap("6S");
  const std::string openMenu = tap("menu");
  run("wait 1\n" + move + "layout " + file("moved.txt").string() + "\n" + openMenu, "menu.json");
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(has("menu\\.row\\." + std::to_string(i))) << i;
  EXPECT_FALSE(has("menu\\.row\\.6"));
  EXPECT_EQ(text("menu\\.row\\.5"), "Statistics");
  EXPECT_EQ(text("menu\\.row\\.2"), "Save game");
  EXPECT_EQ(text("menu\\.row\\.3"), "Saved games");
  const std::string chooseSave = tap("menu\\.row\\.2"), chooseLoad = tap("menu\\.row\\.3");

  run("wait 1\n" + openMenu + chooseSave, "save.json");
  ASSERT_TRUE(has("savename"));
  const std::string save = tap("save");
  run("wait 1\n" + openMenu + chooseSave + save, "saved.json");
  ASSERT_EQ(savedGames().size(), 1u);

  run("wait 1\n" + openMenu + chooseLoad + "settle\nwait 1\n", "list.json");
  ASSERT_TRUE(has("savedrow\\.0"));
  EXPECT_FALSE(has("savedrow\\.1"));
  EXPECT_FALSE(has("emptygames"));
  const std::string openRow = tap("savedrow\\.0");

  run("wait 1\n" + openMenu + chooseLoad + "settle\nwait 1\n" + openRow + "wait 1\nlayout " + file("opened.txt").string() +
          "\n",
      "opened.json");
  EXPECT_TRUE(has("close")) << "the saved game plays on a page of its own";
  EXPECT_EQ(readWholeFile(file("opened.txt")), readWholeFile(file("moved.txt")));
  const std::string undo = tap("undo");
  run("wait 1\n" + openMenu + chooseLoad + "settle\nwait 1\n" + openRow + "wait 1\n" + undo + "wait 1\nlayout " +
          file("undone.txt").string() + "\n",
      "undone.json");
  EXPECT_NE(readWholeFile(file("undone.txt")), readWholeFile(file("moved.txt"))) << "undo took the move back";

  run("wait 1\n" + openMenu + chooseLoad + "settle\nwait 1\n", "list2.json");
  const std::string deleteButton = tap("deletegames");
  run("wait 1\n" + openMenu + chooseLoad + "settle\nwait 1\n" + deleteButton + openRow + deleteButton, "deleted.json");
  EXPECT_TRUE(savedGames().empty());
  EXPECT_TRUE(has("emptygames"));
}

// Stage 1's deal, as the first start installed the stage catalogue.
std::string firstStageDeal(const fs::path& data) {
  const std::string list = readWholeFile(data / "RootDirectory" / "puzzle" / "guanka0.dat");
  std::smatch match;
  if (!std::regex_search(list, match, std::regex("<string>([0-9]+),"))) return "";
  return match[1].str();
}

// A stage snapshot one move from the win: the king of spades is all that is left.
void writeNearlyWonStage(const fs::path& file, const std::string& deal) {
  std::ostringstream rows;
  for (int column = 0; column < 8; ++column) rows << "<string>" << (column == 0 ? "KS" : "") << "</string>";
  rows << "<string>\n \n \n \n</string><string>KH KC KD QS</string>";
  std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                      << "<key>number</key><string>" << deal << "</string>"
                      << "<key>layout</key><array>" << rows.str() << "</array>"
                      << "<key>orglayout</key><array>" << rows.str() << "</array>"
                      << "<key>history</key><array/><key>timer</key><string>5</string></dict></plist>\n";
}

TEST_F(HeaderProgramTest, TheLadderOpensBothWaysAndAWonStageMovesTheFlagOn) {
  run("wait 1\n", "start.json");
  const std::string openLadder = tap("stages"), openSheet = tap("newgame");
  run("wait 1\n" + openLadder, "ladder.json");
  ASSERT_TRUE(has("stagelist"));
  EXPECT_TRUE(has("flag\\.1\\.current"));
  EXPECT_TRUE(has("flag\\.2\\.locked"));

  run("wait 1\n" + openSheet, "sheet.json");
  ASSERT_TRUE(has("menu\\.row\\.[0-9]+"));
  std::string ladderRow;
  for (int i = 0; i < 12 && ladderRow.empty(); ++i)
    if (text("menu\\.row\\." + std::to_string(i)) == "Stage ladder") ladderRow = "menu\\.row\\." + std::to_string(i);
  ASSERT_FALSE(ladderRow.empty());
  const std::string chooseLadder = tap(ladderRow);
  run("wait 1\n" + openSheet + chooseLadder, "ladder2.json");
  EXPECT_TRUE(has("stagelist")) << "the new-game sheet's item";

  // Stage 1 opens on its own page; its game here is one move from the win.
  const std::string deal = firstStageDeal(data());
  ASSERT_FALSE(deal.empty());
  writeNearlyWonStage(data() / "RootDirectory" / "guankaunfinished.plist", deal);
  run("wait 1\n" + openLadder, "ladder3.json");
  const std::string openStage = tap("stage\\.1");
  run("wait 1\n" + openLadder + openStage, "stage.json");
  ASSERT_TRUE(has("KS")) << "the stage continued from its snapshot";
  EXPECT_EQ(text("level"), "1/15000");
  const std::string playKing = tap("KS");
  // Leaving the stage without a move took its snapshot away.
  writeNearlyWonStage(data() / "RootDirectory" / "guankaunfinished.plist", deal);
  // The result dialog follows the cards' celebration.
  run("wait 1\n" + openLadder + openStage + playKing + "wait 10\n", "won.json");
  EXPECT_TRUE(has("result")) << "the result dialog";

  run("wait 1\n" + openLadder, "after.json");
  EXPECT_TRUE(has("flag\\.1\\.won"));
  EXPECT_TRUE(has("flag\\.2\\.current"));
  EXPECT_TRUE(has("flag\\.3\\.locked"));
}

}  // namespace
