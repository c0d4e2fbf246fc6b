// The string tables: every line is an entry or counted as skipped, and an entry read back from
// what it was written as is the same entry.

#include "FuzzSupport.h"
#include "shell/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorlane::StringTableParse parsed = vorlane::parseStringTable(vorlane::fuzz::asText(data, size));
  FUZZ_CHECK(parsed.skipped >= 0);
  std::string written;
  for (const auto& [key, text] : parsed.entries) {
    FUZZ_CHECK(key.find(';') == std::string::npos && key.find('=') == std::string::npos);
    FUZZ_CHECK(text.find(';') == std::string::npos && text.find('=') == std::string::npos);
    written += "\"" + key + "\" = \"" + text + "\";\n";
  }
  const vorlane::StringTableParse again = vorlane::parseStringTable(written);
  FUZZ_CHECK(again.entries == parsed.entries);
  FUZZ_CHECK(again.skipped == 0);
  return 0;
}
