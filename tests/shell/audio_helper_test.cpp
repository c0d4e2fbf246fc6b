// The sound effects against the recorder: the sound setting at creation, its change notice,
// and what is preloaded, played and shut down.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/PreferenceStore.h"
#include "shell/AudioHelper.h"
#include "storage/FcUserDefault.h"

namespace vorlane {
namespace {

// Compared as a whole vector, so the order of preloading is part of the expectation, not just the
// set of files.
const std::vector<std::string> kAllEffects{"sound/btn.mp3",   "sound/erase.mp3", "sound/hint.mp3", "sound/invalid.mp3",
                                           "sound/move.mp3",  "sound/start.mp3", "sound/win.mp3"};

// Gives each test a store with no settings in it and a recorder in place of the real player, so
// that file names can be checked without any sound.
class AudioHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FcUserDefault::useStore(&store_);
    auto recorder = std::make_unique<engine::RecordingAudioEngine>();
    // Taken before the move, since the unique_ptr is null afterwards. The audio engine slot owns
    // the recorder from then on, and this pointer only looks at it.
    recorder_ = recorder.get();
    engine::setAudioEngine(std::move(recorder));
  }
  void TearDown() override {
    // Goes first because releasing the helper unsubscribes it and ends the audio, which needs the
    // recorder and the notifications still in place.
    AudioHelper::releaseShareInstance();
    engine::setAudioEngine(nullptr);
    FcUserDefault::useStore(nullptr);
  }

  // What the settings page does when the switch is flipped.
  void flipSetting(int value) {
    // Stored before the post: the notice carries no value, so a listener can only learn the new
    // one from the store.
    store_.setInteger("KSettingSoundEffectEnable", value);
    engine_.notifications().post("KNotficationChangedSoundEffect");
  }

  engine::Engine engine_;
  engine::PreferenceStore store_;
  engine::RecordingAudioEngine* recorder_ = nullptr;
};

TEST_F(AudioHelperTest, SoundOnByDefaultPreloadsInOrderAndPlays) {
  auto* audio = AudioHelper::sharedInstance();
  EXPECT_TRUE(audio->isEnabled());
  EXPECT_TRUE(audio->isLoaded());
  EXPECT_EQ(recorder_->preloaded(), kAllEffects);
  audio->playSound("win");
  audio->playSound("move");
  EXPECT_EQ(recorder_->played(), (std::vector<std::string>{"sound/win.mp3", "sound/move.mp3"}));
  EXPECT_EQ(AudioHelper::sharedInstance(), audio);
}

TEST_F(AudioHelperTest, SoundOffTouchesNoFile) {
  // Must come before the first sharedInstance call, which creates the helper and reads the
  // setting.
  store_.setInteger("KSettingSoundEffectEnable", 0);
  auto* audio = AudioHelper::sharedInstance();
  EXPECT_FALSE(audio->isEnabled());
  EXPECT_FALSE(audio->isLoaded());
  audio->playSound("win");
  EXPECT_TRUE(recorder_->preloaded().empty());
  EXPECT_TRUE(recorder_->played().empty());
}

TEST_F(AudioHelperTest, SwitchingFollowsTheNotice) {
  store_.setInteger("KSettingSoundEffectEnable", 0);
  auto* audio = AudioHelper::sharedInstance();

  flipSetting(1);
  EXPECT_TRUE(audio->isEnabled());
  EXPECT_EQ(recorder_->preloaded(), kAllEffects);
  audio->playSound("hint");
  EXPECT_EQ(recorder_->played(), std::vector<std::string>{"sound/hint.mp3"});

  flipSetting(0);
  audio->playSound("hint");
  EXPECT_EQ(recorder_->played().size(), 1u);

  // Not preloaded at creation, so every switch on preloads again; the player copes.
  recorder_->clear();
  flipSetting(1);
  EXPECT_EQ(recorder_->preloaded(), kAllEffects);
}

TEST_F(AudioHelperTest, SwitchingOnWhenPreloadedAtCreationLoadsNothingMore) {
  auto* audio = AudioHelper::sharedInstance();
  flipSetting(0);
  EXPECT_FALSE(audio->isEnabled());
  // Forgets the preloads made at creation, so that an empty list below means that switching on
  // added none.
  recorder_->clear();
  flipSetting(1);
  EXPECT_TRUE(audio->isEnabled());
  EXPECT_TRUE(recorder_->preloaded().empty());
}

TEST_F(AudioHelperTest, AbsentSettingOnNoticeMeansOff) {
  auto* audio = AudioHelper::sharedInstance();
  // Absence has two meanings: at creation, as in the first test, it leaves the sound on, but when
  // the notice arrives it turns the sound off.
  store_.remove("KSettingSoundEffectEnable");
  engine_.notifications().post("KNotficationChangedSoundEffect");
  EXPECT_FALSE(audio->isEnabled());
}

TEST_F(AudioHelperTest, ReleaseUnsubscribesAndEndsTheAudio) {
  AudioHelper::sharedInstance();
  EXPECT_EQ(engine_.notifications().observerCount("KNotficationChangedSoundEffect"), 1u);
  AudioHelper::releaseShareInstance();
  EXPECT_TRUE(recorder_->ended());
  EXPECT_EQ(engine_.notifications().observerCount("KNotficationChangedSoundEffect"), 0u);
  // A notice after release reaches nobody; a new instance starts from the setting again.
  flipSetting(0);
  // Creates a second helper, which TearDown releases.
  EXPECT_FALSE(AudioHelper::sharedInstance()->isEnabled());
}

TEST_F(AudioHelperTest, SoundPath) {
  EXPECT_EQ(AudioHelper::getSoundPath("win"), "sound/win.mp3");
  // The name goes in unchecked, so an empty one still gets the folder and the extension.
  EXPECT_EQ(AudioHelper::getSoundPath(""), "sound/.mp3");
}

}  // namespace
}  // namespace vorlane
