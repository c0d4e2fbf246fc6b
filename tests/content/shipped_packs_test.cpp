// The sealed packs under assets/puzzle/ as the game installs them: complete lists of
// three-number entries, no deal twice within a level or within the stage ladder, levels that
// are rising bands of difficulty, and deals the solver wins.

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "content/GameEntry.h"
#include "content/ZipArchive.h"
#include "engine/services/PropertyList.h"
#include "packbuilder/DealSolving.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

// One list entry, written as deal,second,ticks. The tests use second as the measure of difficulty.
struct Entry {
  int deal, second, ticks;
};

// Unpacks both packs once for the whole suite; the tests only read the result, so they can run in
// any order.
class ShippedPacks : public ::testing::Test {
 protected:
  // Opens each pack and extracts it into a folder of its own, then notes which pack every file
  // came from. A name found in both packs would be noted under puzzle14.dat, the later one. A
  // failed assertion ends the set-up early, and the missing lists then show up in readList as
  // being in neither pack.
  static void SetUpTestSuite() {
    scratch = new testing::TempDir;
    for (const char* pack : {"puzzle0.dat", "puzzle14.dat"}) {
      const auto sealed = testing::readFileBytes(std::filesystem::path(VORLANE_SOURCE_DIR) / "assets/puzzle" / pack);
      ASSERT_FALSE(sealed.empty()) << pack << " is missing";
      const auto archive = *scratch / (std::string(pack) + ".zip");
      testing::writeFileBytes(archive, Utility::decryptData(sealed));
      ZipArchive zip;
      ASSERT_TRUE(zip.unzipOpenFile(archive.c_str()))
          << pack << " does not open with this build's sealing key (rebuild the packs: rebuild-packs)";
      const auto into = *scratch / pack;
      std::filesystem::create_directories(into);
      auto result = zip.extractTo(into);
      ASSERT_TRUE(result.ok) << result.message;
      for (const auto& file : std::filesystem::directory_iterator(into)) packOf[file.path().filename().string()] = pack;
    }
  }
  static void TearDownTestSuite() {
    delete scratch;
    scratch = nullptr;
  }

  // The entries of one list file, checked for shape on the way.
  static std::vector<Entry> readList(const std::string& name) {
    std::vector<Entry> entries;
    const auto found = packOf.find(name);
    if (found == packOf.end()) {
      // A function that returns a value cannot use the ASSERT macros, so problems are recorded
      // here and the entries read so far are returned.
      ADD_FAILURE() << name << " is in neither pack";
      return entries;
    }
    auto dict = engine::readDictionaryFile(*scratch / found->second / name);
    if (!dict) {
      ADD_FAILURE() << name << ": " << dict.error();
      return entries;
    }
    const auto* data = dict.value().findArray("data");
    if (!data) {
      ADD_FAILURE() << name << " has no data array";
      return entries;
    }
    for (const auto& value : *data) {
      const auto* text = value.asString();
      Entry entry{};
      char tail = 0;
      // The trailing %c catches leftovers: "12,5,8" converts three values and passes, "12,5,8x"
      // converts four and "12,5" two, and both are refused. The null test has to come first.
      if (!text || std::sscanf(text->c_str(), "%d,%d,%d%c", &entry.deal, &entry.second, &entry.ticks, &tail) != 3 ||
          entry.deal <= 0 || entry.ticks < 0) {
        ADD_FAILURE() << name << ": bad entry '" << (text ? *text : "(not a string)") << "'";
        // A bad entry is left out, so the file also falls short of the 3000 that readWholeList
        // expects.
        continue;
      }
      entries.push_back(entry);
    }
    return entries;
  }

  // The five files of a list, in order.
  static std::vector<Entry> readWholeList(const std::string& word) {
    std::vector<Entry> all;
    for (int file = 0; file < 5; ++file) {
      auto part = readList(word + std::to_string(file) + ".dat");
      EXPECT_EQ(part.size(), 3000u) << word << file;
      // Appending in file order matters for the stage ladder, where an entry's position is its
      // stage.
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }

  static inline testing::TempDir* scratch = nullptr;
  static inline std::map<std::string, std::string> packOf;  // file name -> pack it came in
};

TEST_F(ShippedPacks, FirstPackHoldsEveryListsFirstFile) {
  for (const char* word : {"easy", "normal", "hard", "expert", "master", "guanka"}) {
    EXPECT_EQ(packOf[std::string(word) + "0.dat"], "puzzle0.dat") << word;
    for (int file = 1; file < 5; ++file)
      EXPECT_EQ(packOf[std::string(word) + std::to_string(file) + ".dat"], "puzzle14.dat") << word << file;
  }
  // Six lists of five files. The lookups above have already added any missing name to the map, so
  // this check is there to catch extra files.
  EXPECT_EQ(packOf.size(), 30u);
}

TEST_F(ShippedPacks, LevelsAreFullRisingBandsWithoutRepeats) {
  int previousTop = -1;
  for (int level = 1; level <= 5; ++level) {
    const auto list = readWholeList(GameEntry::levelWord(level));
    ASSERT_EQ(list.size(), 15000u);
    // A new set for each level: a deal that appears in two different levels is not reported.
    std::set<int> deals;
    int low = 1 << 30, high = -1;
    for (const auto& entry : list) {
      EXPECT_TRUE(deals.insert(entry.deal).second) << "deal " << entry.deal << " twice in level " << level;
      low = std::min(low, entry.second);
      high = std::max(high, entry.second);
    }
    // Equal values may meet at the border: if one level ends at 40, the next may begin at 40 but
    // not at 39.
    EXPECT_LE(previousTop, low) << "level " << level << " overlaps the one below";
    previousTop = high;
  }
}

TEST_F(ShippedPacks, StageLadderHasNoRepeatsAndClimbs) {
  const auto stages = readWholeList("guanka");
  ASSERT_EQ(stages.size(), 15000u);
  std::set<int> deals;
  for (const auto& entry : stages) EXPECT_TRUE(deals.insert(entry.deal).second) << "stage deal " << entry.deal << " twice";
  // Averages are compared, not neighbours, so single stages may dip. Part 1 sets stages 0 to 1499
  // against 1500 to 2999, and part 9 sets 12000 to 13499 against 13500 to 14999.
  auto meanOf = [&](std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += stages[i].second;
    return sum / static_cast<double>(to - from);
  };
  for (std::size_t part = 1; part < 10; ++part)
    EXPECT_LT(meanOf((part - 1) * 1500, part * 1500), meanOf(part * 1500, (part + 1) * 1500)) << "tenth " << part;
}

TEST_F(ShippedPacks, SampledDealsAreWonByTheSolver) {
  // One deal from every file: the builder ships only deals whose answers replay to a win.
  std::vector<int> sample;
  for (const char* word : {"easy", "normal", "hard", "expert", "master", "guanka"})
    for (int file = 0; file < 5; ++file) {
      const auto list = readList(std::string(word) + std::to_string(file) + ".dat");
      // Picks a different place in each file: with 3000 entries, file 0 gives index 13, file 1
      // gives 990 and file 4 gives 3921 % 3000 = 921. An empty list is skipped because the
      // remainder needs a size above zero.
      if (!list.empty()) sample.push_back(list[(file * 977 + 13) % list.size()].deal);
    }
  const auto solved = packbuilder::solveDeals(sample, 4);
  for (const auto& deal : solved) EXPECT_TRUE(deal.solved) << "deal " << deal.dealNumber << ": " << deal.failure;
}

}  // namespace
}  // namespace vorlane
