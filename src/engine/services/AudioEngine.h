#pragma once
// Sound effects: preload a file, play it once, shut down. The game talks to this interface;
// the SDL_mixer player implements it on desktops, and the recorder stands in offscreen and
// whenever no audio device opens, keeping the list of sounds played so tests can read it.
// Used from the main thread only.

#include <memory>
#include <string>
#include <vector>

namespace vorlane::engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // `file` is a resource name ("sound/win.mp3") or an absolute path. Answers whether the
  // effect is ready to play.
  virtual bool preloadEffect(const std::string& file) = 0;
  // Plays the effect once, not looping, at pitch 1, pan 0 and gain 1, preloading it if needed.
  virtual void playEffect(const std::string& file) = 0;
  // Stops every sound and releases the device and the loaded effects.
  virtual void end() = 0;
  // Holds the sounds playing while the application is in the background, and lets them go on.
  virtual void pauseAll() {}
  virtual void resumeAll() {}
};

class RecordingAudioEngine final : public AudioEngine {
 public:
  bool preloadEffect(const std::string& file) override;
  void playEffect(const std::string& file) override;
  void end() override { ended_ = true; }
  void pauseAll() override { paused_ = true; }
  void resumeAll() override { paused_ = false; }

  const std::vector<std::string>& preloaded() const { return preloaded_; }
  const std::vector<std::string>& played() const { return played_; }
  bool ended() const { return ended_; }
  bool paused() const { return paused_; }
  void clear();

 private:
  std::vector<std::string> preloaded_;
  std::vector<std::string> played_;
  bool ended_ = false;
  bool paused_ = false;
};

// The process-wide audio engine: the one the program installed, else a recorder.
AudioEngine& audioEngine();
void setAudioEngine(std::unique_ptr<AudioEngine> engine);

}  // namespace vorlane::engine
