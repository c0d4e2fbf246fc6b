// The real game program resized while it runs, as dragging the window's edge does: the play
// page is laid out again at each size, portrait or landscape, around the same game, with every
// button on the screen.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"
#include "support/TreeDump.h"

#include <string>

namespace {

using vorlane::testing::DumpedTree;
using vorlane::testing::readWholeFile;

class WindowResizeTest : public vorlane::testing::GameProgramTest {};

struct Box {
  double x, y, w, h;
};
Box boxOf(const rapidjson::Value& node) {
  const auto& r = node["rect"];
  return {r[0].GetDouble(), r[1].GetDouble(), r[2].GetDouble(), r[3].GetDouble()};
}

TEST_F(WindowResizeTest, ThePlayPageIsLaidOutAgainAtEachSizeAroundTheSameGame) {
  const struct {
    int width, height;
    bool landscape;
  } sizes[] = {{1280, 800, true}, {480, 640, false}, {3840, 2160, true}, {1080, 1920, false}};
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
    EXPECT_NEAR(visibleWidth, 2560.0 * size.width / size.height, 0.5);
    EXPECT_EQ(DumpedTree::text(tree.named("level")), "Game #1");

    // Every button lies wholly on the screen.
    for (const char* button : {"newgame", "restart", "hint", "undo", "answer"}) {
      const auto* node = tree.named(button);
      ASSERT_TRUE(node) << button;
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

}  // namespace
