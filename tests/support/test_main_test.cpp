// The shared test main: only a skip that says why stays a skip; a failed suite set-up and a
// bare skip fail the program, and print nothing ctest would take for a skip.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/ProgramRun.h"

namespace {

struct CasesRun {
  int status;
  std::string out;
};

CasesRun runCases(const std::string& filter) {
  const std::string command =
      vorlane::testing::programPath("tests/skip_cases").string() + " --gtest_filter=" + filter + " 2>&1";
  CasesRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(TestMain, OnlyASkipWithAReasonStaysASkip) {
  struct Case {
    const char* filter;
    int status;
    bool showsAsSkip;  // what ctest matches: "[  SKIPPED ]"
  };
  const Case cases[] = {
      {"BrokenSetUp.*", 1, false},
      {"Skips.WithoutAReason", 1, false},
      {"Skips.WithAReason", 0, true},
      {"Skips.Passing", 0, false},
  };
  for (const Case& c : cases) {
    const CasesRun run = runCases(c.filter);
    EXPECT_EQ(run.status, c.status) << c.filter << "\n" << run.out;
    EXPECT_EQ(run.out.find("[  SKIPPED ]") != std::string::npos, c.showsAsSkip) << c.filter << "\n" << run.out;
  }
}

}  // namespace
