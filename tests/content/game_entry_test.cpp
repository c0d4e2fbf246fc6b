/*
 * Exercises the puzzle catalogue against numbered list files written to a temporary directory. The
 * fixture writes the files, start() builds an entry over them with fixed random and stage
 * callbacks, and the text returned shows which file and place were read. Positions live in a
 * preference store that stored() reopens from disk, so persistence is tested and not just memory.
 * Files that should be found at creation, and stored positions, must be in place before start().
 */
#include "content/GameEntry.h"
#include "content/GuankaItem.h"

#include <gtest/gtest.h>

#include "PuzzleFiles.h"
#include "TempDir.h"

namespace vorlane {
namespace {

using testing::entryFor;
using testing::TempDir;
using testing::writeNumberedList;

class GameEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store.open(dir / "preferences.plist")); }

  // Files 0 and 1 of every level and of the stages.
  void writeFirstFiles() {
    for (int level = 1; level <= 5; ++level)
      for (int file = 0; file < 2; ++file)
        writeNumberedList(dir / (GameEntry::levelWord(level) + std::to_string(file) + ".dat"), file);
    for (int file = 0; file < 2; ++file) writeNumberedList(dir / ("guanka" + std::to_string(file) + ".dat"), file);
  }

  // Builds an entry whose outside inputs are fixed, so the expected places can be worked out by
  // hand. The config holds a plain pointer to the fixture's store, while both callbacks capture
  // their number by value because they outlive this call. The default 7 puts each level without a
  // stored position at place 7.
  engine::Ref<GameEntry> start(int random = 7, int stageIndex = 0) {
    GameEntryConfig config;
    config.puzzleDirectory = dir.path();
    config.preferences = &store;
    config.random = [random] { return random; };
    config.stageIndex = [stageIndex] { return stageIndex; };
    return GameEntry::create(std::move(config));
  }

  // The store as the next start of the game reads it.
  int stored(const char* key, int fallback = -99) {
    // A second store reads the file again, so a value that was changed in memory but not saved
    // would fail the test. The fallback -99 stands for a key that was never written.
    engine::PreferenceStore reread;
    EXPECT_TRUE(reread.open(dir / "preferences.plist"));
    return reread.getInteger(key, fallback);
  }

  // Declared before the store because members are destroyed in reverse order: the store goes
  // first, then the directory that holds its file.
  TempDir dir;
  engine::PreferenceStore store;
};

TEST(GameEntryMapping, IndexMapsToFileAndLocalIndex) {
  struct Case {
    int index, file, local;
  };
  // Puzzle indexes wrap at 15000, which is five files of 3000: 18000 becomes 3000, so file 1,
  // place 0. Negative indexes keep the sign of C++ remainders: -15001 leaves -1, which gives file
  // 0 and local index -1, not a place at the end of the list.
  const Case cases[] = {{0, 0, 0},     {2999, 0, 2999},  {3000, 1, 0},     {14999, 4, 2999},
                        {15000, 0, 0}, {17999, 0, 2999}, {18000, 1, 0},    {-1, 0, -1},
                        {-15001, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameEntry::getFileNumber(c.index), c.file) << c.index;
    EXPECT_EQ(GameEntry::getLocalIndex(c.index), c.local) << c.index;
  }
  const Case stages[] = {{0, 0, 0}, {2999, 0, 2999}, {3000, 1, 0}, {14999, 4, 2999}, {-1, 0, -1}};
  for (const auto& c : stages) {
    EXPECT_EQ(GameEntry::getGuankaFileNumber(c.index), c.file) << c.index;
    EXPECT_EQ(GameEntry::getGuankaLocalIndex(c.index), c.local) << c.index;
  }
}

TEST_F(GameEntryTest, FreshInstallationStartsEachLevelAmongItsFirstHundred) {
  writeFirstFiles();
  auto entry = start(/*random=*/12345);  // 12345 mod 100 = 45
  for (int level = 1; level <= 5; ++level) {
    // The position has to be checked before getNextPuzzle, which moves it on by one.
    EXPECT_EQ(entry->iteratorForLevel(level), 45);
    EXPECT_EQ(stored(GameEntry::iteratorKey(level)), 45) << level;
    EXPECT_EQ(entry->getNextPuzzle(level), entryFor(0, 45));
  }
}

TEST_F(GameEntryTest, StoredIteratorsAreKeptAndAdvanceAcrossFiles) {
  writeFirstFiles();
  // 2999 is the last place of file 0, so the next two calls must cross into file 1. Two calls
  // leave 3001 stored. Level 4 has no stored position and therefore starts at 7.
  store.setInteger("KHardIteratorKey", 2999);
  auto entry = start();
  EXPECT_EQ(entry->getNextPuzzle(3), entryFor(0, 2999));
  EXPECT_EQ(entry->getNextPuzzle(3), entryFor(1, 0));
  EXPECT_EQ(stored("KHardIteratorKey"), 3001);
  EXPECT_EQ(stored("KLastPlayLevelKey"), 3);
  EXPECT_EQ(entry->getNextPuzzle(4), entryFor(0, 7));
  EXPECT_EQ(stored("KLastPlayLevelKey"), 4);
}

