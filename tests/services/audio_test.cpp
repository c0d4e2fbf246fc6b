#include "engine/sdl/audio/SdlMixerAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "ServicesTestDir.h"

namespace vorlane::engine {
namespace {

// A tenth of a second of silence as a 16-bit mono WAV file.
void writeSilence(const std::filesystem::path& file) {
  const std::uint32_t samples = 2205, rate = 22050, dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(dataBytes);
  out << std::string(dataBytes, '\0');
}

// MPEG-1 layer III frames of silence (128 kbit/s, 44.1 kHz): a header and zeroed side
// information and data, which every decoder reads as silence.
void writeSilentMp3(const std::filesystem::path& file) {
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  frame[3] = '\x04';
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < 20; ++i) out << frame;
}

// SDL's dummy driver mixes without a sound card, so the real player runs here.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    files_.setResourceRoot(dir_.path());
    std::filesystem::create_directories(dir_.path() / "sound");
    writeSilence(dir_.path() / "sound" / "move.wav");
    writeSilentMp3(dir_.path() / "sound" / "win.mp3");
  }
  ServicesTestDir dir_;
  FileAccess files_;
};

TEST_F(SdlAudioTest, PreloadsAndPlaysResourceEffects) {
  auto player = SdlMixerAudioEngine::open(files_);
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->preloadEffect("sound/move.wav"));
  EXPECT_TRUE(player->preloadEffect("sound/move.wav"));  // once is enough
  for (int i = 0; i < 40; ++i) player->playEffect("sound/move.wav");  // more than the channels
  player->end();
  EXPECT_FALSE(player->preloadEffect("sound/move.wav"));  // ended
}

// The game's effects are MP3 files.
TEST_F(SdlAudioTest, LoadsMp3Effects) {
  auto player = SdlMixerAudioEngine::open(files_);
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->preloadEffect("sound/win.mp3"));
  player->playEffect("sound/win.mp3");
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesAreRefusedWithoutACrash) {
  dir_.write(dir_.path() / "sound" / "broken.wav", "RIFF....not audio");
  auto player = SdlMixerAudioEngine::open(files_);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->preloadEffect("sound/missing.mp3"));
  EXPECT_FALSE(player->preloadEffect("sound/broken.wav"));
  player->playEffect("sound/missing.mp3");
}

TEST_F(SdlAudioTest, OffscreenRunsRecordWhatIsPlayed) {
  EXPECT_FALSE(installAudioEngine(true, files_));
  auto* recorder = dynamic_cast<RecordingAudioEngine*>(&audioEngine());
  ASSERT_NE(recorder, nullptr);
  audioEngine().preloadEffect("sound/win.mp3");
  audioEngine().playEffect("sound/win.mp3");
  audioEngine().playEffect("sound/move.mp3");
  EXPECT_EQ(recorder->preloaded(), std::vector<std::string>{"sound/win.mp3"});
  EXPECT_EQ(recorder->played(), (std::vector<std::string>{"sound/win.mp3", "sound/move.mp3"}));
  audioEngine().end();
  EXPECT_TRUE(recorder->ended());
}

TEST_F(SdlAudioTest, WithADeviceTheMixerPlayerIsInstalled) {
  EXPECT_TRUE(installAudioEngine(false, files_));
  EXPECT_EQ(dynamic_cast<RecordingAudioEngine*>(&audioEngine()), nullptr);
  audioEngine().playEffect("sound/move.wav");
  setAudioEngine(nullptr);  // back to a recorder; the player shuts down
  EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&audioEngine()), nullptr);
}

}  // namespace
}  // namespace vorlane::engine
