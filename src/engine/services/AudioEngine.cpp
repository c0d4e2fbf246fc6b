/*
 * Holds the process-wide audio engine in a function-local static, created on first use as a
 * recorder, so audioEngine() has an object to return before anything is installed.
 */
#include "engine/services/AudioEngine.h"

namespace vorlane::engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
  static std::unique_ptr<AudioEngine> engine = std::make_unique<RecordingAudioEngine>();
  return engine;
}

}  // namespace

bool RecordingAudioEngine::preloadEffect(const std::string& file) {
  preloaded_.push_back(file);
  return true;
}

void RecordingAudioEngine::playEffect(const std::string& file) { played_.push_back(file); }

void RecordingAudioEngine::clear() {
  preloaded_.clear();
  played_.clear();
  ended_ = false;
}

AudioEngine& audioEngine() { return *installed(); }

void setAudioEngine(std::unique_ptr<AudioEngine> engine) {
  // Null installs a new recorder; the engine being replaced is destroyed here, so references to it
  // end.
  installed() = engine ? std::move(engine) : std::make_unique<RecordingAudioEngine>();
}

}  // namespace vorlane::engine
