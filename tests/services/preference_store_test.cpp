/*
 * Checks that PreferenceStore keeps typed values across a reopen and survives bad files and failed
 * writes. Setters change the store in memory, and flush() puts the changes on disk. Most checks
 * therefore open a second store on the same path, which sees only what reached the file. Each test
 * works in a directory of its own.
 */
#include "engine/services/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>


#include "ServicesTestDir.h"
#include "engine/services/AtomicFile.h"

namespace vorlane::engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / PreferenceStore::kFileName; }
  ServicesTestDir dir_;
};

TEST_F(PreferenceStoreTest, TypedValuesSurviveARestart) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInteger("KInt", -7);
    store.setString("KText", "line\nfeed and  spaces");
    store.setBoolean("KFlag", true);
    // The explicit length is needed because the bytes begin with a zero, which would otherwise end
    // the literal at once.
    store.setData("KBytes", std::string("\0\xff", 2));
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_EQ(reopened.getInteger("KInt", 0), -7);
  EXPECT_EQ(reopened.getString("KText"), "line\nfeed and  spaces");
  EXPECT_TRUE(reopened.getBoolean("KFlag", false));
  EXPECT_EQ(reopened.getData("KBytes"), std::string("\0\xff", 2));
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(file()));  // no file yet: an empty store
  store.setString("KText", "12");
  store.setInteger("KInt", 3);
  EXPECT_EQ(store.getInteger("KMissing", 5), 5);
  // "12" is not converted to a number: a value of another type counts as missing.
  EXPECT_EQ(store.getInteger("KText", 5), 5);
  EXPECT_EQ(store.getString("KInt", "d"), "d");
  EXPECT_TRUE(store.getBoolean("KInt", false));  // integers double as on/off settings
  EXPECT_EQ(store.getData("KText", "d"), "d");
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsOnDefaults) {
  // Cut off in the middle of an element, so it cannot be parsed as a property list.
  dir_.write(file(), "<plist><dict><key>KInt</key><integer>1");
  PreferenceStore store;
  auto status = store.open(file());
  EXPECT_FALSE(status);  // reported, but the store is usable
  EXPECT_EQ(store.getInteger("KInt", 9), 9);
  EXPECT_FALSE(std::filesystem::exists(file()));

  int asideCount = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    // rfind with position 0 is a prefix test; the rest of the name is left open. The old bytes
    // must survive unchanged under it.
    if (entry.path().filename().string().rfind("preferences.plist.unreadable-", 0) == 0) {
      ++asideCount;
      EXPECT_EQ(dir_.read(entry.path()), "<plist><dict><key>KInt</key><integer>1");
    }
  }
  EXPECT_EQ(asideCount, 1);

  // The original path is free again, so the store can write a new file there.
  store.setInteger("KInt", 2);
  ASSERT_TRUE(store.flush());
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_EQ(reopened.getInteger("KInt", 0), 2);
}

TEST_F(PreferenceStoreTest, AStaleTemporaryFileFromACrashIsIgnored) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInteger("KInt", 1);
    ASSERT_TRUE(store.flush());
  }
  // This is the path an atomic write uses for its temporary file, so the next flush must cope with
  // finding it occupied.
  dir_.write(temporaryPathFor(file()), "<plist><dict><key>KInt</key>");
  PreferenceStore store;
  ASSERT_TRUE(store.open(file()));
  EXPECT_EQ(store.getInteger("KInt", 0), 1);
  store.setInteger("KInt", 2);
  ASSERT_TRUE(store.flush());
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_EQ(reopened.getInteger("KInt", 0), 2);
}

TEST_F(PreferenceStoreTest, AFailedFlushKeepsTheOldFileAndRetriesLater) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(file()));
  store.setInteger("KInt", 1);
  ASSERT_TRUE(store.flush());

  // 8192 bytes cannot fit under the 1024 byte limit set below, so the flush is certain to fail.
  store.setString("KBig", std::string(8192, 'x'));
  {
    // The limit ends with this block, before the retry.
    FileSizeLimit full(1024);
    EXPECT_FALSE(store.flush());
  }
  // A separate store shows what is on disk: the first flush, with no trace of the failed one.
  PreferenceStore meanwhile;
  ASSERT_TRUE(meanwhile.open(file()));
  EXPECT_EQ(meanwhile.getInteger("KInt", 0), 1);
  EXPECT_FALSE(meanwhile.contains("KBig"));

  ASSERT_TRUE(store.flush());  // still dirty, so written now
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_EQ(reopened.getString("KBig").size(), 8192u);
}

TEST_F(PreferenceStoreTest, TheFileIsReadableByThePlayerOnly) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(file()));
  store.setString("KUserToken", "secret");
  ASSERT_TRUE(store.flush());
  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  // 077 selects the group and other bits: mode 0600 gives 0, while 0644 would give 044 and fail.
  EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(PreferenceStoreTest, AStoreWithoutAFileSaysSoOnFlush) {
  PreferenceStore store;
  // open() was never called, so values live in memory only and flush() has nowhere to write.
  store.setInteger("KInt", 1);
  EXPECT_EQ(store.getInteger("KInt", 0), 1);
  EXPECT_FALSE(store.flush());
}

TEST_F(PreferenceStoreTest, ZeroBytesEndAStringInsteadOfBreakingEveryFlush) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(file()));
  // The length 8 covers "ann", the zero byte and "evil". XML text cannot hold a zero byte, so the
  // string is cut there, while setData keeps such bytes.
  store.setString("KUserName", std::string("ann\0evil", 8));
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.getString("KUserName"), "ann");
}

}  // namespace
}  // namespace vorlane::engine
