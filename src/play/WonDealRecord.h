#pragma once
// The record of won numbered deals, "wonarray.dat" in the root directory: despite its name a
// property list {"data": ["%d", ...]}, oldest win first, at most 100 entries. It keeps a deal
// from paying twice; a deal that has dropped out of the last 100 pays again.

#include <cstddef>
#include <string>
#include <vector>

namespace vorlane {

inline constexpr const char* kWonDealsFileName = "wonarray.dat";
inline constexpr const char* kWonDealsKey = "data";

class WonDealRecord {
 public:
  static constexpr std::size_t kMaxEntries = 100;

  // Root directory + "wonarray.dat".
  static std::string defaultPath();

  // A record with no file behind it: nothing is written.
  WonDealRecord() = default;
  // Reads `path`. A missing, unreadable or damaged file gives an empty record (entries that
  // are not numbers are dropped, the others kept); loadProblem() says what was wrong.
  static WonDealRecord load(const std::string& path);

  bool contains(int number) const;
  // Appends a deal not yet recorded, drops the oldest beyond 100 and rewrites the file.
  // Answers whether the number was new, which decides the points, even when the write fails
  // (that is logged and tried again with the next win).
  bool addWindowsFreeCellWinNumber(int number);

  const std::vector<int>& numbers() const { return numbers_; }
  const std::string& loadProblem() const { return loadProblem_; }
  bool lastWriteFailed() const { return lastWriteFailed_; }

 private:
  std::string path_;
  std::vector<int> numbers_;
  std::string loadProblem_;
  bool lastWriteFailed_ = false;
};

}  // namespace vorlane
