// The preferences file as found on disk: the store opens it (or sets it aside), answers every
// kind of lookup, and writes a file it can open again.

#include <fstream>

#include "FuzzSupport.h"
#include "engine/services/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = vorlane::fuzz::scratchFolder() / "preferences";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  const auto file = folder / vorlane::engine::PreferenceStore::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  vorlane::engine::PreferenceStore store;
  (void)store.open(file);
  for (const char* key : {"KUserToken", "KUserScoreKey", "KThemeBackgroundType", "KSettingSoundEnable", ""}) {
    (void)store.getInteger(key, 0);
    (void)store.getString(key);
    (void)store.getBoolean(key, false);
    (void)store.getData(key);
  }
  store.setInteger("KFuzzed", 1);
  if (store.flush()) {
    vorlane::engine::PreferenceStore reopened;
    FUZZ_CHECK(reopened.open(file).ok());
    FUZZ_CHECK(reopened.getInteger("KFuzzed", 0) == 1);
  }
  return 0;
}
