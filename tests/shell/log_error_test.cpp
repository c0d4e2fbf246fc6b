// The error logger: printf formatting, error priority, and the cut at the buffer's size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "shell/LogError.h"

namespace vorlane {
namespace {

// Each test has the engine's log sink append every message and its priority to two vectors, which
// therefore stay in step, then calls LogError and reads them back. The sink captures the fixture,
// so TearDown replaces it before the vectors are gone.
class LogErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([this](engine::LogPriority p, std::string_view text) {
      priorities.push_back(p);
      lines.emplace_back(text);
    });
  }
  void TearDown() override { engine::setLogSink({}); }

  std::vector<engine::LogPriority> priorities;
  std::vector<std::string> lines;
};

TEST_F(LogErrorTest, FormatsAtErrorPriority) {
  LogError("deal %d: %s (%.1f s)", 617, "no moves", 2.5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "deal 617: no moves (2.5 s)");
  EXPECT_EQ(priorities[0], engine::LogPriority::Error);
}

TEST_F(LogErrorTest, CutsToTheBuffer) {
  struct Case {
    std::size_t length;
    std::size_t logged;
  };
  // No more than 4095 characters get through, so 4095 and 4096 lie on either side of the cut. A
  // length of 0 still logs one line, an empty one.
  const Case cases[] = {{0, 0}, {4094, 4094}, {4095, 4095}, {4096, 4095}, {100000, 4095}};
  for (const Case& c : cases) {
    // The sink only appends, so without this the second case would find two lines.
    lines.clear();
    const std::string text(c.length, 'x');
    LogError("%s", text.c_str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(c.logged, 'x')) << c.length;
  }
}

}  // namespace
}  // namespace vorlane
