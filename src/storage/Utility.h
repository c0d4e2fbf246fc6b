#pragma once
// Small stateless helpers used all over the game: times, path pieces, text replacement, the
// saved-game order, and sealing whole strings with the build's key.

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace vorlane {

class Utility {
 public:
  // Seconds since the epoch as decimal text, and as a 32-bit number.
  static std::string getNowInterval();
  static std::int32_t getNowIntervalInt();
  // Processor time of the whole process in clock() ticks, not wall time.
  static long getMillSecond();

  // Distance between the centres of two rectangles.
  static float distanceWithTwoRect(const engine::Rect& a, const engine::Rect& b);

  // "a/b/c.png" gives "c.png"; one trailing "/" is ignored ("a/b/" gives "b").
  static std::string lastPathComponent(const char* path);
  // Everything before the last "." ("a.b/c" gives "a"); unchanged without a ".".
  static std::string deletePathExtension(const char* path);
  // The text after the last "."; empty without a ".".
  static std::string extractExtension(const char* path);
  // Every occurrence of `from`, left to right without overlaps, replaced by `to`; the inserted
  // text is not searched again. An empty `from` changes nothing.
  static std::string stringByReplacingOccurrencesOfString(const std::string& text, const std::string& from,
                                                          const std::string& to);

  // The file's status-change time in local time, "2024-05-01 09:07"; empty when the file
  // cannot be examined.
  static std::string getFileCreateTime(const std::string& path);
  // The same time in seconds since the epoch as decimal text; empty likewise.
  static std::string getFileCreateTimeInterval(const std::string& path);

  // Sorts saved-game items oldest first by their `timeStamp` text, compared byte by byte.
  template <typename ItemPointer>
  static void sortVector(std::vector<ItemPointer>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemPointer& a, const ItemPointer& b) { return a->timeStamp < b->timeStamp; });
  }

  // Seals a text with the build's key: ceil(n / 8) * 8 bytes for n bytes of text (the text
  // zero-filled to whole blocks, then enciphered); empty for an empty text.
  static std::string encrptData(const std::string& text);
  // Opens sealed bytes; the result keeps the zero fill. Input that is not whole blocks is
  // zero-filled first.
  static std::string decryptData(const std::string& sealed);

  // The same with a key of 1 to 16 bytes (tools and tests).
  static std::string sealWithKey(const std::string& text, const std::string& key);
  static std::string openWithKey(const std::string& sealed, const std::string& key);
};

}  // namespace vorlane
