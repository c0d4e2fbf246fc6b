// The settings page, the theme dialog and the rules page through the real game program,
// offscreen with scripted taps: what the player switches is stored, in force on the play page at
// once and after a restart.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/GameProgramTest.h"

namespace {

namespace fs = std::filesystem;
using vorlane::testing::readWholeFile;

// Runs the real game with a script of taps, drags, keys and dumps, then reads back the scene trees
// and the preferences file it wrote. tree() turns a dump into nested DumpNode values, and find()
// and first() search them with a predicate. What they answer points into the tree that was
// searched, so that tree has to outlive the pointers. A test reads the dumps only after its script
// has ended with status 0.
struct DumpNode {
  std::string kind, name, text;
  float x = 0, y = 0, width = 0, height = 0;
  bool visible = true;  // and every parent visible
  std::vector<DumpNode> children;
  float centreX() const { return x + width / 2; }
};

// The rectangle comes as x, y, width and height. A node is visible only if its own flag and its
// parent's result are both true, so one hidden node hides everything below it. Each node must have
// all six keys with the expected types, since RapidJSON asserts on a missing member or a wrong
// type.
DumpNode parse(const rapidjson::Value& v, bool parentVisible) {
  DumpNode n;
  n.kind = v["kind"].GetString();
  n.name = v["name"].GetString();
  n.text = v["text"].GetString();
  const auto& r = v["rect"].GetArray();
  n.x = r[0].GetFloat();
  n.y = r[1].GetFloat();
  n.width = r[2].GetFloat();
  n.height = r[3].GetFloat();
  n.visible = parentVisible && v["visible"].GetBool();
  for (const auto& child : v["children"].GetArray()) n.children.push_back(parse(child, n.visible));
  return n;
}

// Takes a node before its children and goes on below a match, so nested matches come out too, the
// outer one first.
void collect(const DumpNode& n, const std::function<bool(const DumpNode&)>& match, std::vector<const DumpNode*>& out) {
  if (match(n)) out.push_back(&n);
  for (const DumpNode& child : n.children) collect(child, match, out);
}

class ShellPagesProgramTest : public vorlane::testing::GameProgramTest {
 protected:
  // The scene tree the script dumped into `name`.
  DumpNode tree(const std::string& name) {
    rapidjson::Document doc;
    doc.Parse(readWholeFile(file(name)).c_str());
    EXPECT_FALSE(doc.HasParseError()) << name;
    // The order matters, as HasMember and the lookup of the tree need an object. A dump without a
    // tree fails the test and gives an empty node, in which the searches find nothing.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("tree") || !doc["tree"].IsObject()) {
      ADD_FAILURE() << name << " holds no running page";
      return {};
    }
    return parse(doc["tree"], true);
  }
  static std::vector<const DumpNode*> find(const DumpNode& root, const std::function<bool(const DumpNode&)>& match) {
    std::vector<const DumpNode*> out;
    collect(root, match, out);
    return out;
  }
  // Null when nothing matches. The pointer leads into root and not into the local vector, so it
  // stays good after the return for as long as the tree does.
  static const DumpNode* first(const DumpNode& root, const std::function<bool(const DumpNode&)>& match) {
    auto all = find(root, match);
    return all.empty() ? nullptr : all.front();
  }
  std::string preferences() const { return readWholeFile(data() / "preferences.plist"); }
  std::string dump(const std::string& name) const { return "dump " + file(name).string() + "\n"; }
  // The header's buttons and the main menu's items at 1440 x 2560, as a player reaches them.
  static constexpr const char* kThemeButton = "tap 1072 2440\nwait 0.5\n";
  // Both menu paths start on the play page. y counts up from the bottom, so 2440 is the middle of
  // the 240 high header: 2560 - 120. The waits let the menu and then the page appear before the
  // next command.
  static constexpr const char* kMenuSettings = "tap 1360 2440\nwait 0.5\ntap 948 2006\nwait 1\n";
  static constexpr const char* kMenuRules = "tap 1360 2440\nwait 0.5\ntap 1000 1487\nwait 1\n";
};

