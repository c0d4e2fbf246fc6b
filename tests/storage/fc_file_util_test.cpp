/*
 * Runs the game's file helpers against a real folder tree: creating directories, reading, writing,
 * copying, deleting and listing. Each test first builds a StorageTestDir, which points the
 * engine's writable and resource roots into a fresh folder until the test ends, so it has to exist
 * before the first FcFileUtil call. Where it can, a test prepares or checks files through
 * StorageTestDir's own plain streams, so that a fault in one helper is not hidden by another.
 */
#include "storage/FcFileUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "StorageTestDir.h"
#include "engine/services/AtomicFile.h"

namespace vorlane {
namespace {

// Keeps only the permission bits, as st_mode also carries the file type. A mask of 022 picks out
// write access for group and others: 0755 & 022 is 0, while 0775 & 022 leaves 020.
unsigned permissionsOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(FcFileUtilDirectories, TheGameTreeLivesUnderTheWritableRoot) {
  StorageTestDir dir;
  const std::string root = (dir.path() / "data").string() + "/RootDirectory/";
  EXPECT_EQ(FcFileUtil::getRootDirectory(), root);
  EXPECT_EQ(FcFileUtil::getPuzzleDirectory(), root + "puzzle/");
  EXPECT_EQ(FcFileUtil::getTempDirectory(), root + "temp/");
  EXPECT_EQ(FcFileUtil::getSavedDirectory(), root + "FcSaved/");
  ASSERT_TRUE(FcFileUtil::createGameDirectories());
  for (const auto& path : {FcFileUtil::getPuzzleDirectory(), FcFileUtil::getTempDirectory(),
                           FcFileUtil::getSavedDirectory()}) {
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    // Only the player may change saves and puzzles.
    EXPECT_EQ(permissionsOf(path) & 022, 0u) << path;
  }
}

TEST(FcFileUtilDirectories, CreatingAnExistingDirectoryLeavesItAlone) {
  StorageTestDir dir;
  const auto existing = dir.path() / "open";
  std::filesystem::create_directory(existing);
  // 0700 for the owner plus 0040 for group reading makes 0740, an unusual mode, so any resetting
  // of permissions by createDirectory would show.
  std::filesystem::permissions(existing, std::filesystem::perms::owner_all | std::filesystem::perms::group_read);
  StorageTestDir::write(existing / "keep.fc", "kept");
  EXPECT_TRUE(FcFileUtil::createDirectory(existing.string() + "/"));
  EXPECT_EQ(permissionsOf(existing), 0740u);
  EXPECT_EQ(StorageTestDir::read(existing / "keep.fc"), "kept");
}

// A regular file stands where a parent directory is needed, so nothing can be created below it.
// The second path also lacks a closing slash, and its last part still becomes a directory.
TEST(FcFileUtilDirectories, AFileInTheWayMakesCreationFail) {
  StorageTestDir dir;
  StorageTestDir::write(dir.path() / "blocker", "x");
  EXPECT_FALSE(FcFileUtil::createDirectory(dir.dir() + "blocker/inner/"));
  EXPECT_TRUE(FcFileUtil::createDirectory(dir.dir() + "a//b/c"));  // empty parts are skipped
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a" / "b" / "c"));
}

TEST(FcFileUtilFiles, WriteReadCopyAndDelete) {
  StorageTestDir dir;
  const std::string file = dir.dir() + "game.fc";
  // The length is given because the text holds a zero byte: 4 + 1 + 1 + 6 = 12. Without it the
  // string would end after the line break, and the test would not cover binary data.
  const std::string bytes("line\n\0binary", 12);
  ASSERT_TRUE(FcFileUtil::writeToFile(bytes, file));
  EXPECT_TRUE(FcFileUtil::fileExist(file));
  std::string read;
  ASSERT_TRUE(FcFileUtil::readFile(file, read));
  EXPECT_EQ(read, bytes);

  ASSERT_TRUE(FcFileUtil::copyFile(file, dir.dir() + "copy.fc"));
  EXPECT_EQ(StorageTestDir::read(dir.path() / "copy.fc"), bytes);
  EXPECT_FALSE(FcFileUtil::copyFile(dir.dir() + "missing.fc", dir.dir() + "other.fc"));
  // Copying does not create the directories of its target.
  EXPECT_FALSE(FcFileUtil::copyFile(file, dir.dir() + "no/such/dir/copy.fc"));

  EXPECT_TRUE(FcFileUtil::deleteFile(file));
  EXPECT_FALSE(FcFileUtil::fileExist(file));
  EXPECT_FALSE(FcFileUtil::fileExist(""));
}

// An empty file fails to read just like one that is not there, and in both cases the caller's
// string keeps its old content.
TEST(FcFileUtilFiles, EmptyOrMissingFilesReadAsNothing) {
  StorageTestDir dir;
  StorageTestDir::write(dir.path() / "empty", "");
  std::string read = "untouched";
  EXPECT_FALSE(FcFileUtil::readFile(dir.dir() + "empty", read));
  EXPECT_FALSE(FcFileUtil::readFile(dir.dir() + "missing", read));
  EXPECT_EQ(read, "untouched");
}

// A relative name is looked up under the resource root, here the assets folder; the other tests
// pass absolute paths.
TEST(FcFileUtilFiles, ResourcesAreReadByRelativeName) {
  StorageTestDir dir;
  StorageTestDir::write(dir.path() / "assets" / "localizable" / "en.string", "strings");
  std::string read;
  ASSERT_TRUE(FcFileUtil::readFile("localizable/en.string", read));
  EXPECT_EQ(read, "strings");
  EXPECT_TRUE(FcFileUtil::fileExist("localizable/en.string"));
}

TEST(FcFileUtilFiles, AFailedWriteKeepsTheOldFile) {
  StorageTestDir dir;
  const std::string file = dir.dir() + "lastgame.plist";
  ASSERT_TRUE(FcFileUtil::writeToFile("old", file));
  // A directory sitting on the temporary path makes the write fail before it reaches the real
  // file, which is why the old content survives.
  std::filesystem::create_directory(engine::temporaryPathFor(file));
  EXPECT_FALSE(FcFileUtil::writeToFile("new", file));
  EXPECT_EQ(StorageTestDir::read(file), "old");
}

TEST(FcFileUtilListing, ListsOneLevelAndMatchesLowerCasedExtensions) {
  StorageTestDir dir;
  // "fc" has no dot and "five.fc.bak" ends in another extension, so neither counts as an fc file,
  // while "two.FC" does despite its capitals.
  for (const char* name : {"one.fc", "two.FC", "three.plist", "four.PLIST", "fc", "five.fc.bak"})
    StorageTestDir::write(dir.path() / name, "x");
  std::filesystem::create_directories(dir.path() / "sub" / "deeper");
  StorageTestDir::write(dir.path() / "sub" / "inner.fc", "x");

  std::vector<std::string> directories, files;
  FcFileUtil::FindAllFile(dir.dir(), directories, files, "fc");
  // The file system promises no order for directory entries, so the lists are sorted before
  // comparing.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{dir.dir() + "one.fc", dir.dir() + "two.FC"}));
  // Directories are listed whatever the extension asked for, with a closing slash. sub/deeper and
  // sub/inner.fc lie one level too deep to appear.
  EXPECT_EQ(directories, std::vector<std::string>{dir.dir() + "sub/"});

  directories.clear();
  files.clear();
  FcFileUtil::FindAllFile(dir.dir(), directories, files, "plist");
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{dir.dir() + "four.PLIST", dir.dir() + "three.plist"}));

  directories.clear();
  files.clear();
  FcFileUtil::FindAllFile(dir.dir(), directories, files, "");
  // An empty extension matches all six files, even the one without a dot.
  EXPECT_EQ(files.size(), 6u);

  directories.clear();
  files.clear();
  // A directory that does not exist gives two empty lists rather than an exception.
  FcFileUtil::FindAllFile(dir.dir() + "missing/", directories, files, "");
  EXPECT_TRUE(files.empty());
  EXPECT_TRUE(directories.empty());
}

}  // namespace
}  // namespace vorlane
