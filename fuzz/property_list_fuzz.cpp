// Property lists (saved games, preferences, puzzle files): whatever parses writes back and
// parses again to the same value.

#include "FuzzSupport.h"
#include "engine/services/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = vorlane::engine::parsePropertyList(vorlane::fuzz::asText(data, size));
  if (!parsed) return 0;
  auto written = vorlane::engine::serializePropertyList(parsed.value());
  if (!written) return 0;  // a string holding a zero byte cannot be written as XML
  auto again = vorlane::engine::parsePropertyList(written.value());
  FUZZ_CHECK(again.ok());
  FUZZ_CHECK(again.value() == parsed.value());
  return 0;
}
