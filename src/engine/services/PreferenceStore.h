#pragma once
// The persistent key/value store of the player's settings and progress: typed values
// (integer, string, boolean, bytes) kept in memory and written to a property-list file by an
// explicit flush. A flush replaces the file atomically, so a crash or a full disk never leaves
// a half-written store. A store file that cannot be read is set aside (renamed, not deleted)
// and the store starts empty, so the game runs on its defaults and the old bytes survive.
//
// Safe to use from several threads (the pack-unpacking worker writes two keys).

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/PlistValue.h"
#include "engine/services/Result.h"

namespace vorlane::engine {

class PreferenceStore {
 public:
  // A store with no file: values live in memory and flush() reports that nothing was written.
  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The process-wide store. The program opens it on the data directory at start-up.
  static PreferenceStore& shared();

  // The file name the program uses inside its data directory.
  static constexpr const char* kFileName = "preferences.plist";

  // Loads `file`, replacing what the store held. A missing file gives an empty store. An
  // unreadable one is renamed to "<file>.unreadable-<time>" and the store starts empty; the
  // answer then says what was wrong (the store is usable either way).
  Status open(const std::filesystem::path& file);
  std::filesystem::path path() const;

  // Each getter answers the default when the key is missing or holds another type; integers
  // and booleans read each other (non-zero is true).
  int getInteger(const std::string& key, int defaultValue) const;
  std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
  bool getBoolean(const std::string& key, bool defaultValue) const;
  std::string getData(const std::string& key, const std::string& defaultValue = {}) const;
  bool contains(const std::string& key) const;

  void setInteger(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  void setBoolean(const std::string& key, bool value);
  void setData(const std::string& key, const std::string& bytes);
  void remove(const std::string& key);

  // Writes the store if it changed since the last successful flush. On failure the changes
  // stay in memory and the next flush tries again.
  Status flush();

 private:
  void set(const std::string& key, PlistValue value);

  mutable std::mutex mutex_;
  std::filesystem::path path_;
  PlistDict values_;
  bool dirty_ = false;
};

}  // namespace vorlane::engine
