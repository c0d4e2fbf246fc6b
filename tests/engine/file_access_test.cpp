/*
 * Checks path lookup, whole-file reads and folder creation against a real directory tree under the
 * system's temporary folder. SetUp builds the tree and points the resource and writable roots into
 * it, the tests add files as they need them, and TearDown deletes everything. Failures come back
 * as a FileRead with an error code and a message, and both are examined. The last two tests call
 * the static defaults, so they use no tree and depend on the environment and the place of the
 * executable instead.
 */
#include "engine/core/FileAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vorlane::engine {
namespace {

namespace fs = std::filesystem;

class FileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path so that tests running side by side in separate processes
    // do not delete each other's files.
    root_ = fs::temp_directory_path() /
            ("vorlane_file_access_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that broke off may have left behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / "res" / "pictures");
    files_.setResourceRoot(root_ / "res");
    // This folder is deliberately not created here, as ensureWritableRoot has to make both levels
    // itself.
    files_.setWritableRoot(root_ / "data" / "nested");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Binary mode keeps bytes such as "\r\n" unchanged on every platform. The folder must exist
  // already, and the stream closes on return, so a read right afterwards sees all the bytes.
  void write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }

  fs::path root_;
  FileAccess files_;
};

// Only names are compared; files such as card.png do not exist here, so the lookup must not depend
// on the disk.
TEST_F(FileAccessTest, ResolvesRelativeNamesAgainstTheResourceRootAndKeepsAbsolutePaths) {
  EXPECT_EQ(files_.fullPath("pictures/card.png"), root_ / "res" / "pictures" / "card.png");
  EXPECT_EQ(files_.fullPath("/etc/hostname"), fs::path("/etc/hostname"));
  EXPECT_EQ(files_.fullPath(""), root_ / "res");
  EXPECT_EQ(files_.writablePath("prefs.plist"), root_ / "data" / "nested" / "prefs.plist");
  EXPECT_EQ(files_.writablePath("/tmp/x"), fs::path("/tmp/x"));
}

TEST_F(FileAccessTest, ReadsWholeFilesIncludingBinaryAndEmptyOnes) {
  // The length 6 is needed because the text contains a zero byte, where the constructor would
  // otherwise stop after "a".
  const std::string binary("a\0b\r\n\xff", 6);
  write(root_ / "res" / "pictures" / "blob.bin", binary);
  write(root_ / "res" / "empty.txt", "");

  FileRead blob = files_.readAll("pictures/blob.bin");
  ASSERT_TRUE(blob.ok()) << blob.message;
  EXPECT_EQ(blob.bytes, binary);

  FileRead empty = files_.readAll("empty.txt");
  ASSERT_TRUE(empty.ok()) << empty.message;
  EXPECT_TRUE(empty.bytes.empty());

  FileRead absolute = files_.readAll((root_ / "res" / "empty.txt").string());
  EXPECT_TRUE(absolute.ok());
}

TEST_F(FileAccessTest, ReadFailuresAreValuesThatNameThePath) {
  struct Case {
    const char* name;
    FileError expected;
  } cases[] = {
      {"missing.txt", FileError::NotFound},
      {"pictures", FileError::NotAFile},
      {"", FileError::NotFound},
  };
  for (const auto& c : cases) {
    FileRead result = files_.readAll(c.name);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error, c.expected) << c.name;
    // Looks for the root and not for the short name, which proves that the message gives the
    // resolved path.
    EXPECT_NE(result.message.find((root_ / "res").string()), std::string::npos) << result.message;
  }
}

TEST_F(FileAccessTest, ExistsOnlyForRegularFiles) {
  write(root_ / "res" / "a.txt", "x");
  EXPECT_TRUE(files_.exists("a.txt"));
  // The folder is there, made by SetUp, but does not count as a file.
  EXPECT_FALSE(files_.exists("pictures"));
  EXPECT_FALSE(files_.exists("nope.txt"));
  EXPECT_FALSE(files_.exists(""));
}

TEST_F(FileAccessTest, EnsureWritableRootCreatesParentsAndReportsABlockingFile) {
  ASSERT_TRUE(files_.ensureWritableRoot().ok());
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "nested"));
  EXPECT_TRUE(files_.ensureWritableRoot().ok()) << "second call must also succeed";

  write(root_ / "blocker", "file, not a folder");
  // A regular file stands where a parent folder is needed, so "sub" cannot be created below it.
  files_.setWritableRoot(root_ / "blocker" / "sub");
  FileRead result = files_.ensureWritableRoot();
  EXPECT_EQ(result.error, FileError::CreateFailed);
  EXPECT_FALSE(result.message.empty());
}

TEST(FileAccessDefaults, WritableRootFollowsXdgDataHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied at once, because setenv may invalidate the text getenv returned. Later the old pointers
  // serve only to tell whether a variable was set.
  std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(FileAccess::defaultWritableRoot(), fs::path("/xdg/data/vorlane"));
  // A relative XDG_DATA_HOME is passed over and the path under HOME is used, just as when the
  // variable is unset.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(FileAccess::defaultWritableRoot(), fs::path("/home/player/.local/share/vorlane"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FileAccess::defaultWritableRoot(), fs::path("/home/player/.local/share/vorlane"));

  // The environment belongs to the whole process, so it is put back for later tests, with an unset
  // variable unset again and not empty. The checks above use EXPECT because a failing ASSERT would
  // return before this point.
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (savedHome) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
}

TEST(FileAccessDefaults, ResourceRootIsAssetsBesideTheExecutable) {
  // Holds as long as the test executable is built into the "tests" folder of VORLANE_BINARY_DIR.
  EXPECT_EQ(FileAccess::defaultResourceRoot(), fs::path(VORLANE_BINARY_DIR) / "tests" / "assets");
}

}  // namespace
}  // namespace vorlane::engine
