#pragma once
// Error lines for the log, formatted like printf. The text is cut to fit a buffer of 4096
// bytes (4095 bytes of text), so a runaway message cannot flood the log.

#include <cstddef>

namespace vorlane {

inline constexpr std::size_t kLogErrorBufferSize = 4096;

void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vorlane
