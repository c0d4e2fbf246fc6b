#pragma once
// Sound effects through SDL_mixer. Effects are decoded once when preloaded and mixed on any
// free channel when played.

#include <map>
#include <memory>
#include <string>

#include "engine/core/FileAccess.h"
#include "engine/services/AudioEngine.h"

struct Mix_Chunk;

namespace vorlane::engine {

class SdlMixerAudioEngine final : public AudioEngine {
 public:
  // Opens the audio device; null (logged) when none opens.
  static std::unique_ptr<SdlMixerAudioEngine> open(const FileAccess& files);
  // Only open() can build one: the device must be open first.
  class OpenedDevice {
    friend class SdlMixerAudioEngine;
    OpenedDevice() = default;
  };
  SdlMixerAudioEngine(OpenedDevice, const FileAccess& files) : files_(files), open_(true) {}
  ~SdlMixerAudioEngine() override;

  bool preloadEffect(const std::string& file) override;
  void playEffect(const std::string& file) override;
  void end() override;
  void pauseAll() override;
  void resumeAll() override;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  const FileAccess& files_;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects_;
  bool open_ = false;
};

// Installs the SDL_mixer player as the process-wide audio engine, or the recorder when the
// game runs offscreen or no device opens. Answers whether real sound is on.
bool installAudioEngine(bool offscreen, const FileAccess& files);

}  // namespace vorlane::engine