TEST_F(GameEntryTest, IteratorWrapsAroundAfterFifteenThousand) {
  writeFirstFiles();
  store.setInteger("KEasyIteratorKey", 15000);
  store.setInteger("KMasterIteratorKey", 2147483647);
  auto entry = start();
  EXPECT_EQ(entry->getNextPuzzle(1), entryFor(0, 0));
  // The position is not brought back to 1: 15000 is served as place 0 and then simply counts on to
  // 15001.
  EXPECT_EQ(entry->iteratorForLevel(1), 15001);
  // The largest stored position still names a place in the list and moves on without overflow.
  entry->incIteratorForLevel(5);
  // Here the position is reduced before the increment: 2147483647 % 15000 is 8647, so 8648 is
  // expected. Adding one first would overflow an int.
  EXPECT_EQ(entry->iteratorForLevel(5), 2147483647 % 15000 + 1);
}

TEST_F(GameEntryTest, LevelsWithoutAListGiveNothingAndChangeNothing) {
  writeFirstFiles();
  auto entry = start();
  for (int level : {0, 6, -1, 7}) EXPECT_EQ(entry->getNextPuzzle(level), "") << level;
  // A refused level must not be remembered as the last one played, so the key is still absent.
  EXPECT_EQ(stored("KLastPlayLevelKey"), -99);
}

TEST_F(GameEntryTest, MissingOrShortFileGivesNothingAndKeepsThePlace) {
  // Five entries occupy places 0 to 4, so place 7 lies beyond the end even though the file itself
  // is readable.
  writeNumberedList(dir / "normal0.dat", 0, 5);  // shorter than the iterator
  auto entry = start();                          // iterators at 7
  EXPECT_EQ(entry->getNextPuzzle(2), "");
  EXPECT_EQ(entry->iteratorForLevel(2), 7);
  EXPECT_EQ(entry->getNextPuzzle(1), "");  // easy0.dat is missing
  EXPECT_EQ(entry->iteratorForLevel(1), 7);
  // Once the file is there, the same place is served.
  writeNumberedList(dir / "easy0.dat", 0);
  EXPECT_EQ(entry->getNextPuzzle(1), entryFor(0, 7));
}

TEST_F(GameEntryTest, UnreadableFileGivesNothing) {
  testing::writeFileBytes(dir / "expert0.dat", "<plist><dict><key>data</key><array><string>1,2");
  testing::writeFileBytes(dir / "master0.dat", "");
  auto entry = start();
  EXPECT_EQ(entry->getNextPuzzle(4), "");
  EXPECT_EQ(entry->getNextPuzzle(5), "");
}

