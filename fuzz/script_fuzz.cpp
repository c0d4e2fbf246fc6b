// Scripted input files (--script): any text is read whole or refused with the line at fault.

#include "FuzzSupport.h"
#include "engine/core/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorlane::engine::ScriptRunner runner(vorlane::engine::ScriptCommands::standard());
  const std::string error = runner.loadText(std::string(vorlane::fuzz::asText(data, size)), "fuzz.txt");
  if (!error.empty()) FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
  return 0;
}
