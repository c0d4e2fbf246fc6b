#include "engine/sdl/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace vorlane::engine {

void SdlMixerAudioEngine::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

namespace {

// The sound libraries below SDL write a page of their own complaints to standard error when
// there is no device; the player gets one line from us instead. Only the main thread runs at
// this point of the start, so nothing else of ours writes meanwhile.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::open(const FileAccess& files) {
  std::string failure;
  {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      Mix_Init(MIX_INIT_MP3);
      if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (!failure.empty()) {
    logError("no audio device, the game plays without sound (" + failure + ")");
    return nullptr;
  }
  // Short effects may overlap (a move right after a button press).
  Mix_AllocateChannels(16);
  return std::make_unique<SdlMixerAudioEngine>(OpenedDevice{}, files);
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() { end(); }

bool SdlMixerAudioEngine::preloadEffect(const std::string& file) {
  if (!open_) return false;
  if (effects_.count(file)) return true;
  const auto path = files_.fullPath(file);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    logError("cannot load sound " + path.string() + ": " + Mix_GetError());
    return false;
  }
  effects_.emplace(file, chunk);
  return true;
}

void SdlMixerAudioEngine::playEffect(const std::string& file) {
  if (!preloadEffect(file)) return;
  Mix_Chunk* chunk = effects_.at(file).get();
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;  // every channel busy: drop this one effect
  Mix_Volume(channel, MIX_MAX_VOLUME);
  Mix_SetPanning(channel, 255, 255);
}

void SdlMixerAudioEngine::pauseAll() {
  if (open_) Mix_Pause(-1);
}

void SdlMixerAudioEngine::resumeAll() {
  if (open_) Mix_Resume(-1);
}

void SdlMixerAudioEngine::end() {
  if (!open_) return;
  open_ = false;
  Mix_HaltChannel(-1);
  effects_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool installAudioEngine(bool offscreen, const FileAccess& files) {
  if (!offscreen) {
    if (auto player = SdlMixerAudioEngine::open(files)) {
      setAudioEngine(std::move(player));
      return true;
    }
  }
  setAudioEngine(std::make_unique<RecordingAudioEngine>());
  return false;
}

}  // namespace vorlane::engine
