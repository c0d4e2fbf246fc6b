#pragma once
// The game's typed access to the engine's preference store. Every operation goes straight to
// the store (no cache here); saves flush at once when asked, and every save in the game asks.
// Keys and defaults are in PreferenceKeys.h.

#include <string>

#include "storage/PreferenceKeys.h"

namespace vorlane {

namespace engine {
class PreferenceStore;
}

class FcUserDefault {
 public:
  static void saveInt(int value, const std::string& key, bool flush);
  static int readInt(const std::string& key, int def);
  static void saveBool(bool value, const std::string& key, bool flush);
  static bool readBool(const std::string& key, bool def);
  static void saveString(const std::string& value, const std::string& key, bool flush);
  static std::string readString(const std::string& key);
  static void saveData(const std::string& key, const std::string& bytes, bool flush);
  static std::string readData(const std::string& key, const std::string& def);

  // The same with the key's own default.
  static int read(const prefs::IntPreference& preference);
  static std::string read(const prefs::StringPreference& preference);
  static void save(const prefs::IntPreference& preference, int value);
  static void save(const prefs::StringPreference& preference, const std::string& value);

  // Writes the store now; false (and logged) when it cannot.
  static bool flush();

  // The device identifier: created once as "user_<seconds>_<0..999>" and kept afterwards.
  static std::string ensureDeviceId();

  // Opens the engine's shared store on "preferences.plist" in the writable root (created if
  // missing). The program calls this once at start-up, before any page reads a setting. False
  // (logged) when the old file was unreadable and was set aside, or the root cannot be made;
  // the store then runs on defaults.
  static bool openStore();

  // The store these operations use: the engine's shared store unless a test replaced it.
  static engine::PreferenceStore& store();
  static void useStore(engine::PreferenceStore* store);
};

}  // namespace vorlane
