// Runs build/vorlane --offscreen with scripts and checks what it leaves behind: its exit
// status, its error line, the screenshot and the tree dump. The mechanics are checked on the
// play page with numbered deal 1, whose table a drag changes visibly.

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

// What one run left behind, copied so that a later run in the same test cannot change it. The
// status stays -1 until a run fills it in.
struct ProgramRun {
  int status = -1;
  std::string err, out;
};

// Wraps the base class so that each run returns its status and both output streams together.
class GameScriptTest : public vorlane::testing::GameProgramTest {
 protected:
  ProgramRun run(const std::string& args) {
    const int status = runGame(args);
    return {status, errors(), output()};
  }
  // At 540 x 960 pixels.
  ProgramRun runScript(const std::string& script) {
    // The one-argument runScript hides the base version, so the base must be named here.
    const int status = GameProgramTest::runScript(script, "540x960");
    return {status, errors(), output()};
  }
};

TEST_F(GameScriptTest, ShotAndDumpShowThePageAtTheScriptsTime) {
  ProgramRun r = runScript(waitPastSplash(0.5) + "deal 1\nwait 1\nshot " + file("shot.png").string() + "\ndump " +
                           file("tree.json").string() + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;

  cairo_surface_t* shot = cairo_image_surface_create_from_png(file("shot.png").c_str());
  // Cairo reports a missing or bad file through the surface's status and not by a null pointer, so
  // this has to pass before the sizes mean anything.
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(shot), 540);
  EXPECT_EQ(cairo_image_surface_get_height(shot), 960);
  cairo_surface_destroy(shot);

  DumpedTree tree;
  ASSERT_TRUE(tree.parse(readWholeFile(file("tree.json"))));
  // At least 3.5 s at 60 frames a second: the deal waits for the packs on a first start.
  EXPECT_GE(tree.frame(), 210);
  EXPECT_EQ(DumpedTree::text(tree.named("level")), "Game #1");
  const auto* card = tree.named("JD");
  // The lookup gives a pointer, so it is checked before the lines below dereference it.
  ASSERT_TRUE(card);
  EXPECT_STREQ((*card)["kind"].GetString(), "Card");
  EXPECT_TRUE((*card)["visible"].GetBool());
  EXPECT_TRUE(fs::is_directory(file("data"))) << "the data directory is made at start";
}

TEST_F(GameScriptTest, ScriptReplaysExactly) {
  // There is no quit at the end: running out of commands also ends the program with status 0.
  std::string script = waitPastSplash(0.5) + "deal 1\nwait 1\ndrag 630 1150 100 2000 0.3\nwait 0.5\ndump " +
                       file("a.json").string() + "\n";
  // The first start unpacks the packs on a worker, in its own time; later starts are alike.
  ASSERT_EQ(runScript(script).status, 0);
  ASSERT_EQ(runScript(script).status, 0);
  // Kept in memory before the third run, which writes its dump over the same file. The second and
  // third runs are the ones compared.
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

// This script is well formed and fails only when the shot is written, hence status 1 and not 2.
TEST_F(GameScriptTest, FailingCommandEndsWithStatusOneNamingTheLine) {
  ProgramRun r = runScript("wait 0\nshot /nonexistent/dir/x.png\nquit\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("script.txt:2: /nonexistent/dir/x.png"), std::string::npos) << r.err;
}

TEST_F(GameScriptTest, BackgroundAndForegroundAreScriptCommands) {
  ProgramRun r = runScript("background\nwait 0.1\nforeground\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Each line breaks its command's argument rule. "resize 10 10" has two numbers and is still
  // refused, so that message covers unsuitable values as well as a wrong count.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"background now", "script.txt:1: 'background' takes no arguments"},
      {"hover 10", "script.txt:1: 'hover' takes 2 numbers"},
      {"wheel 1 2", "script.txt:1: 'wheel' takes 3 numbers"},
      {"resize 10 10", "script.txt:1: 'resize' takes a width and a height"},
  };
  for (const auto& c : cases) {
    ProgramRun bad = runScript(std::string(c.line) + "\n");
    EXPECT_EQ(bad.status, 2) << c.line;
    EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
  }
}

TEST_F(GameScriptTest, CommandLineHelpAndErrors) {
  // Help goes to standard output with status 0, while the faults below go to the error stream with
  // status 2.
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
