// The deal, solve and bench verbs through the real vorlane-cli.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Test cases run as separate processes at once (and several build trees share the temporary
// directory), so every file gets a name of its own.
std::string uniqueTempPath(const std::string& name) {
  // The process id keeps parallel processes apart, and the counter keeps files within one process
  // apart, even when they share the same name argument.
  static int counter = 0;
  return ::testing::TempDir() + "vorlane_solver_" + std::to_string(getpid()) + "_" +
         std::to_string(++counter) + "_" + name;
}

// exitCode stays -1 when the command could not be started or did not exit normally, so it matches
// none of the codes 0, 1 and 2 that the tests expect.
struct CliRun {
  int exitCode = -1;
  std::string out;
};

// Runs vorlane-cli through the shell and collects its standard output. Standard error is
// discarded, so out can be parsed as JSON or compared line by line. A pipe opened for reading
// carries data one way only, which is why input reaches the program through a temporary file. An
// empty input adds no redirection.
CliRun cli(const std::string& arguments, const std::string& input = "") {
  std::string command = std::string(VORLANE_BINARY_DIR) + "/vorlane-cli " + arguments + " 2>/dev/null";
  std::string inputPath;
  if (!input.empty()) {
    inputPath = uniqueTempPath("input.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(inputPath) << input;
    command += " < " + inputPath;
  }
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Appending exactly n bytes needs no terminator in the buffer. The loop ends when fread returns
  // 0.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit code, and WEXITSTATUS has a meaning only when
  // WIFEXITED holds.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!inputPath.empty()) std::remove(inputPath.c_str());
  return run;
}

// A final newline does not add an empty last line, so eight terminated rows give eight entries.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string writeFile(const std::string& name, const std::string& text) {
  const std::string path = uniqueTempPath(name);
  std::ofstream(path) << text;
  return path;
}

TEST(CliDeal, PrintsEightColumnLines) {
  const CliRun run = cli("deal 1");
  ASSERT_EQ(run.exitCode, 0);
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], "JD KD 2S 4C 3S 6D 6S");
  EXPECT_EQ(rows[7], "5H 3H 3C 7S 7D TC");
  // This is the smallest 32-bit int and must still deal. One past the largest, 2147483648, is
  // among the bad inputs below.
  EXPECT_EQ(lines(cli("deal -2147483648").out).size(), 8u);
}

TEST(CliVerbs, BadInputExitsTwoAndHelpExitsZero) {
  // The list covers missing, malformed, out-of-range and surplus arguments, an unreadable file,
  // and options that do not go together, such as --improve without --fast. All of them exit 2,
  // which keeps misuse apart from exit 1 for a deal without a solution.
  const char* bad[] = {"deal",          "deal x",           "deal 2147483648", "deal 1 2",
                       "solve",         "solve --deal",     "solve --deal 1 --layout f",
                       "solve --bogus", "solve --layout /nonexistent/layout.txt",
                       "bench --from 5", "bench --from 5 --to 4", "bench --from 1 --to 2 --threads 0",
                       "solve --deal 1 --improve 10", "solve --deal 1 --fast --improve", "solve --deal 1 --fast --improve -1",
                       "solve --deal 1 --fast --speed", "bench --from 1 --to 2 --improve 5",
                       "bench --from 1 --to 2 --slowest -1"};
  for (const char* args : bad) EXPECT_EQ(cli(args).exitCode, 2) << args;
  for (const char* args : {"deal --help", "solve --help", "bench --help"}) {
    const CliRun run = cli(args);
    EXPECT_EQ(run.exitCode, 0) << args;
    EXPECT_NE(run.out.find("usage"), std::string::npos) << args;
  }
}

TEST(CliSolve, TextAnswerHasOneNumberedLinePerMove) {
  const CliRun run = cli("solve --deal 1 --speed");
  ASSERT_EQ(run.exitCode, 0);
  const auto rows = lines(run.out);
  ASSERT_GT(rows.size(), 50u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // rfind with position 0 can match only at the start of the row, so this is a prefix test. The
    // first row must begin with "1. Move ".
    EXPECT_EQ(rows[i].rfind(std::to_string(i + 1) + ". Move ", 0), 0u) << rows[i];
  }
  EXPECT_EQ(rows.back().find("to the foundation") != std::string::npos, true);
}

TEST(CliSolve, JsonAnswer) {
  const CliRun run = cli("solve --deal 617 --json");
  ASSERT_EQ(run.exitCode, 0);
  rapidjson::Document doc;
  ASSERT_FALSE(doc.Parse(run.out.c_str()).HasParseError()) << run.out;
  EXPECT_EQ(doc["status"].GetInt(), 0);
  const auto& moves = doc["moves"];
  ASSERT_TRUE(moves.IsArray());
  ASSERT_GT(moves.Size(), 0u);
  int home = 0;
  for (const auto& m : moves.GetArray()) {
    const int type = m["type"].GetInt();
    EXPECT_EQ(std::string(m["card"].GetString()).size(), 2u);
    // Only type 0, a move onto another card, names a destination card. For every other type dest
    // must be present but empty.
    EXPECT_EQ(std::string(m["dest"].GetString()).empty(), type != 0);
    // Type 3 is a move to the foundation. A fresh deal starts with empty foundations, so a
    // complete answer contains one such move for each of the 52 cards.
    home += type == 3;
  }
  EXPECT_EQ(home, 52);
  EXPECT_GT(doc["positions_stored"].GetInt(), 0);
  EXPECT_GE(doc["positions_generated"].GetInt(), doc["positions_stored"].GetInt());
}

