// Base64 as the server and the stored scores carry it: what decodes encodes back to text that
// decodes to the same bytes, and any bytes survive the trip.

#include "FuzzSupport.h"
#include "engine/services/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = vorlane::fuzz::asText(data, size);
  if (const auto decoded = vorlane::engine::base64Decode(text)) {
    const auto again = vorlane::engine::base64Decode(vorlane::engine::base64Encode(*decoded));
    FUZZ_CHECK(again && *again == *decoded);
  }
  const auto trip = vorlane::engine::base64Decode(vorlane::engine::base64Encode(text));
  FUZZ_CHECK(trip && *trip == text);
  return 0;
}
