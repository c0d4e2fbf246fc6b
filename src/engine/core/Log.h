#pragma once
// The game's log: debug lines and error lines, written to standard error with the build's tag.
// Tests can capture what is logged with a sink.

#include <functional>
#include <string_view>

namespace vorlane::engine {

enum class LogPriority { Debug, Error };

void logDebug(std::string_view message);
void logError(std::string_view message);
void logMessage(LogPriority priority, std::string_view message);

// Replaces where log lines go (standard error by default); an empty function restores the default.
using LogSink = std::function<void(LogPriority, std::string_view)>;
void setLogSink(LogSink sink);

// Debug lines are dropped unless enabled (the game enables them with --verbose).
void setDebugLogging(bool enabled);

}  // namespace vorlane::engine
