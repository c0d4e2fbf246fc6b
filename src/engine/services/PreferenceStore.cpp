/*
 * Keeps the preferences in one in-memory dictionary behind a mutex and moves them to and from a
 * property-list file. open() picks the file and fills the dictionary, the getters convert while
 * reading, and the setters go through set(), which raises dirty_ only when a value really changes.
 * flush() writes the whole dictionary, not single keys, and only while dirty_ is up. Nothing here
 * flushes by itself, so changes made after the last flush() are lost when the process ends.
 */
#include "engine/services/PreferenceStore.h"

#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PropertyList.h"

namespace vorlane::engine {
namespace {

// The store holds the login token: only the player may read it.
constexpr unsigned kStoreFileMode = 0600;

}  // namespace

PreferenceStore& PreferenceStore::shared() {
  static PreferenceStore store;
  return store;
}

Status PreferenceStore::open(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  path_ = file;
  values_ = PlistDict();
  dirty_ = false;

  // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
  // the read below instead of passing for a missing file.
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return Status::success();

  auto loaded = readDictionaryFile(file);
  if (loaded) {
    values_ = std::move(loaded).value();
    return Status::success();
  }
  // values_ is already empty here, so a failed rename changes only the message. rename() clears ec
  // on success, so ec then speaks of the rename alone.
  const auto aside = setAsidePathFor(file);
  std::filesystem::rename(file, aside, ec);
  const std::string what = "preferences unreadable, starting on defaults: " + loaded.error() +
                           (ec ? " (could not set it aside: " + ec.message() + ")"
                               : " (kept as " + aside.filename().string() + ")");
  logError(what);
  return Error{what};
}

std::filesystem::path PreferenceStore::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

int PreferenceStore::getInteger(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  const PlistValue* value = values_.find(key);
  if (!value) return defaultValue;
  if (auto flag = value->asBoolean()) return *flag ? 1 : 0;
  const auto number = value->asInteger();
  // The file may hold any 64-bit number. One outside int, such as 3000000000, gives the default
  // instead of a wrapped value.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(*number);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  const std::string* text = values_.findString(key);
  return text ? *text : defaultValue;
}

bool PreferenceStore::getBoolean(const std::string& key, bool defaultValue) const {
  std::lock_guard lock(mutex_);
  const PlistValue* value = values_.find(key);
  if (!value) return defaultValue;
  if (auto flag = value->asBoolean()) return *flag;
  if (auto number = value->asInteger()) return *number != 0;
  return defaultValue;
}

std::string PreferenceStore::getData(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  const PlistValue* value = values_.find(key);
  const PlistData* data = value ? value->asData() : nullptr;
  return data ? data->bytes : defaultValue;
}

bool PreferenceStore::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

// Takes the lock itself, so the public setters must call it without holding mutex_, which is not
// recursive.
void PreferenceStore::set(const std::string& key, PlistValue value) {
  std::lock_guard lock(mutex_);
  const PlistValue* existing = values_.find(key);
  // Equality includes the type: integer 1 over boolean true is a change, while 1 over 1 leaves
  // dirty_ alone and saves a write.
  if (existing && *existing == value) return;
  values_.set(key, std::move(value));
  dirty_ = true;
}

void PreferenceStore::setInteger(const std::string& key, int value) { set(key, PlistValue(value)); }
// A zero byte cannot be stored in the file's text; like a C string, the value ends there,
// rather than making every later flush fail.
void PreferenceStore::setString(const std::string& key, const std::string& value) {
  set(key, PlistValue(value.substr(0, value.find('\0'))));
}
void PreferenceStore::setBoolean(const std::string& key, bool value) { set(key, PlistValue(value)); }
void PreferenceStore::setData(const std::string& key, const std::string& bytes) {
  set(key, PlistValue(PlistData{bytes}));
}

void PreferenceStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (values_.erase(key)) dirty_ = true;
}

Status PreferenceStore::flush() {
  std::lock_guard lock(mutex_);
  // Checked before dirty_, so a store without a file reports the error even when nothing changed.
  if (path_.empty()) return Error{"the preference store has no file"};
  if (!dirty_) return Status::success();
  // The lock is held through the write, so no setter can slip a change in before dirty_ is cleared
  // and have it forgotten.
  auto written = writePropertyListFile(path_, PlistValue(values_), kStoreFileMode);
  if (!written) return written;
  dirty_ = false;
  return Status::success();
}

}  // namespace vorlane::engine
