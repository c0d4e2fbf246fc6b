/*
 * Passes typed reads and saves on to one preference store, which store() picks anew at every call,
 * so a replacement takes effect at once. A save changes the store first and then, if asked,
 * flushes it; the overloads taking a preference record supply its key and default and always
 * flush. openStore works on the engine's shared store even while a replacement is set.
 */
#include "storage/FcUserDefault.h"

#include <cstdlib>

#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

// Returns a reference to the pointer, so that useStore can assign through it. Null means that the
// shared store is in use.
engine::PreferenceStore*& replacement() {
  static engine::PreferenceStore* store = nullptr;
  return store;
}

// The result of the flush is dropped, as the save functions return nothing; a failed write shows
// only in the log, and the new value stays set in the store.
void flushIf(bool flush) {
  if (flush) FcUserDefault::flush();
}

}  // namespace

engine::PreferenceStore& FcUserDefault::store() {
  return replacement() ? *replacement() : engine::PreferenceStore::shared();
}

bool FcUserDefault::openStore() {
  const auto& files = engine::FileAccess::shared();
  // A root that cannot be made is logged but does not stop here: the open is still tried, and its
  // result alone is returned.
  if (auto made = files.ensureWritableRoot(); !made) engine::logError(made.message);
  auto opened = engine::PreferenceStore::shared().open(files.writablePath(engine::PreferenceStore::kFileName));
  return opened.ok();
}

// The store is not owned: the caller keeps it alive while it is in use, and passes null to return
// to the shared one.
void FcUserDefault::useStore(engine::PreferenceStore* store) { replacement() = store; }

bool FcUserDefault::flush() {
  auto status = store().flush();
  if (!status) engine::logError("preferences not saved: " + status.error());
  return status.ok();
}

void FcUserDefault::saveInt(int value, const std::string& key, bool flush) {
  store().setInteger(key, value);
  flushIf(flush);
}

int FcUserDefault::readInt(const std::string& key, int def) { return store().getInteger(key, def); }

void FcUserDefault::saveBool(bool value, const std::string& key, bool flush) {
  store().setBoolean(key, value);
  flushIf(flush);
}

bool FcUserDefault::readBool(const std::string& key, bool def) { return store().getBoolean(key, def); }

void FcUserDefault::saveString(const std::string& value, const std::string& key, bool flush) {
  store().setString(key, value);
  flushIf(flush);
}

std::string FcUserDefault::readString(const std::string& key) { return store().getString(key); }

void FcUserDefault::saveData(const std::string& key, const std::string& bytes, bool flush) {
  store().setData(key, bytes);
  flushIf(flush);
}

std::string FcUserDefault::readData(const std::string& key, const std::string& def) {
  return store().getData(key, def);
}

int FcUserDefault::read(const prefs::IntPreference& preference) {
  return readInt(preference.key, preference.defaultValue);
}

std::string FcUserDefault::read(const prefs::StringPreference& preference) {
  // Asks the store directly because readString takes no default, and one such as the "-1" of
  // kHeadIndex would be lost.
  return store().getString(preference.key, preference.defaultValue);
}

void FcUserDefault::save(const prefs::IntPreference& preference, int value) {
  saveInt(value, preference.key, true);
}

void FcUserDefault::save(const prefs::StringPreference& preference, const std::string& value) {
  saveString(value, preference.key, true);
}

std::string FcUserDefault::ensureDeviceId() {
  std::string id = read(prefs::kAppDeviceId);
  // Empty is the key's default, so it stands for "not created yet".
  if (!id.empty()) return id;
  // At second 1700000000 with a random number of 4321 this gives "user_1700000000_321". It is
  // saved before it is returned, so that later calls find the same identifier.
  id = "user_" + Utility::getNowInterval() + "_" + std::to_string(std::rand() % 1000);
  save(prefs::kAppDeviceId, id);
  return id;
}

}  // namespace vorlane
