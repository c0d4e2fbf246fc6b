#pragma once
// The game's sound effects: the one place that knows the effect files, preloads them, plays
// them by short name and obeys the sound setting "KSettingSoundEffectEnable". It follows the
// settings page through "KNotficationChangedSoundEffect" on the running engine's notification
// centre. Playing goes through engine::audioEngine(). Main thread only.

#include <array>
#include <string>

namespace vorlane {

namespace engine {
class NotificationCenter;
struct Notification;
}  // namespace engine

class AudioHelper {
 public:
  // The effect names, in the order they are preloaded.
  static constexpr std::array<const char*, 7> kSoundNames{"btn", "erase", "hint", "invalid", "move", "start", "win"};
  static constexpr const char* kSettingChangedNotification = "KNotficationChangedSoundEffect";

  static AudioHelper* sharedInstance();
  // Unsubscribes and shuts the audio engine down; the next sharedInstance() starts afresh.
  static void releaseShareInstance();

  AudioHelper();
  ~AudioHelper();
  AudioHelper(const AudioHelper&) = delete;
  AudioHelper& operator=(const AudioHelper&) = delete;

  // Plays the effect once when sound is on; otherwise touches no file.
  void playSound(const std::string& name);
  // "sound/" + name + ".mp3".
  static std::string getSoundPath(const std::string& name);
  void loadResource();
  // Re-reads the setting (an absent value counts as off here) and preloads the effects when
  // sound is now on and they were not preloaded at creation.
  void AudioSettingChanged(const engine::Notification* sender);

  bool isEnabled() const { return enabled_; }
  bool isLoaded() const { return loaded_; }

 private:
  void init();

  engine::NotificationCenter* notifications_ = nullptr;  // not owned: the engine's
  bool enabled_ = false;
  bool loaded_ = false;  // preloaded at creation
};

}  // namespace vorlane
