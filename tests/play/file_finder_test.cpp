// The saved-games scan on its worker thread: what it finds, one scan at a time, and a finder
// released while its worker still lists (run under ThreadSanitizer too).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PlayTestDir.h"
#include "play/FileFinder.h"
#include "storage/FcFileUtil.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

class FileFinderTest : public ::testing::Test {
 protected:
  ~FileFinderTest() override {
    waitForScan();
    FileFinder::releaseInstance();
  }
  static bool waitForScan() {
    for (int i = 0; i < 1000; ++i) {
      if (FileFinder::getInstance()->isFindSavedGameStopped()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static void touch(const fs::path& path) { std::ofstream(path) << "x"; }

  PlayTestDir dir_;
};

TEST_F(FileFinderTest, FindsTheSavedGamesDirectlyInTheFolder) {
  const fs::path saved = FcFileUtil::getSavedDirectory();
  touch(saved / "one.fc");
  touch(saved / "two.FC");
  touch(saved / "notes.txt");
  touch(saved / "fc");
  fs::create_directories(saved / "inner.fc");
  touch(saved / "inner.fc" / "deeper.fc");
  FileFinder* finder = FileFinder::getInstance();
  EXPECT_TRUE(finder->isFindSavedGameStopped()) << "nothing runs before a request";
  finder->requestFindSavedGame();
  ASSERT_TRUE(waitForScan());
  std::vector<std::string> names;
  for (const auto& path : finder->files()) names.push_back(fs::path(path).filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"one.fc", "two.FC"}));
  finder->resetAll();
  EXPECT_TRUE(finder->files().empty());
}

TEST_F(FileFinderTest, AFolderThatCannotBeOpenedFindsNothing) {
  FileFinder::getInstance()->requestFindIn((fs::path(FcFileUtil::getRootDirectory()) / "nowhere/").string());
  ASSERT_TRUE(waitForScan());
  EXPECT_TRUE(FileFinder::getInstance()->files().empty());
}

TEST_F(FileFinderTest, AScanRunningIsWaitedForAndAReleasedFinderLeavesItsWorkerSafe) {
  const fs::path many = fs::path(FcFileUtil::getRootDirectory()) / "many";
  fs::create_directories(many);
  for (int i = 0; i < 2000; ++i) touch(many / (std::to_string(i) + ".fc"));
  const fs::path few = fs::path(FcFileUtil::getRootDirectory()) / "few";
  fs::create_directories(few);
  touch(few / "a.fc");

  FileFinder* finder = FileFinder::getInstance();
  finder->requestFindIn(many.string() + "/");
  // A second request while the first one may still run does not start another.
  finder->requestFindIn(few.string() + "/");
  ASSERT_TRUE(waitForScan());
  const std::size_t found = finder->files().size();
  EXPECT_TRUE(found == 2000u || found == 1u) << found;

  // Readers on the main thread while the worker lists, then the finder goes mid-scan.
  FileFinder::getInstance()->requestFindIn(many.string() + "/");
  for (int i = 0; i < 20; ++i) (void)FileFinder::getInstance()->files();
  FileFinder::releaseInstance();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  FileFinder::getInstance()->requestFindIn(few.string() + "/");
  ASSERT_TRUE(waitForScan());
  EXPECT_EQ(FileFinder::getInstance()->files().size(), 1u);
}

}  // namespace
}  // namespace vorlane
