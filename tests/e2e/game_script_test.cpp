// Runs build/vorlane --offscreen with scripts and checks what it leaves behind: its exit
// status, its error line, the screenshot and the tree dump. The script mechanics are checked
// on the touch test page (VORLANE_PAGE=placeholder), whose tile and tap counter show plainly
// where touches went.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"

#include <cairo.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::readWholeFile;

struct ProgramRun {
  int status = -1;
  std::string err, out;
};

class GameScriptTest : public vorlane::testing::GameProgramTest {
 protected:
  // The touch test page, at 540 x 960 pixels.
  ProgramRun run(const std::string& args) {
    const int status = runGame(args, kPage);
    return {status, errors(), output()};
  }
  ProgramRun runScript(const std::string& script) {
    const int status = GameProgramTest::runScript(script, "540x960", kPage);
    return {status, errors(), output()};
  }

  static constexpr const char* kPage = "VORLANE_PAGE=placeholder";
};

// The colour of a screenshot pixel (origin top-left).
struct Pixel {
  int r, g, b;
};
Pixel pixelOf(cairo_surface_t* s, int x, int y) {
  auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  std::uint32_t v = reinterpret_cast<std::uint32_t*>(row)[x];
  return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)};
}

const rapidjson::Value* childNamed(const rapidjson::Value& node, const char* name) {
  for (const auto& child : node["children"].GetArray())
    if (std::string(child["name"].GetString()) == name) return &child;
  return nullptr;
}

TEST_F(GameScriptTest, TapsAndDragsReachThePageAndShotAndDumpShowTheResult) {
  // The tile starts with its corner at (600, 768) on a 1440 x 2560 page; drag it by (-400, -500).
  ProgramRun r = runScript("wait 0.5\n"
                    "tap 200 2400\n"
                    "tap 1300 2400\n"
                    "drag 700 900 300 400 0.25\n"
                    "wait 0.1\n"
                    "shot " + file("shot.png").string() + "\n"
                    "dump " + file("tree.json").string() + "\n"
                    "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;

  cairo_surface_t* shot = cairo_image_surface_create_from_png(file("shot.png").c_str());
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(shot), 540);
  EXPECT_EQ(cairo_image_surface_get_height(shot), 960);
  // 540 / 1440 = 0.375 pixels per design pixel; the tile now spans x 200..440, y 268..588.
  Pixel tile = pixelOf(shot, static_cast<int>(320 * 0.375), static_cast<int>((2560 - 400) * 0.375));
  EXPECT_EQ(tile.r, 56);
  EXPECT_EQ(tile.g, 164);
  EXPECT_EQ(tile.b, 129);
  Pixel background = pixelOf(shot, static_cast<int>(720 * 0.375), static_cast<int>((2560 - 900) * 0.375));
  EXPECT_EQ(background.r, 237) << "the tile left its old place";
  cairo_surface_destroy(shot);

  rapidjson::Document doc;
  std::string json = readWholeFile(file("tree.json"));
  doc.Parse(json.c_str());
  ASSERT_FALSE(doc.HasParseError()) << json;
  EXPECT_EQ(doc["frame"].GetInt(), 51) << "0.5 + 0.25 + 0.1 s at 60 frames a second";
  const auto& tree = doc["tree"];
  EXPECT_STREQ(tree["kind"].GetString(), "Scene");
  const auto* taps = childNamed(tree, "taps");
  ASSERT_TRUE(taps);
  EXPECT_STREQ((*taps)["text"].GetString(), "Taps: 2");
  EXPECT_STREQ((*taps)["kind"].GetString(), "Label");
  const auto* moved = childNamed(tree, "tile");
  ASSERT_TRUE(moved);
  EXPECT_NEAR((*moved)["rect"][0].GetDouble(), 200, 0.01);
  EXPECT_NEAR((*moved)["rect"][1].GetDouble(), 268, 0.01);
  EXPECT_TRUE((*moved)["visible"].GetBool());
  EXPECT_TRUE(fs::is_directory(file("data"))) << "the data directory is made at start";
}

TEST_F(GameScriptTest, ScriptReplaysExactly) {
  std::string script = "wait 0.2\ndrag 700 900 100 100 0.3\ndump " + file("a.json").string() + "\n";
  ASSERT_EQ(runScript(script).status, 0);
  std::string first = readWholeFile(file("a.json"));
  ASSERT_EQ(runScript(script).status, 0);
  EXPECT_EQ(readWholeFile(file("a.json")), first);
}

TEST_F(GameScriptTest, MalformedScriptStopsBeforeRunningAndNamesTheLine) {
  ProgramRun r = runScript("wait 0.1\nshot " + file("never.png").string() + "\ntap 10\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("script.txt:3: 'tap' takes 2 numbers"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(file("never.png"))) << "nothing of the script ran";
}

TEST_F(GameScriptTest, FailingCommandEndsWithStatusOneNamingTheLine) {
  ProgramRun r = runScript("wait 0\nshot /nonexistent/dir/x.png\nquit\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("script.txt:2: /nonexistent/dir/x.png"), std::string::npos) << r.err;
}

TEST_F(GameScriptTest, BackKeyOnTheOnlyPageEndsTheProgram) {
  ProgramRun r = runScript("wait 0.1\nkey back\nwait 10\nshot " + file("late.png").string() + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(file("late.png")));
}

TEST_F(GameScriptTest, BackgroundAndForegroundAreScriptCommands) {
  ProgramRun r = runScript("background\nwait 0.1\nforeground\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  ProgramRun bad = runScript("background now\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("script.txt:1: 'background' takes no arguments"), std::string::npos) << bad.err;
}

TEST_F(GameScriptTest, CommandLineHelpAndErrors) {
  ProgramRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--offscreen"), std::string::npos);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);

  struct Case {
    const char* args;
    const char* error;
  } cases[] = {
      {"--offscreen --size 12", "--size wants"},
      {"--offscreen --bogus", "unknown option '--bogus'"},
      {"--offscreen --script /nonexistent/script.txt", "/nonexistent/script.txt"},
  };
  for (const auto& c : cases) {
    ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << ": " << r.err;
  }
}

}  // namespace
