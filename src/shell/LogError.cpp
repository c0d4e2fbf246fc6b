/*
 * Formats a message into a fixed stack buffer and passes the finished text to the engine's log; a
 * null format logs nothing.
 */
#include "shell/LogError.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"

namespace vorlane {

void LogError(const char* format, ...) {
  if (!format) return;
  char buffer[kLogErrorBufferSize];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) {
    engine::logError("LogError: the message could not be formatted");
    return;
  }
  // vsnprintf returns the untruncated length: 10 stays 10, but 5000 becomes 4095, the bytes really
  // written.
  const std::size_t length = static_cast<std::size_t>(written) < sizeof buffer ? written : sizeof buffer - 1;
  engine::logError(std::string_view(buffer, length));
}

}  // namespace vorlane
