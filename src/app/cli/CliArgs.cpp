/*
 * Turns argument text into integers and spots a help request.
 */
#include "app/cli/CliArgs.h"

#include <charconv>

namespace vorlane::cli {

std::optional<int> parseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // "12x" reads as 12 but leaves ptr short of end, so it is refused like an overflow.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool wantsHelp(const VerbArgs& args) {
  for (const auto& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace vorlane::cli
