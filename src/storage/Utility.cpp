/*
 * Implements the time, path, text and sealing helpers without keeping state between calls. The
 * four sealing functions all end in runCipher and differ only in the key and the direction; the
 * two file-time functions share one stat call and differ only in how they print the result.
 * Failure is reported as an empty string throughout.
 */
#include "storage/Utility.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

#include "content/DES_C.h"
#include "storage/SealingKey.h"

namespace vorlane {
namespace {

std::string runCipher(const std::string& input, const std::string& key, bool decrypt) {
  if (input.empty() || key.empty()) return {};
  // One fresh cipher per call: the unpacking thread and the main thread seal at the same time.
  DES_C des;
  std::string padded = input;
  // Rounds up to whole blocks of 8: 13 bytes become (13 + 7) / 8 * 8 = 16, and 16 stay 16. The
  // original length is stored nowhere, so opened text can end in up to seven zero bytes that the
  // caller has to deal with.
  padded.resize((input.size() + 7) / 8 * 8, '\0');
  std::string out(padded.size(), '\0');
  int outLength = 0;
  // A cipher failure gives the same empty result as an empty input, so callers cannot tell them
  // apart. On success the output is cut to the length the cipher reports.
  if (!des.Des_Go(out.data(), padded.data(), static_cast<long>(padded.size()), key.data(),
                  static_cast<int>(key.size()), outLength, decrypt))
    return {};
  out.resize(static_cast<std::size_t>(outLength));
  return out;
}

// Leaves `when` untouched on failure. The status-change time also moves when the file is written
// or its mode changes, so it can be later than the file's first appearance.
bool statusChangeTime(const std::string& path, std::time_t& when) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
  when = info.st_ctime;
  return true;
}

}  // namespace

std::string Utility::getNowInterval() { return std::to_string(static_cast<long>(std::time(nullptr))); }

std::int32_t Utility::getNowIntervalInt() { return static_cast<std::int32_t>(std::time(nullptr)); }

long Utility::getMillSecond() { return static_cast<long>(std::clock()); }

float Utility::distanceWithTwoRect(const engine::Rect& a, const engine::Rect& b) {
  const auto ca = a.centre();
  const auto cb = b.centre();
  return std::hypot(ca.x - cb.x, ca.y - cb.y);
}

std::string Utility::lastPathComponent(const char* path) {
  if (!path) return {};
  std::string text = path;
  // Just one slash is dropped: "/" and "a//" both give an empty name.
  if (!text.empty() && text.back() == '/') text.pop_back();
  const auto slash = text.rfind('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

std::string Utility::deletePathExtension(const char* path) {
  if (!path) return {};
  const std::string text = path;
  const auto dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(0, dot);
}

std::string Utility::extractExtension(const char* path) {
  if (!path) return {};
  const std::string text = path;
  // The dot is sought in the whole path, not only in its last part: "a.b/c" gives "b/c". Pass a
  // bare file name where directories may contain dots.
  const auto dot = text.rfind('.');
  return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

std::string Utility::stringByReplacingOccurrencesOfString(const std::string& text, const std::string& from,
                                                          const std::string& to) {
  // An empty `from` would be found at every position without moving `pos` on, and the loop would
  // never end.
  if (from.empty()) return text;
  std::string out;
  std::size_t pos = 0;
  // Searching resumes behind the match in the source text: replacing "aa" by "b" in "aaa" copies
  // nothing, adds "b", moves to position 2 and leaves the last "a" for the final append, giving
  // "ba".
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out += to;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string Utility::getFileCreateTime(const std::string& path) {
  std::time_t when = 0;
  if (!statusChangeTime(path, when)) return {};
  std::tm local{};
  // localtime_r fills the caller's own structure, where localtime would use a buffer shared
  // between threads. Years count from 1900 and months from 0, so May 2024 arrives as 124 and 4.
  localtime_r(&when, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

std::string Utility::getFileCreateTimeInterval(const std::string& path) {
  std::time_t when = 0;
  if (!statusChangeTime(path, when)) return {};
  return std::to_string(static_cast<long>(when));
}

std::string Utility::encrptData(const std::string& text) {
  return runCipher(text, std::string(detail::sealingKey()), false);
}

std::string Utility::decryptData(const std::string& sealed) {
  return runCipher(sealed, std::string(detail::sealingKey()), true);
}

std::string Utility::sealWithKey(const std::string& text, const std::string& key) {
  return runCipher(text, key, false);
}

std::string Utility::openWithKey(const std::string& sealed, const std::string& key) {
  return runCipher(sealed, key, true);
}

}  // namespace vorlane
