// Sealed data from outside (stored scores, packs, `vorlane-cli unseal`): any bytes open, with
// the build's key or a given one, to whole zero-filled blocks, and sealing those again gives
// the same whole blocks back.

#include "FuzzSupport.h"
#include "storage/Utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(vorlane::fuzz::asText(data, size));
  const std::string opened = vorlane::Utility::decryptData(bytes);
  FUZZ_CHECK(opened.size() == (bytes.size() + 7) / 8 * 8);
  std::string filled = bytes;
  filled.resize(opened.size(), '\0');
  FUZZ_CHECK(vorlane::Utility::encrptData(opened) == filled);

  // The first byte says how long a key of its own is (1 to 8 bytes), the rest is the data.
  if (size < 2) return 0;
  const std::size_t keyLength = 1 + data[0] % 8;
  if (size < 1 + keyLength) return 0;
  const std::string key = bytes.substr(1, keyLength);
  const std::string sealed = bytes.substr(1 + keyLength);
  const std::string withKey = vorlane::Utility::openWithKey(sealed, key);
  FUZZ_CHECK(withKey.size() == (sealed.size() + 7) / 8 * 8);
  return 0;
}
