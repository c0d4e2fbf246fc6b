/*
 * Checks the player's settings through FcUserDefault, whose static calls go to whichever store
 * useStore last set. The fixture owns that store and can open a new one on the same file, which
 * acts as a restart: only what was written to disk comes back. The last test does without the
 * fixture and goes through the shared store that openStore opens in the data directory.
 */
#include "storage/FcUserDefault.h"

#include <gtest/gtest.h>

#include <cctype>

#include "StorageTestDir.h"
#include "engine/services/PreferenceStore.h"
#include "storage/StoreSettings.h"

namespace vorlane {
namespace {

// dir_ is declared before store_, so the store is destroyed first and the folder removed after it.
class FcUserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reopen();
  }
  // Detaches the store before the fixture frees it; otherwise FcUserDefault would keep a pointer
  // to a destroyed object.
  void TearDown() override { FcUserDefault::useStore(nullptr); }

  // A new store on the same file: what the next run of the game sees.
  void reopen() {
    // The assignment destroys the previous store while FcUserDefault still points at it, so no
    // setting may be read until useStore below has passed on the new one.
    store_ = std::make_unique<engine::PreferenceStore>();
    ASSERT_TRUE(store_->open(dir_.path() / engine::PreferenceStore::kFileName));
    FcUserDefault::useStore(store_.get());
  }

  StorageTestDir dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

TEST_F(FcUserDefaultTest, AFreshInstallationReadsEveryKeyAsItsDefault) {
  // The defaults a new player starts with. Changing one in the preference table changes the game
  // for everyone who never set that value, and has to be matched here.
  const std::pair<prefs::IntPreference, int> ints[] = {
      {prefs::kSettingTimerEnable, 1},  {prefs::kSettingMoveNumEnable, 1},
      {prefs::kSettingSoundEffectEnable, 1}, {prefs::kSettingAutoToStack, 1},
      {prefs::kSettingSingleClickEnable, 1}, {prefs::kSettingWrongMoveAlert, 1},
      {prefs::kSettingFreeCellIsRight, 1},   {prefs::kThemeBackgroundType, 0},
      {prefs::kThemeCardType, 0},            {prefs::kWindowsFcGameNumber, 1},
      {prefs::kGuankaFcJumpNumber, 1},       {prefs::kLastPlayLevel, 2},
      {prefs::kEasyIterator, -1},            {prefs::kMasterIterator, -1},
      {prefs::kPuzzleExtractedSucc, 0},      {prefs::kPuzzleExtractedSucc14, 0},
      {prefs::kSettingUserDataDirty, 0},     {prefs::kTotalRankingFirstIn, 1},
      {prefs::kGuankaRankingFirstIn, 1},
  };
  for (const auto& [preference, expected] : ints) {
    // Names the key in a failure, since every row fails on the same line.
    SCOPED_TRACE(preference.key);
    EXPECT_EQ(FcUserDefault::read(preference), expected);
  }
  EXPECT_EQ(FcUserDefault::read(prefs::kHeadIndex), "-1");
  EXPECT_EQ(FcUserDefault::read(prefs::kUserToken), "");
  EXPECT_EQ(FcUserDefault::readString("KUserScoreKey"), "");
}

// One value of each type, saved with the last argument true, which writes the file at once.
TEST_F(FcUserDefaultTest, SavedValuesAreThereAfterARestart) {
  FcUserDefault::saveInt(1234, "KWindowsFcGameNumber", true);
  FcUserDefault::saveString("-1", "KWakeUserCommentKey", true);
  FcUserDefault::saveBool(false, "KSomeFlag", true);
  // The explicit length of 3 keeps the zero byte in the middle.
  FcUserDefault::saveData("KBlob", std::string("\x01\x00\x02", 3), true);
  reopen();
  EXPECT_EQ(FcUserDefault::readInt("KWindowsFcGameNumber", 1), 1234);
  EXPECT_EQ(FcUserDefault::readString("KWakeUserCommentKey"), "-1");
  // The fallback is true, so reading false proves that the stored value was found.
  EXPECT_FALSE(FcUserDefault::readBool("KSomeFlag", true));
  EXPECT_EQ(FcUserDefault::readData("KBlob", ""), std::string("\x01\x00\x02", 3));
}

// With false as the last argument a save stays in memory. The first 5 is gone after the restart
// and the default 0 returns; the second is written by flush() and stays.
TEST_F(FcUserDefaultTest, AnUnflushedSaveIsLostOnRestartButAFlushedOneIsNot) {
  FcUserDefault::saveInt(5, "KThemeCardType", false);
  reopen();
  EXPECT_EQ(FcUserDefault::read(prefs::kThemeCardType), 0);
  FcUserDefault::saveInt(5, "KThemeCardType", false);
  EXPECT_TRUE(FcUserDefault::flush());
  reopen();
  EXPECT_EQ(FcUserDefault::read(prefs::kThemeCardType), 5);
}

TEST_F(FcUserDefaultTest, TheDeviceIdentifierIsMadeOnceAndKept) {
  const std::string id = FcUserDefault::ensureDeviceId();
  // "user_" + seconds + "_" + a number below 1000.
  ASSERT_EQ(id.rfind("user_", 0), 0u) << id;
  // The search starts at 5, just past "user_", to find the second underscore.
  const auto split = id.find('_', 5);
  ASSERT_NE(split, std::string::npos) << id;
  // Turning the part into a number and back must give the same text, which rules out leading zeros
  // and trailing characters: "0123" would come back as "123".
  EXPECT_EQ(id.substr(5, split - 5), std::to_string(std::stol(id.substr(5, split - 5)))) << id;
  EXPECT_LT(std::stoi(id.substr(split + 1)), 1000) << id;
  EXPECT_EQ(id.substr(split + 1), std::to_string(std::stoi(id.substr(split + 1)))) << id;
  reopen();
  // No flush is called in between, so ensureDeviceId must have written the identifier itself.
  EXPECT_EQ(FcUserDefault::ensureDeviceId(), id);
  EXPECT_EQ(FcUserDefault::read(prefs::kAppDeviceId), id);
}

TEST_F(FcUserDefaultTest, TheCardTableReadsItsSettingsFromTheStore) {
  StoreTableSettings settings;
  EXPECT_EQ(settings.getIntegerForKey(kSettingFreeCellIsRight, 1), 1);
  FcUserDefault::saveInt(0, kSettingFreeCellIsRight, true);
  // The same settings object sees the new value, so it asks the store on each call and keeps no
  // copy.
  EXPECT_EQ(settings.getIntegerForKey(kSettingFreeCellIsRight, 1), 0);
  // A null key gives the caller's fallback.
  EXPECT_EQ(settings.getIntegerForKey(nullptr, 7), 7);
}

TEST(FcUserDefaultShared, OpensTheSharedStoreInTheDataDirectory) {
  StorageTestDir dir;
  ASSERT_TRUE(FcUserDefault::openStore());
  FcUserDefault::saveInt(77, "KGuankaFcJumpNumber", true);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "preferences.plist"));
  // Opening again reads the file afresh, so the 77 below comes from disk.
  ASSERT_TRUE(FcUserDefault::openStore());  // the next run
  EXPECT_EQ(FcUserDefault::read(prefs::kGuankaFcJumpNumber), 77);
  // Leave the shared store without a file again for other tests.
  (void)engine::PreferenceStore::shared().open({});
}

}  // namespace
}  // namespace vorlane