TEST(CliSolve, LayoutFileAndStandardInput) {
  // Deal 1 with its first aces home and a card in a free cell.
  const std::string layout =
      "JD KD 2S 4C 3S 6D 6S\n2D KC KS 5C TD 8S 9C\n9H 9S 9D TS 4S 8D 2H\nJC 5S QD QH TH QS 6H\n"
      "5D AD JS 4H 8H 6C\n7H QC AS AC 2C 3D\n7C KH 4D JH\n5H 3H 3C 7S 7D TC\n8C -- -- --\nAH -- -- --\n";
  // The layout has ten lines: eight columns, the free cells, then the foundations. Compared with
  // deal 1, column 6 has lost AH to a foundation and 8C to a cell, so the 52 cards are still all
  // there. A file and standard input must give the same text.
  const std::string path = writeFile("layout.txt", layout);
  const CliRun fromFile = cli("solve --layout " + path);
  std::remove(path.c_str());
  EXPECT_EQ(fromFile.exitCode, 0);
  EXPECT_FALSE(fromFile.out.empty());
  const CliRun fromStdin = cli("solve --layout -", layout);
  EXPECT_EQ(fromStdin.exitCode, 0);
  EXPECT_EQ(fromStdin.out, fromFile.out);

  // Eight blank lines stand for empty columns and the four kings for full foundations. A table
  // already won counts as solved, with an empty move list.
  const CliRun solved = cli("solve --json --layout -", "\n\n\n\n\n\n\n\n-- -- -- --\nKH KC KD KS\n");
  EXPECT_EQ(solved.exitCode, 0);
  EXPECT_NE(solved.out.find("\"moves\":[]"), std::string::npos) << solved.out;
}

TEST(CliSolve, MalformedLayoutsExitTwo) {
  const std::string deal1 =
      "JD KD 2S 4C 3S 6D 6S\n2D KC KS 5C TD 8S 9C\n9H 9S 9D TS 4S 8D 2H\nJC 5S QD QH TH QS 6H\n"
      "5D AD JS 4H 8H 6C\n7H QC AS AC 2C 3D\n7C KH AH 4D JH 8C\n";
  // deal1 holds the first seven columns, and each tail completes it in a different wrong way. The
  // correct eighth line would be "5H 3H 3C 7S 7D TC".
  const char* tails[] = {
      "",                                  // seven lines
      "5H 3H 3C 7S 7D\n",                  // 51 cards
      "5H 3H 3C 7S 7D TC JD\n",            // a card twice
      "5H 3H 3C 7S 7D 1C\n",               // not a card code
      "5H 3H 3C 7S 7D TC\n--\n--\n--\n",   // eleven lines
  };
  for (const char* tail : tails) {
    EXPECT_EQ(cli("solve --layout -", deal1 + tail).exitCode, 2) << tail;
  }
}

TEST(CliSolve, UnsolvableDealExitsOne) {
  const CliRun run = cli("solve --deal 11982 --json");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("\"status\":1"), std::string::npos);
}

// Checks that the exit code and the outcome field agree for each solver mode. A deal without a
// solution still prints a full JSON document, so the output is parsed for exit code 1 as well.
TEST(CliSolve, TheFastAndBudgetedSolversTellTheirOutcome) {
  struct Case {
    const char* args;
    int exitCode;
    const char* outcome;
  };
  const Case cases[] = {
      {"solve --deal 617 --fast --json", 0, "solved"},
      {"solve --deal 617 --fast --improve 5 --json", 0, "solved"},
      {"solve --deal 11982 --fast --json", 1, "no solution"},  // proven
      {"solve --deal 16400 --budgeted --json", 0, "solved"},
      {"solve --deal 11982 --budgeted --json", 1, "no solution"},
  };
  for (const Case& c : cases) {
    const CliRun run = cli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(run.out.c_str()).HasParseError()) << c.args << ": " << run.out;
    EXPECT_EQ(std::string(doc["outcome"].GetString()), c.outcome) << c.args;
  }
}

TEST(CliBench, ReportsTheRange) {
  const CliRun run = cli("bench --from 1 --to 4 --speed --threads 2");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("solved: 4 of 4"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("not solved: none"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("99th percentile"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("peak memory"), std::string::npos) << run.out;

  // The range includes 11982, the deal without a solution. bench reports it in the text and still
  // exits 0, unlike solve, which exits 1 for the same deal.
  const CliRun fast = cli("bench --from 11980 --to 11983 --fast --slowest 2");
  ASSERT_EQ(fast.exitCode, 0);
  EXPECT_NE(fast.out.find("proven unsolvable: 1"), std::string::npos) << fast.out;
  EXPECT_NE(fast.out.find("not solved: 11982 (proven)"), std::string::npos) << fast.out;
  EXPECT_NE(fast.out.find("slowest: "), std::string::npos) << fast.out;
  const CliRun midgame = cli("bench --from 1 --to 3 --budgeted --midgame");
  ASSERT_EQ(midgame.exitCode, 0);
  EXPECT_NE(midgame.out.find("solved: 3 of 3"), std::string::npos) << midgame.out;
}

}  // namespace
