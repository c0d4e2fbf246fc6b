// The seal and unseal verbs of the real vorlane-cli.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "StorageTestDir.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

// What one run of the tool left behind. status is the exit code, or -1 when the process did not
// exit normally, for example because a signal ended it.
struct Run {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool through the shell with its three streams tied to files in the test's folder. The
// arguments are pasted in unquoted so that the shell splits them, which also lets a test pass an
// empty argument as ''. Each call overwrites the files of the one before, so the results are read
// into the returned Run at once.
Run cli(const std::string& arguments, const std::string& input, const StorageTestDir& dir) {
  const auto in = dir.path() / "in", out = dir.path() / "out", err = dir.path() / "err";
  StorageTestDir::write(in, input);
  const std::string command = std::string("'") + VORLANE_BINARY_DIR + "/vorlane-cli' " + arguments + " <'" +
                              in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  // system() returns a wait status, not the exit code, so it has to be unpacked first.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, StorageTestDir::read(out), StorageTestDir::read(err)};
}

TEST(SealCli, SealsAndOpensWithTheBuildKeyLikeTheGame) {
  StorageTestDir dir;
  const std::string text = "1200";
  auto sealed = cli("seal", text, dir);
  ASSERT_EQ(sealed.status, 0) << sealed.err;
  EXPECT_EQ(sealed.out, Utility::encrptData(text));
  auto opened = cli("unseal", sealed.out, dir);
  ASSERT_EQ(opened.status, 0) << opened.err;
  // Sealing fills the text up with zero bytes to a multiple of 8, and unsealing leaves them in: 4
  // bytes come back as 8. The length is given because the literal contains zeros.
  EXPECT_EQ(opened.out, std::string("1200\0\0\0\0", 8));
}

TEST(SealCli, AGivenKeyMatchesTheFixedVector) {
  StorageTestDir dir;
  auto sealed = cli("seal --key Test1234", "score 4200", dir);
  ASSERT_EQ(sealed.status, 0) << sealed.err;
  // Compared with what the library makes of the same key, so the tool and the game can open each
  // other's data.
  EXPECT_EQ(sealed.out, Utility::sealWithKey("score 4200", "Test1234"));
  auto opened = cli("unseal --key Test1234", sealed.out, dir);
  // 10 bytes are filled up to 16.
  EXPECT_EQ(opened.out, std::string("score 4200\0\0\0\0\0\0", 16));
}

TEST(SealCli, BadKeysAndArgumentsExitTwoWithOneLine) {
  StorageTestDir dir;
  // An empty key, one of nine characters where the eight of Test1234 are accepted, an option
  // without its value, and a stray word.
  for (const char* arguments : {"seal --key ''", "seal --key 123456789", "unseal --key", "seal extra"}) {
    SCOPED_TRACE(arguments);
    auto run = cli(arguments, "x", dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.find("123456789"), std::string::npos);  // keys are not echoed
  }
}

// Empty input stays empty: no block of padding is added.
TEST(SealCli, EmptyInputGivesEmptyOutputAndHelpWorks) {
  StorageTestDir dir;
  auto run = cli("seal", "", dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(cli("unseal --help", "", dir).status, 0);
}

// Where standard input or output cannot be used, the verb says why and fails: a directory
// as input, and /dev/full (every write answers "No space left on device") as output.
TEST(SealCli, UnreadableInputAndAFullDiskExitTwoWithTheReason) {
  StorageTestDir dir;
  // 100000 is a multiple of 8, so unseal gets whole blocks as well.
  StorageTestDir::write(dir.path() / "in", std::string(100000, 'x'));
  struct Case {
    // Goes into the command as it stands, because the shell has to act on it. cli() cannot be used
    // here, since it sets its own input and output.
    std::string redirections;
    const char* reason;
  };
  // The shell can open a directory for input without complaint; only the tool's first read fails,
  // so the message has to come from the tool.
  const Case cases[] = {
      {"<'" + dir.path().string() + "' >/dev/null", "cannot read standard input: Is a directory"},
      {"<'" + (dir.path() / "in").string() + "' >/dev/full", "cannot write standard output: No space left on device"},
  };
  const auto err = dir.path() / "err";
  for (const Case& c : cases) {
    for (const char* verb : {"seal", "unseal"}) {
      SCOPED_TRACE(std::string(verb) + " " + c.redirections);
      const std::string command = "'" + std::string(VORLANE_BINARY_DIR) + "/vorlane-cli' " + verb + " " +
                                  c.redirections + " 2>'" + err.string() + "'";
      const int raw = std::system(command.c_str());
      EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
      const std::string message = StorageTestDir::read(err);
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
  }
}

}  // namespace
}  // namespace vorlane
