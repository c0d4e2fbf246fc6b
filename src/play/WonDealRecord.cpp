/*
 * Keeps a short list of won deal numbers without duplicates, oldest first, and mirrors it to a
 * property list. Loading filters and trims what the file holds; each new win is added in memory
 * first and then the whole list is written out again.
 */
#include "play/WonDealRecord.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/services/PropertyList.h"
#include "play/SnapshotCodec.h"
#include "storage/FcFileUtil.h"

namespace vorlane {

std::string WonDealRecord::defaultPath() { return FcFileUtil::getRootDirectory() + kWonDealsFileName; }

WonDealRecord WonDealRecord::load(const std::string& path) {
  WonDealRecord record;
  // Set before the early returns, so a record that came up empty still writes to this file at the
  // next new win.
  record.path_ = path;
  if (!FcFileUtil::fileExist(path)) return record;
  auto dict = engine::readDictionaryFile(path);
  if (!dict) {
    record.loadProblem_ = dict.error();
    return record;
  }
  const engine::PlistArray* data = dict.value().findArray(kWonDealsKey);
  if (data == nullptr) {
    record.loadProblem_ = std::string(path) + ": no \"" + kWonDealsKey + "\" array";
    return record;
  }
  // A set beside the list keeps the load linear in the file's length, however long a file
  // written by hand is.
  std::unordered_set<int> seen;
  for (const engine::PlistValue& entry : *data) {
    auto number = decodeNumber(entry, kWonDealsKey);
    if (!number) {
      // Each bad entry overwrites the message, so the last one is what loadProblem() reports.
      record.loadProblem_ = path + ": " + number.error().message;
      continue;
    }
    // A repeated number keeps its first place: 5, 7, 5 loads as 5, 7.
    if (seen.insert(number.value()).second) record.numbers_.push_back(number.value());
  }
  // A file written by hand may hold more; keep the newest.
  if (record.numbers_.size() > kMaxEntries)
    record.numbers_.erase(record.numbers_.begin(), record.numbers_.end() - kMaxEntries);
  return record;
}

bool WonDealRecord::contains(int number) const {
  return std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end();
}

// A number already held returns before anything changes, so the file is not rewritten and the deal
// does not move to the newest end.
bool WonDealRecord::addWindowsFreeCellWinNumber(int number) {
  if (contains(number)) return false;
  numbers_.push_back(number);
  while (numbers_.size() > kMaxEntries) numbers_.erase(numbers_.begin());
  if (path_.empty()) return true;

  engine::PlistArray data;
  data.reserve(numbers_.size());
  // Numbers are written as strings, the form decodeNumber() reads back in load().
  for (int won : numbers_) data.emplace_back(encodeNumber(won));
  engine::PlistDict dict;
  dict.set(kWonDealsKey, std::move(data));
  const engine::Status written = engine::writePropertyListFile(path_, engine::PlistValue(std::move(dict)));
  lastWriteFailed_ = !written.ok();
  if (lastWriteFailed_) engine::logError("cannot record the won deal: " + written.error());
  return true;
}

}  // namespace vorlane
