/*
 * Turns each answered request into one text line and collects the lines in a stdio buffer that a
 * background thread empties about every 200 ms. Requests go through write(), which formats and
 * buffers; note() flushes at once. The destructor stops and joins the thread before a last flush,
 * and leaves the stream open.
 */
#include "AccessLog.h"

#include <chrono>
#include <cinttypes>
#include <ctime>

namespace vorlane::server {

std::string accessLogLine(const GameRequest& request, const GameResponse& response, double milliseconds,
                          std::int64_t unixMilliseconds) {
  const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &utc);
  const std::string path = request.target.substr(0, request.target.find('?'));
  char line[512];
  // An empty field becomes "-" so the columns keep their places. At 1500 ms the time reads
  // 1970-01-01T00:00:01.500Z.
  std::snprintf(line, sizeof line, "%s.%03dZ %s %s %.200s %d %s %.3fms%s", when,
                static_cast<int>(unixMilliseconds % 1000), request.client.empty() ? "-" : request.client.c_str(),
                request.method.empty() ? "-" : request.method.c_str(), path.empty() ? "-" : path.c_str(),
                response.httpStatus, response.protocolStatus.empty() ? "-" : response.protocolStatus.c_str(),
                milliseconds, response.internalError ? " error=internal" : "");
  // The path is the client's text: no control character may break the line.
  std::string text = line;
  // The unsigned cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

AccessLog::AccessLog(std::FILE* out) : out_(out) {
  // setvbuf has to come before any output on the stream.
  std::setvbuf(out_, nullptr, _IOFBF, 1 << 16);
  flusher_ = std::thread([this] { flushLoop(); });
}

AccessLog::~AccessLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  flusher_.join();
  std::fflush(out_);
}

void AccessLog::write(const GameRequest& request, const GameResponse& response, double milliseconds) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // The line feed joins the text before the single fwrite, so lines from different threads do not
  // mix.
  const std::string line = accessLogLine(request, response, milliseconds, now) + "\n";
  std::fwrite(line.data(), 1, line.size(), out_);
}

void AccessLog::note(const std::string& text) {
  std::fprintf(out_, "vorlane-server: %s\n", text.c_str());
  std::fflush(out_);
}

void AccessLog::flushLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Waiting releases the mutex, so the destructor can set stopping_.
    wake_.wait_for(lock, std::chrono::milliseconds(200));
    std::fflush(out_);
  }
}

}  // namespace vorlane::server
