// The record of won numbered deals and the points per level.

#include <gtest/gtest.h>

#include <filesystem>

#include "PlayTestDir.h"
#include "engine/services/PropertyList.h"
#include "play/GameLevel.h"
#include "play/WonDealRecord.h"

namespace vorlane {
namespace {

class WonDeals : public ::testing::Test {
 protected:
  std::string path() const { return WonDealRecord::defaultPath(); }
  // Reads the property list directly rather than through WonDealRecord, so the tests see what is
  // on disk and not what the record holds in memory. Call it only after a record has been written:
  // it expects a "data" array of strings.
  std::vector<std::string> storedEntries() const {
    std::vector<std::string> entries;
    auto dict = engine::readDictionaryFile(path());
    EXPECT_TRUE(dict.ok()) << dict.error();
    // EXPECT_TRUE does not stop the function, so a failed read must leave here before value() is
    // used.
    if (!dict.ok()) return entries;
    for (const auto& entry : *dict.value().findArray("data")) entries.push_back(*entry.asString());
    return entries;
  }

  PlayTestDir dir;
};

TEST_F(WonDeals, NewWinsAreRecordedOnceAndSurviveAReload) {
  EXPECT_EQ(path(), FcFileUtil::getRootDirectory() + "wonarray.dat");
  // No file exists yet. That is the normal first start, so it gives an empty record and no load
  // problem.
  WonDealRecord record = WonDealRecord::load(path());
  EXPECT_TRUE(record.numbers().empty());
  EXPECT_TRUE(record.loadProblem().empty());

  EXPECT_TRUE(record.addWindowsFreeCellWinNumber(617));
  EXPECT_TRUE(record.addWindowsFreeCellWinNumber(11982));
  // The result tells whether the deal was new; a repeat returns false and adds no second entry to
  // the file.
  EXPECT_FALSE(record.addWindowsFreeCellWinNumber(617));
  EXPECT_EQ(storedEntries(), (std::vector<std::string>{"617", "11982"}));

  WonDealRecord again = WonDealRecord::load(path());
  EXPECT_EQ(again.numbers(), (std::vector<int>{617, 11982}));
  // The duplicate check has to cover numbers loaded from the file as well as those added in this
  // run.
  EXPECT_FALSE(again.addWindowsFreeCellWinNumber(11982));
}

TEST_F(WonDeals, TheHundredAndFirstWinDropsTheOldestWhichThenPaysAgain) {
  WonDealRecord record = WonDealRecord::load(path());
  // Fills the record exactly to its limit, with nothing dropped yet.
  for (int n = 1; n <= 100; ++n) ASSERT_TRUE(record.addWindowsFreeCellWinNumber(n));
  EXPECT_EQ(storedEntries().size(), 100u);
  // The new number goes to the end and 1 falls off the front, leaving 2 to 101.
  EXPECT_TRUE(record.addWindowsFreeCellWinNumber(101));
  const auto stored = storedEntries();
  ASSERT_EQ(stored.size(), 100u);
  EXPECT_EQ(stored.front(), "2");
  EXPECT_EQ(stored.back(), "101");

  WonDealRecord reloaded = WonDealRecord::load(path());
  EXPECT_FALSE(reloaded.contains(1));
  // Deal 1 has been forgotten, so it counts as new. Adding it pushes out 2, which is why the file
  // now starts with "3".
  EXPECT_TRUE(reloaded.addWindowsFreeCellWinNumber(1));
  EXPECT_EQ(storedEntries().front(), "3");
}

// If the file or its "data" array cannot be used, the record is empty. A bad entry inside a good
// array costs only itself: "x9" and the dictionary are skipped, while 12 and 40 stay in order.
TEST_F(WonDeals, DamagedFilesGiveAnEmptyRecordOrKeepWhatReads) {
  const struct {
    const char* what;
    const char* bytes;
    std::vector<int> kept;
  } cases[] = {
      {"not a property list", "wonarray", {}},
      {"no data key", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>x</key><string>1</string></dict></plist>", {}},
      {"data not an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>data</key><string>5</string></dict></plist>", {}},
      {"an empty array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>data</key><array/></dict></plist>", {}},
      {"one bad entry among good ones",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>data</key><array>"
       "<string>12</string><string>x9</string><dict/><string>40</string></array></dict></plist>",
       {12, 40}},
  };
  for (const auto& c : cases) {
    PlayTestDir::write(path(), c.bytes);
    WonDealRecord record = WonDealRecord::load(path());
    EXPECT_EQ(record.numbers(), c.kept) << c.what;
    // A new win then writes a sound file again.
    EXPECT_TRUE(record.addWindowsFreeCellWinNumber(7)) << c.what;
    EXPECT_FALSE(record.lastWriteFailed()) << c.what;
    // Loading again proves that the damaged file was replaced by a readable one with the new win
    // last.
    EXPECT_EQ(WonDealRecord::load(path()).numbers().back(), 7) << c.what;
  }
  // The loop left a sound file behind, so the damage is written anew. Damage sets loadProblem,
  // unlike a file that is simply absent.
  PlayTestDir::write(path(), "wonarray");
  EXPECT_FALSE(WonDealRecord::load(path()).loadProblem().empty());
}

// A long file written by hand (its load time is measured in bench/services): each deal counts
// once, where it first appears, and the newest hundred are kept in order.
TEST_F(WonDeals, LongFileKeepsTheNewestHundredDistinctDeals) {
  engine::PlistArray data;
  // Halving n gives 0, 0, 1, 1 and so on up to 99999, so repeats stand side by side.
  for (int n = 0; n < 200000; ++n) data.emplace_back(std::to_string(n / 2));  // each deal twice
  // These repeats come last in the file. If a repeat moved its deal to the end, or the last
  // hundred entries were cut off before removing repeats, the result would be 900 to 999.
  for (int n = 0; n < 1000; ++n) data.emplace_back(std::to_string(n));        // old deals again
  engine::PlistDict dict;
  dict.set("data", std::move(data));
  ASSERT_TRUE(engine::writePropertyListFile(path(), engine::PlistValue(std::move(dict))));

  const WonDealRecord record = WonDealRecord::load(path());
  ASSERT_EQ(record.numbers().size(), WonDealRecord::kMaxEntries);
  // Of the distinct deals 0 to 99999 the last hundred are 99900 to 99999, oldest first.
  for (std::size_t i = 0; i < record.numbers().size(); ++i) EXPECT_EQ(record.numbers()[i], 99900 + static_cast<int>(i));
  EXPECT_TRUE(record.loadProblem().empty());
}

TEST_F(WonDeals, WinStillCountsWhenTheFileCannotBeWritten) {
  std::filesystem::create_directories(path());  // a directory where the file should be
  WonDealRecord record = WonDealRecord::load(path());
  // The win is accepted in memory although saving fails; lastWriteFailed() is the only sign of it.
  // The repeat below is still refused, so a deal cannot pay twice in one run for want of a file.
  EXPECT_TRUE(record.addWindowsFreeCellWinNumber(5));
  EXPECT_TRUE(record.lastWriteFailed());
  EXPECT_FALSE(record.addWindowsFreeCellWinNumber(5));
}

TEST(LevelPoints, EachLevelPaysItsPoints) {
  // The bare numbers 0 and 42 show the fallback: they pay 200, as LevelNormal and LevelRandom do,
  // rather than nothing.
  const struct {
    int level;
    int points;
  } cases[] = {{LevelEasy, 100},  {LevelNormal, 200}, {LevelHard, 400}, {LevelExpert, 800},
               {LevelMaster, 1200}, {LevelRandom, 200}, {0, 200},         {42, 200}};
  for (const auto& c : cases) EXPECT_EQ(pointsForLevel(c.level), c.points) << c.level;
}

}  // namespace
}  // namespace vorlane