// A file that is there but damaged asks for the puzzle files once, and is read again after;
// a missing file (its pack not unpacked yet) asks for nothing.
TEST_F(GameEntryTest, DamagedFileAsksOnceForThePuzzleFilesAgain) {
  struct Case {
    const char* what;
    const char* bytes;  // none: the file is missing
    bool repairWorks;
    int repairs;
    bool served;
  };
  const Case cases[] = {
      {"missing", nullptr, true, 0, false},
      {"cut short, repaired", "<plist><dict><key>data</key><array><string>1,2", true, 1, true},
      {"no list, repaired", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", true, 1, true},
      {"cut short, repair fails", "<plist><dict>", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one directory, so the file left by the previous case has to go first.
    std::filesystem::remove(dir / "easy0.dat");
    if (c.bytes) testing::writeFileBytes(dir / "easy0.dat", c.bytes);
    GameEntryConfig config;
    config.puzzleDirectory = dir.path();
    // No preference store is given, so one case cannot pass its position on to the next; each
    // starts at place 7.
    config.random = [] { return 7; };
    int repairs = 0;
    // Captures by reference are enough here because the entry is destroyed at the end of the same
    // loop pass, before the counter and the case.
    config.repairPuzzleFiles = [&] {
      ++repairs;
      if (c.repairWorks) writeNumberedList(dir / "easy0.dat", 0);
      return c.repairWorks;
    };
    auto entry = GameEntry::create(std::move(config));
    // The second call checks that the repair is not asked for again: after a failed repair the
    // file is still damaged, yet the count must stay at 1.
    EXPECT_EQ(!entry->getNextPuzzle(1).empty(), c.served);
    (void)entry->getNextPuzzle(1);
    EXPECT_EQ(repairs, c.repairs);
  }
}

TEST_F(GameEntryTest, StagesAreReadFromTheFileHoldingThePosition) {
  writeFirstFiles();
  auto entry = start();
  EXPECT_EQ(entry->loadedGuankaFileNumber(), 0);  // the stage index 0 was loaded at start
  EXPECT_EQ(entry->getGuankaAtIndex(10), entryFor(0, 10));
  EXPECT_EQ(entry->getGuankaAtIndex(20), entryFor(0, 20));
  EXPECT_EQ(entry->getGuankaAtIndex(2999), entryFor(0, 2999));
  // Position 3005 is in file 1 at place 3005 - 3000 = 5, so this call replaces the loaded file.
  // Position 3000 is then served from the same file.
  EXPECT_EQ(entry->getGuankaAtIndex(3005), entryFor(1, 5));
  EXPECT_EQ(entry->loadedGuankaFileNumber(), 1);
  EXPECT_EQ(entry->getGuankaAtIndex(3000), entryFor(1, 0));
  for (int position : {15000, -1, 20000}) EXPECT_EQ(entry->getGuankaAtIndex(position), "") << position;
  // A file that cannot be read leaves the loaded one in place.
  EXPECT_EQ(entry->getGuankaAtIndex(6000), "");
  EXPECT_EQ(entry->loadedGuankaFileNumber(), 1);
  ASSERT_NE(entry->getGuankaArray(), nullptr);
  EXPECT_EQ(entry->getGuankaArray()->size(), 3000u);
}

TEST_F(GameEntryTest, StartLoadsTheStageFileOfThePlayersStage) {
  writeFirstFiles();
  // 4500 / 3000 = 1, so file 1 is loaded at creation, before any stage is asked for.
  auto entry = start(7, /*stageIndex=*/4500);
  EXPECT_EQ(entry->loadedGuankaFileNumber(), 1);
}

TEST_F(GameEntryTest, EmptyStageListIsNotLoaded) {
  // A well-formed file with no entries counts as not loaded: the file number stays -1 and the
  // array null.
  testing::writeList(dir / "guanka0.dat", {});
  auto entry = start();
  EXPECT_EQ(entry->loadedGuankaFileNumber(), -1);
  EXPECT_EQ(entry->getGuankaArray(), nullptr);
  EXPECT_EQ(entry->getGuankaAtIndex(0), "");
}

TEST_F(GameEntryTest, StageItemsAroundTheCurrentIndex) {
  writeFirstFiles();
  auto entry = start();
  auto current = makeGuankaItem(*entry, 41, 41);
  ASSERT_TRUE(current);
  EXPECT_TRUE(current->isCurrent);
  EXPECT_EQ(current->text, entryFor(0, 41));
  EXPECT_EQ(current->dealNumber, 41);
  EXPECT_EQ(current->secondValue, 41);
  EXPECT_EQ(current->breakTime, 0);
  EXPECT_EQ(current->position, 41);
  EXPECT_EQ(current->lastPosition, 14999);
  EXPECT_EQ(current->level, 1);
  auto won = makeGuankaItem(*entry, 40, 41);
  ASSERT_TRUE(won);
  EXPECT_FALSE(won->isCurrent);
  // A stage beyond the current index yields no item; one at or before it does.
  EXPECT_FALSE(makeGuankaItem(*entry, 42, 41));
  auto later = makeGuankaItem(*entry, 3001, 14999);
  ASSERT_TRUE(later);
  // Position 3001 is place 1 of file 1, whose first field is 1 * 100000 + 1 and whose third is the
  // file number.
  EXPECT_EQ(later->dealNumber, 100001);
  EXPECT_EQ(later->breakTime, 1);
  // The current index of 20000 lies above both positions, so 15000 is refused for being outside
  // the list and not for being ahead of the player.
  for (int position : {-1, 15000}) EXPECT_FALSE(makeGuankaItem(*entry, position, 20000)) << position;
}

TEST_F(GameEntryTest, MalformedStageEntriesGiveNoItem) {
  // The first six entries each break the three-number form in one way: too few fields, too many, a
  // letter, an empty field, a trailing space, no text. The seventh is valid and shows that bad
  // neighbours do not shift or spoil it.
  testing::writeList(dir / "guanka0.dat", {"12,3", "12,3,4,5", "x,3,4", "12,,4", "12,3,4 ", "", "7,8,9"});
  auto entry = start();
  for (int position = 0; position < 6; ++position) EXPECT_FALSE(makeGuankaItem(*entry, position, 100)) << position;
  auto good = makeGuankaItem(*entry, 6, 100);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->dealNumber, 7);
  EXPECT_EQ(good->secondValue, 8);
  EXPECT_EQ(good->breakTime, 9);
}

}  // namespace
}  // namespace vorlane