// The timer row is tapped at 2560 - 240 - 200 - 100 = 2020, below the header and the sound row and
// half way down its own 200. That holds only for a list at its top, so the second drag undoes the
// first before the tap.
TEST_F(ShellPagesProgramTest, TheTimerSwitchedOffIsStoredAndHidesThePlayPagesTimerNowAndAfterARestart) {
  // Rows from the top at 1440 x 2560: the header is 240 high, the sound row 200, then the timer.
  // The list is taller than a phone-shaped window: a drag brings the last row up.
  ASSERT_EQ(runScript(waitPastSplash(2) + kMenuSettings + dump("settings.json") +
                      "drag 700 400 700 1400 0.3\nwait 1\n" + dump("scrolled.json") +
                      "drag 700 1400 700 400 0.3\nwait 1\n"
                      "tap 700 2020\nwait 0.2\nkey back\nwait 1\n" +
                      dump("play.json") + "quit\n"),
            0)
      << errors();
  // The rows are copied out, because the tree they are found in ends with the lambda.
  const auto rowsIn = [&](const std::string& name) {
    std::vector<DumpNode> rows;
    const DumpNode root = tree(name);
    for (const DumpNode* row : find(root, [](const DumpNode& n) { return n.kind == "SettingCell"; }))
      rows.push_back(*row);
    return rows;
  };
  const std::vector<DumpNode> rows = rowsIn("settings.json");
  // The rows in view, top to bottom; the list reuses its rows, so those below wait for a scroll.
  ASSERT_GE(rows.size(), 10u);
  std::vector<DumpNode> sorted = rows;
  // A larger y is higher on the screen, so this gives the order from top to bottom whatever order
  // the dump has.
  std::sort(sorted.begin(), sorted.end(), [](const DumpNode& a, const DumpNode& b) { return a.y > b.y; });
  const std::vector<std::string> titles{"Sound effects", "Timer", "Free cells on the right", "Move counter",
                                        "Auto-move to foundations", "Tap to move", "Explain refused moves",
                                        "Show if the game can be won", "Finish a decided game by itself",
                                        "Check for updates", "Feedback", "About"};
  // Only rows that have a cell are in the dump, so there may be fewer than twelve; those present
  // are compared with the first titles.
  ASSERT_LE(sorted.size(), titles.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(sorted[i].text, titles[i]);
    EXPECT_TRUE(sorted[i].visible);
  }
  const std::vector<DumpNode> scrolled = rowsIn("scrolled.json");
  const auto about = std::find_if(scrolled.begin(), scrolled.end(), [](const DumpNode& n) { return n.text == "About"; });
  ASSERT_NE(about, scrolled.end());
  // y is the row's lower edge and 0 the bottom of the screen, with half a unit of slack for
  // rounding.
  EXPECT_GE(about->y, -0.5f) << "the last row comes fully into view";

  EXPECT_NE(preferences().find("<key>KSettingTimerEnable</key>\n\t<integer>0</integer>"), std::string::npos)
      << preferences();
  const DumpNode play = tree("play.json");
  const DumpNode* timer = first(play, [](const DumpNode& n) { return n.kind == "TimerLayer"; });
  ASSERT_TRUE(timer) << "back on the play page";
  EXPECT_FALSE(timer->visible);

  // Nothing is tapped in this second run, so the hidden timer can come only from what the first
  // run stored.
  ASSERT_EQ(runScript(waitPastSplash(1) + dump("restarted.json") + "quit\n"), 0) << errors();
  const DumpNode restarted = tree("restarted.json");
  const DumpNode* again = first(restarted, [](const DumpNode& n) { return n.kind == "TimerLayer"; });
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->visible) << "still off after a restart";
}

