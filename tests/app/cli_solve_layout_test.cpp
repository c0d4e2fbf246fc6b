// solve --layout through the real vorlane-cli: tables the game refuses are refused here too,
// quickly and with the reason, instead of being searched without end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

const std::string kRanks = "A23456789TJQK";
const std::string kSuits = "HCDS";

// Every card but the left-out ones, dealt round the columns; or, given `firstColumn`, that
// many cards in column 1 and the rest dealt round the other seven.
std::string columnsText(const std::vector<std::string>& leftOut, std::size_t firstColumn = 0) {
  std::vector<std::string> cards;
  for (char suit : kSuits) {
    for (char rank : kRanks) {
      const std::string code{rank, suit};
      if (std::find(leftOut.begin(), leftOut.end(), code) == leftOut.end()) cards.push_back(code);
    }
  }
  std::vector<std::string> columns(8);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::size_t c = firstColumn == 0 ? i % 8 : i < firstColumn ? 0 : 1 + (i - firstColumn) % 7;
    std::string& column = columns[c];
    column += (column.empty() ? "" : " ") + cards[i];
  }
  std::string text;
  for (const std::string& column : columns) text += column + "\n";
  return text;
}

class CliSolveLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vorlane-cli-layout-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Run {
    int exitCode;
    std::string error;
  };
  // A search that should never start is cut short after a minute, so a regression fails
  // instead of filling the machine's memory.
  Run solve(const std::string& layout) {
    std::ofstream(dir_ / "layout.txt") << layout;
    const std::string command = "timeout 60 " + testing::programPath("vorlane-cli").string() + " solve --layout " +
                                (dir_ / "layout.txt").string() + " > /dev/null 2> " + (dir_ / "err.txt").string();
    return {testing::runCommand(command), testing::readWholeFile(dir_ / "err.txt")};
  }

  fs::path dir_;
};

TEST_F(CliSolveLayout, RefusesWhatTheGameRefusesWithTheReason) {
  struct Case {
    const char* what;
    std::string layout;
    const char* reason;
  };
  const std::string noFreeCells = "-- -- -- --\n";
  const Case cases[] = {
      {"a suit on two foundations", columnsText({"AH", "2H", "3H", "4H", "5H"}) + noFreeCells + "5H -- 3H --\n",
       "AH appears twice"},
      {"a foundation card whose lower ranks lie in the columns", columnsText({"3H"}) + noFreeCells + "3H -- -- --\n",
       "AH appears twice"},
      {"a 21-card column", columnsText({}, 21), "column 0 holds 21 cards, at most 19 fit"},
      {"a 34-card column", columnsText({}, 34), "column 0 holds 34 cards, at most 19 fit"},
      {"51 cards", columnsText({"KS"}), "layout holds 51 cards, not 52"},
  };
  for (const Case& c : cases) {
    const Run run = solve(c.layout);
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_NE(run.error.find(c.reason), std::string::npos) << c.what << ": " << run.error;
  }
}

TEST_F(CliSolveLayout, TakesANineteenCardColumn) {
  const Run run = solve(columnsText({}, 19));
  EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.error;
  EXPECT_EQ(run.error, "");
}

}  // namespace
}  // namespace vorlane
