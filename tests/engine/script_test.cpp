/*
 * Checks scripts from text to effect: loading reports the first bad line, and a runner then
 * carries the commands out between frames against a real engine. The helper run() alternates ticks
 * and fixed frames, so timed commands land on exact frame numbers and no test waits on real time.
 * Errors come in two stages, at loading for malformed lines and at running for commands that
 * cannot do their work. The last test covers the program's launch options, which are parsed
 * separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "EngineTestSupport.h"
#include "engine/core/Label.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Script.h"
#include "support/ScratchDir.h"

namespace vorlane::engine {
namespace {

// Returns the loader's message for the text; "s.txt" is merely the name put before the line
// number. A fresh runner keeps the cases independent.
std::string loadError(const std::string& text) {
  ScriptRunner runner(ScriptCommands::standard());
  return runner.loadText(text, "s.txt");
}

TEST(Script, MalformedLinesAreRefusedNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;  // empty: accepted
  } cases[] = {
      {"wait 1\n# note\n\ntap 10 20\nquit\n", ""},
      {"  drag 1 2 3 4\r\ndrag 1 2 3 4 0.5\nkey back\ntype hello world\nshot a.png\ndump b.json\n", ""},
      {"wait 1\ntapp 1 2\n", "s.txt:2: unknown command 'tapp'"},
      {"tap 1\n", "s.txt:1: 'tap' takes 2 numbers"},
      {"tap 1 2 3\n", "s.txt:1: 'tap' takes 2 numbers"},
      {"\n\ntap 1 x\n", "s.txt:3: 'x' is not a number"},
      {"wait -1\n", "s.txt:1: 'wait' needs a time of at least 0"},
      {"wait nan\n", "s.txt:1: 'nan' is not a number"},
      {"wait 1e999\n", "s.txt:1: '1e999' is not a number"},
      {"drag 1 2 3\n", "s.txt:1: 'drag' takes 4 to 5 numbers"},
      {"key home\n", "s.txt:1: 'key' takes one of: back, enter"},
      {"type\n", "s.txt:1: 'type' needs the text to type"},
      {"shot\n", "s.txt:1: 'shot' takes one file name"},
      {"quit now\n", "s.txt:1: 'quit' takes no arguments"},
  };
  for (const auto& c : cases) EXPECT_EQ(loadError(c.text), c.error) << c.text;
}

TEST(Script, MissingFileIsAnErrorNotACrash) {
  ScriptRunner runner(ScriptCommands::standard());
  // The path has to appear in the message, so that the user can see which file was meant.
  std::string error = runner.load("/nonexistent/script.txt");
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

// Runs a script the way the program does: a tick before every frame.
ScriptRunner::State run(Engine& engine, ScriptRunner& runner, ScriptContext& ctx, int maxFrames = 10000) {
  // The limit on frames ends the loop for a script that does not finish.
  for (int i = 0; i < maxFrames && !engine.quitRequested(); ++i) {
    // Quit is checked again after the tick because a command may have just asked for it; no frame
    // is then stepped, and the frame count stays at the moment of quitting.
    if (runner.tick(ctx) != ScriptRunner::State::Running || engine.quitRequested()) break;
    engine.step(engine.frameInterval());
  }
  return runner.state();
}

TEST(Script, TimedCommandsRunOnTheVirtualClock) {
  testing::EngineFixture f;
  std::vector<std::string> events;
  auto area = Node::create();
  area->setContentSize({1440, 2560});
  auto l = TouchListener::create();
  // Records an event as name@frame:x, with x rounded, so the expected list fixes both the time and
  // the place.
  auto stamp = [&](const char* what, const Touch& t) {
    events.push_back(std::string(what) + "@" + std::to_string(f.engine.frameCount()) + ":" +
                     std::to_string(std::lround(t.location.x)));
  };
  l->onBegan = [&](const Touch& t) { stamp("began", t); return true; };
  l->onMoved = [&](const Touch& t) { stamp("moved", t); };
  l->onEnded = [&](const Touch& t) { stamp("ended", t); };
  area->addTouchListener(l);
  f.page->addChild(area);

  ScriptRunner runner(ScriptCommands::standard());
  // At 60 frames a second the wait takes 30 frames, and the tap begins and ends on frame 30. The
  // drag starts on that same frame and takes 3 more, moving 60 / 3 = 20 units in each. The last
  // wait adds 6, so quit comes at frame 39 and the tap after it is not carried out.
  ASSERT_EQ(runner.loadText("wait 0.5\ntap 10 10\ndrag 0 0 60 0 0.05\nwait 0.1\nquit\ntap 1 1\n", "t"), "");
  ScriptContext ctx{f.engine, nullptr};
  run(f.engine, runner, ctx);
  EXPECT_TRUE(f.engine.quitRequested());
  EXPECT_EQ(events, (std::vector<std::string>{"began@30:10", "ended@30:10", "began@30:0", "moved@31:20",
                                              "moved@32:40", "moved@33:60", "ended@33:60"}));
  EXPECT_EQ(f.engine.frameCount(), 39u) << "0.5 s + 0.05 s + 0.1 s of frames";
}

TEST(Script, ShotWithoutAScreenAndAnUnwritableDumpFailNamingTheLine) {
  testing::EngineFixture f;
  ScriptContext ctx{f.engine, nullptr};
  ScriptRunner runner(ScriptCommands::standard());
  // Loading succeeds because the line is well formed; the lack of a screen, the null in the
  // context, shows when the command runs.
  ASSERT_EQ(runner.loadText("wait 0\nshot x.png\n", "t"), "");
  EXPECT_EQ(run(f.engine, runner, ctx), ScriptRunner::State::Failed);
  EXPECT_EQ(runner.error(), "t:2: no screen to take a shot of");

  ScriptRunner dump(ScriptCommands::standard());
  ASSERT_EQ(dump.loadText("dump /nonexistent/dir/tree.json\n", "t"), "");
  // A failed command stops the script and leaves its message, with the line, in error().
  EXPECT_EQ(run(f.engine, dump, ctx), ScriptRunner::State::Failed);
  EXPECT_EQ(dump.error(), "t:1: cannot write /nonexistent/dir/tree.json");
}

TEST(Script, DumpWritesTheTreeAndTheGameCanAddCommands) {
  testing::EngineFixture f(720, 1280);
  // The quotes in the text make sure that the dump escapes strings properly.
  auto label = Label::create("Moves: \"3\"", 36);
  label->setName("moves");
  label->setTag(7);
  label->setPosition(100, 200);
  f.page->addChild(label);

  const vorlane::testing::ScratchDir scratch;
  const auto path = scratch / "dump.json";
  ScriptCommands commands = ScriptCommands::standard();
  int layoutCalls = 0;
  // Adds a command the standard set lacks. It counts its arguments, two for "layout a b", and
  // returns done() so that the runner goes on to the next line.
  commands.add("layout", {nullptr, [&](ScriptContext&, const ScriptLine& line, ScriptLineState&) {
                            layoutCalls += static_cast<int>(line.args.size());
                            return ScriptStep::done();
                          }});
  // The table is moved into the runner, so commands have to be added before this point.
  ScriptRunner runner(std::move(commands));
  ASSERT_EQ(runner.loadText("layout a b\ndump " + path.string() + "\n", "t"), "");
  ScriptContext ctx{f.engine, nullptr};
  EXPECT_EQ(run(f.engine, runner, ctx), ScriptRunner::State::Finished);
  EXPECT_EQ(layoutCalls, 2);

  std::ifstream in(path);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  rapidjson::Document doc;
  doc.Parse(json.c_str());
  ASSERT_FALSE(doc.HasParseError()) << json;
  // The root of the dumped tree is the running page, and the label is its first child.
  const auto& tree = doc["tree"];
  EXPECT_STREQ(tree["kind"].GetString(), "Scene");
  const auto& node = tree["children"][0];
  EXPECT_STREQ(node["kind"].GetString(), "Label");
  EXPECT_STREQ(node["name"].GetString(), "moves");
  EXPECT_EQ(node["tag"].GetInt(), 7);
  EXPECT_STREQ(node["text"].GetString(), "Moves: \"3\"");
  EXPECT_TRUE(node["visible"].GetBool());
  Rect r = label->worldRect();
  // The rectangle is written as x, y, width, height, so index 0 is x and index 3 the height; the
  // tolerance allows for rounding in the written numbers.
  EXPECT_NEAR(node["rect"][0].GetDouble(), r.x, 0.01);
  EXPECT_NEAR(node["rect"][3].GetDouble(), r.height, 0.01);
}

TEST(LaunchOptions, ParsesTheProgramsOptionsAndRefusesBadOnes) {
  auto ok = parseLaunchOptions({"--offscreen", "--size", "1080x1920", "--data-dir", "/tmp/d", "--script", "s.txt",
                                "--server", "http://127.0.0.1:9000/"});
  ASSERT_EQ(ok.error, "");
  EXPECT_TRUE(ok.options.offscreen);
  EXPECT_EQ(ok.options.width, 1080);
  EXPECT_EQ(ok.options.height, 1920);
  EXPECT_EQ(ok.options.dataDir, "/tmp/d");
  EXPECT_EQ(ok.options.script, "s.txt");
  EXPECT_EQ(ok.options.serverUrl, "http://127.0.0.1:9000/");

  // With no arguments the window is 720 x 1280 and shown on screen.
  auto defaults = parseLaunchOptions({});
  EXPECT_EQ(defaults.options.width, 720);
  EXPECT_EQ(defaults.options.height, 1280);
  EXPECT_FALSE(defaults.options.offscreen);

  // The sizes try a missing height, a zero, a value beyond the limit and a stray letter after the
  // digits. Just the start of a message is compared, so its explanation can be reworded freely.
  struct Bad {
    std::vector<std::string> args;
    const char* startsWith;
  } bad[] = {
      {{"--size"}, "--size needs a value"},
      {{"--size", "720"}, "--size wants"},
      {{"--size", "720x"}, "--size wants"},
      {{"--size", "0x100"}, "--size wants"},
      {{"--size", "99999x100"}, "--size wants"},
      {{"--size", "72ax100"}, "--size wants"},
      {{"--script", ""}, "--script needs a value"},
      {{"--server", "ftp://x"}, "--server wants"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
  };
  for (const auto& b : bad) {
    auto result = parseLaunchOptions(b.args);
    // rfind with position 0 looks at the very front of the string, so a result of 0 means that the
    // message starts with the expected text.
    EXPECT_EQ(result.error.rfind(b.startsWith, 0), 0u) << result.error;
  }
}

}  // namespace
}  // namespace vorlane::engine
