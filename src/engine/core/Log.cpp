/*
 * Sends log lines to the installed sink, or to standard error when there is none. One mutex guards
 * the sink and the debug switch and stays held while the sink runs, so a sink must not log or call
 * the setters here: a std::mutex cannot be locked twice by one thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "vorlane/BuildConfig.h"

namespace vorlane::engine {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& sink() {
  static LogSink current;
  return current;
}

bool& debugEnabled() {
  static bool enabled = false;
  return enabled;
}

}  // namespace

void logMessage(LogPriority priority, std::string_view message) {
  std::lock_guard lock(sinkMutex());
  // An installed sink receives debug lines even while debug logging is off.
  if (priority == LogPriority::Debug && !debugEnabled() && !sink()) return;
  if (sink()) {
    sink()(priority, message);
    return;
  }
  const char* level = priority == LogPriority::Error ? "E" : "D";
  // A string_view need not end in a null character, so the length is passed as the precision.
  std::fprintf(stderr, "%s/%s: %.*s\n", level, VORLANE_LOG_TAG, static_cast<int>(message.size()),
               message.data());
}

void logDebug(std::string_view message) { logMessage(LogPriority::Debug, message); }
void logError(std::string_view message) { logMessage(LogPriority::Error, message); }

void setLogSink(LogSink newSink) {
  std::lock_guard lock(sinkMutex());
  sink() = std::move(newSink);
}

void setDebugLogging(bool enabled) {
  std::lock_guard lock(sinkMutex());
  debugEnabled() = enabled;
}

}  // namespace vorlane::engine
