/*
 * Playback hangs on a cached flag: init() and the setting notification read the stored preference
 * into enabled_, and playSound() looks only at that flag, so a preference saved without the
 * notification changes nothing here. Construction subscribes first and then preloads if sound is
 * on. Destruction unsubscribes before it ends the audio engine.
 */
#include "shell/AudioHelper.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "storage/FcUserDefault.h"

namespace vorlane {
namespace {

std::unique_ptr<AudioHelper>& instance() {
  static std::unique_ptr<AudioHelper> helper;
  return helper;
}

}  // namespace

AudioHelper* AudioHelper::sharedInstance() {
  if (!instance()) instance() = std::make_unique<AudioHelper>();
  return instance().get();
}

void AudioHelper::releaseShareInstance() { instance().reset(); }

AudioHelper::AudioHelper() {
  if (auto* engine = engine::Engine::current()) {
    notifications_ = &engine->notifications();
    notifications_->addObserver(this, kSettingChangedNotification,
                                [this](const engine::Notification& n) { AudioSettingChanged(&n); });
  } else {
    engine::logDebug("sound effects: no engine running, setting changes are not followed");
  }
  init();
}

AudioHelper::~AudioHelper() {
  // The observer captures this, so it must go before the object does. The centre is borrowed from
  // the engine, so the helper has to be released while that engine still exists; the pointer is
  // null if none was running at construction.
  if (notifications_) notifications_->removeObserver(this, kSettingChangedNotification);
  engine::audioEngine().end();
}

void AudioHelper::init() {
  enabled_ = FcUserDefault::read(prefs::kSettingSoundEffectEnable) != 0;
  if (enabled_) {
    loadResource();
    loaded_ = true;
  }
}

void AudioHelper::playSound(const std::string& name) {
  if (!enabled_) return;
  engine::audioEngine().playEffect(getSoundPath(name));
}

std::string AudioHelper::getSoundPath(const std::string& name) { return "sound/" + name + ".mp3"; }

void AudioHelper::loadResource() {
  for (const char* name : kSoundNames) engine::audioEngine().preloadEffect(getSoundPath(name));
}

void AudioHelper::AudioSettingChanged(const engine::Notification*) {
  enabled_ = FcUserDefault::readInt(prefs::kSettingSoundEffectEnable.key, 0) != 0;
  if (enabled_ && !loaded_) loadResource();
}

}  // namespace vorlane