// The taps add the panel's corner to each preview's place: 80 + 630 = 710 and 890 + 133 = 1023 for
// the table, 80 + 684 = 764 and 890 + 637 = 1527 for the cards. The later tap at y 200 is below
// the panel and closes the dialog.
TEST_F(ShellPagesProgramTest, TheThirdTableAndTheOtherFaceCardsShowOnThePlayPageAtOnce) {
  // The panel is centred 150 above the screen's middle; previews are laid out from its corner
  // (80, 890): the third table at (630, 133) in it, the second card style at (684, 637).
  ASSERT_EQ(runScript(waitPastSplash(2) + "layout " + file("before.txt").string() + "\n" + dump("before.json") +
                      kThemeButton + "tap 710 1023\nwait 0.2\ntap 764 1527\nwait 0.2\n" +
                      dump("dialog.json") + "tap 720 200\nwait 0.5\nlayout " + file("after.txt").string() + "\n" +
                      dump("after.json") + "quit\n"),
            0)
      << errors();
  // Choices are stored counting from 0: the third table is 2, with the picture back3.png, and the
  // second card style is 1.
  EXPECT_NE(preferences().find("<key>KThemeBackgroundType</key>\n\t<integer>2</integer>"), std::string::npos);
  EXPECT_NE(preferences().find("<key>KThemeCardType</key>\n\t<integer>1</integer>"), std::string::npos);
  EXPECT_TRUE(first(tree("dialog.json"), [](const DumpNode& n) { return n.kind == "ThemeSelectLayer"; }))
      << "the dialog stays open after a choice";

  const DumpNode after = tree("after.json");
  EXPECT_FALSE(first(after, [](const DumpNode& n) { return n.kind == "ThemeSelectLayer"; })) << "the margin closed it";
  const DumpNode* background = first(after, [](const DumpNode& n) { return n.name == "background"; });
  ASSERT_TRUE(background);
  EXPECT_NE(background->text.find("back3.png"), std::string::npos) << background->text;
  EXPECT_EQ(readWholeFile(file("after.txt")), readWholeFile(file("before.txt"))) << "the same game, no new deal";

  // Every card's face, before and after.
  const auto faces = [&](const DumpNode& root) {
    // Maps each card's text, which begins with its rank, to its face picture. Parts with "select"
    // in their text are passed over so that they do not replace the face; if several others fit,
    // the last one wins.
    std::map<std::string, std::string> result;
    for (const DumpNode* card : find(root, [](const DumpNode& n) { return n.kind == "Card"; })) {
      for (const DumpNode& part : card->children)
        if (part.text.find("card/") != std::string::npos && part.text.find("select") == std::string::npos)
          result[card->text] = part.text;
    }
    return result;
  };
  const auto before = faces(tree("before.json"));
  const auto now = faces(after);
  // Cards with the same text would share one entry, so 52 entries mean that every card was found
  // with a face and a code of its own.
  ASSERT_EQ(before.size(), 52u);
  ASSERT_EQ(now.size(), 52u);
  int changed = 0;
  for (const auto& [code, picture] : before) {
    const bool court = code[0] == 'J' || code[0] == 'Q' || code[0] == 'K';
    EXPECT_EQ(now.at(code) != picture, court) << code << ": " << picture << " -> " << now.at(code);
    // Adds 1 for each card whose picture differs. Three court ranks in four suits make the 12
    // expected below.
    changed += now.at(code) != picture;
  }
  EXPECT_EQ(changed, 12) << "every jack, queen and king, and nothing else";
}

TEST_F(ShellPagesProgramTest, TheRulesPagesSmallTableFollowsTheFreeCellSide) {
  // The third row (free cells on the right) is centred at 2560 - 240 - 400 - 100.
  const std::string captions = kMenuRules;
  // Each back key returns to the play page, where the next menu path has to begin. The one tap on
  // the switch lies between the two dumps, so it alone accounts for the difference.
  ASSERT_EQ(runScript(waitPastSplash(2) + captions + dump("right.json") + "key back\nwait 1\n" + kMenuSettings +
                      "tap 700 1820\nwait 0.2\nkey back\nwait 1\n" + captions + dump("left.json") + "quit\n"),
            0)
      << errors();
  // A missing caption fails the test and answers 0, which is none of the expected centres, so the
  // null label is never read.
  const auto caption = [&](const std::string& dumpName, const char* key) {
    const DumpNode root = tree(dumpName);
    const DumpNode* label = first(root, [key](const DumpNode& n) { return n.name == key; });
    EXPECT_TRUE(label) << key;
    return label ? label->centreX() : 0.0f;
  };
  // The captions sit in the middle of each half of the 1440 wide screen: 1440 / 4 = 360 and 1440 x
  // 3 / 4 = 1080. Switching the setting off swaps them.
  EXPECT_NEAR(caption("right.json", "HELP_FREECELL_TEXT"), 1080, 2);
  EXPECT_NEAR(caption("right.json", "HELP_STACK_TEXT"), 360, 2);
  EXPECT_NE(preferences().find("<key>KSettingFreeCellIsRight</key>\n\t<integer>0</integer>"), std::string::npos);
  EXPECT_NEAR(caption("left.json", "HELP_FREECELL_TEXT"), 360, 2);
  EXPECT_NEAR(caption("left.json", "HELP_STACK_TEXT"), 1080, 2);
}

}  // namespace
