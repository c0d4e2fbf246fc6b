/*
 * Finds a puzzle or a stage by splitting its position into a file number and an index within that
 * file's "data" array. getNextPuzzle() keeps the level's current file in its slot through
 * loadPuzzleIfNeeded(), then advances and saves the position; getPuzzleAt() reads a file afresh
 * and touches no slot; stages go through loadGuankaData(), which holds one stage file. These paths
 * meet in readPuzzleFile(), where they share a single repair request. create() runs init(), which
 * restores the positions before the catalogue is handed out.
 */
#include "content/GameEntry.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "content/PuzzleKeys.h"
#include "engine/core/Log.h"
#include "engine/services/PropertyList.h"

namespace vorlane {
namespace {

constexpr const char* kLevelWords[] = {"easy", "normal", "hard", "expert", "master"};
constexpr const char* kIteratorKeys[] = {"KEasyIteratorKey", "KMediumIteratorKey", "KHardIteratorKey",
                                         "KExpertIteratorKey", "KMasterIteratorKey"};
constexpr const char* kDataKey = "data";

// A function-local static is built on first use, here and in defaultConfig(), so neither depends
// on the order in which other files' globals are initialised.
engine::Ref<GameEntry>& instanceSlot() {
  static engine::Ref<GameEntry> instance;
  return instance;
}

GameEntryConfig& defaultConfig() {
  static GameEntryConfig config;
  return config;
}

std::string fileName(const std::string& word, int number) {
  return word + std::to_string(number) + ".dat";
}

}  // namespace

// The new catalogue takes a copy of the default configuration, so a later setDefaultConfig()
// affects it only after releaseInstance() and a fresh start.
GameEntry* GameEntry::getInstance() {
  auto& instance = instanceSlot();
  if (!instance) instance = create(defaultConfig());
  return instance.get();
}

void GameEntry::releaseInstance() { instanceSlot().reset(); }

void GameEntry::setDefaultConfig(GameEntryConfig config) { defaultConfig() = std::move(config); }

engine::Ref<GameEntry> GameEntry::create(GameEntryConfig config) {
  auto entry = engine::makeRef<GameEntry>(std::move(config));
  entry->init();
  return entry;
}

GameEntry::GameEntry(GameEntryConfig config) : config_(std::move(config)) {}

std::string GameEntry::levelWord(int level) { return validLevel(level) ? kLevelWords[level - 1] : ""; }

const char* GameEntry::iteratorKey(int level) { return validLevel(level) ? kIteratorKeys[level - 1] : ""; }

int GameEntry::readInt(const char* key, int defaultValue) const {
  return config_.preferences ? config_.preferences->getInteger(key, defaultValue) : defaultValue;
}

void GameEntry::saveInt(int value, const char* key) {
  if (!config_.preferences) return;
  config_.preferences->setInteger(key, value);
  // A failed flush keeps the value in memory; the next write tries again.
  if (auto flushed = config_.preferences->flush(); !flushed)
    engine::logError("puzzle position not saved: " + flushed.error());
}

void GameEntry::init() {
  // Seeding is tied to the built-in generator, because srand() changes state for the whole
  // process; a supplied generator is used as it is.
  if (!config_.random) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    config_.random = [] { return std::rand(); };
  }
  for (int level = 1; level <= 5; ++level) {
    auto& slot = levels_[level - 1];
    slot.iterator = readInt(iteratorKey(level), -1);
    // Negative means nothing usable was stored, which is also the case on every start without a
    // preference store. Adding 100 keeps a negative draw in range: -7 % 100 is -7, and (-7 + 100)
    // % 100 is 93.
    if (slot.iterator < 0) {
      // A new installation starts each level somewhere among its first hundred puzzles.
      slot.iterator = ((config_.random() % 100) + 100) % 100;
      saveInt(slot.iterator, iteratorKey(level));
    }
    (void)loadPuzzleIfNeeded(slot.iterator, slot.dictionary, slot.fileName, level);
  }
  (void)loadGuankaData(config_.stageIndex ? config_.stageIndex() : 0);
}

// Index 7250 lies in file 2 (7250 / 3000); index 16000 wraps to 1000 and so to file 0.
int GameEntry::getFileNumber(int index) {
  if (index < 0) return 0;
  return (index % kPuzzlesPerList) / kPuzzlesPerFile;
}

// Index 7250 gives 7250 - 6000 = 1250, and 16000 gives 1000. A negative index stays negative (-1
// gives -1), which the callers' range checks turn away.
int GameEntry::getLocalIndex(int index) {
  const int wrapped = index % kPuzzlesPerList;
  return wrapped - kPuzzlesPerFile * getFileNumber(index);
}

int GameEntry::iteratorForLevel(int level) const { return validLevel(level) ? levels_[level - 1].iterator : -1; }

// The file name serves as the cache key: level 2 at index 7250 wants "normal2.dat", and nothing is
// read when `name` already says so.
bool GameEntry::loadPuzzleIfNeeded(int index, std::optional<engine::PlistDict>& dictionary, std::string& name,
                                   int level) {
  const std::string wanted = fileName(levelWord(level), getFileNumber(index));
  if (wanted == name) return true;
  dictionary.reset();
  // Without a puzzle directory a bare file name would be read from the working directory.
  if (config_.puzzleDirectory.empty()) return false;
  auto read = readPuzzleFile(wanted);
  if (!read) return false;
  dictionary = std::move(read);
  name = wanted;
  return true;
}

// Runs at most two rounds: the second reads the file again after a successful repair. Whichever
// file is damaged first uses up the catalogue's one repair; later damage is logged and the file
// given up.
std::optional<engine::PlistDict> GameEntry::readPuzzleFile(const std::string& name) {
  const auto path = config_.puzzleDirectory / name;
  for (int attempt = 0;; ++attempt) {
    auto read = engine::readDictionaryFile(path);
    std::string damage;
    if (read) {
      if (read.value().findArray(kDataKey)) return std::move(read).value();
      damage = "it holds no puzzle list";
    } else {
      std::error_code ec;
      // The error_code overload does not throw for file system errors; it returns false then, so a
      // path that cannot be examined counts as missing.
      if (!std::filesystem::exists(path, ec)) return std::nullopt;
      damage = read.error();
    }
    if (attempt > 0 || repairAsked_ || !config_.repairPuzzleFiles) {
      engine::logError(fmt::format("puzzle file {} is damaged ({})", name, damage));
      return std::nullopt;
    }
    engine::logError(fmt::format("puzzle file {} is damaged ({}); installing the puzzle files again", name, damage));
    // Set before the call, so a failed repair is not repeated and one that reads through this
    // catalogue cannot start another.
    repairAsked_ = true;
    if (!config_.repairPuzzleFiles()) {
      engine::logError("the puzzle files could not be installed again");
      return std::nullopt;
    }
  }
}

// Reads the whole file on each call and keeps none of it, so the level's own file stays in its
// slot.
std::string GameEntry::getPuzzleAt(int level, int index) {
  if (!validLevel(level) || index < 0 || index >= kPuzzlesPerList || config_.puzzleDirectory.empty()) return {};
  const auto dict = readPuzzleFile(fileName(levelWord(level), getFileNumber(index)));
  const auto* data = dict ? dict->findArray(kDataKey) : nullptr;
  const int local = getLocalIndex(index);
  if (!data || local < 0 || local >= static_cast<int>(data->size())) return {};
  const auto* entry = (*data)[local].asString();
  return entry ? *entry : std::string();
}

// The position grows past 15000 and is reduced only when it is looked up. At the very top,
// 2147483647 stands at place 8647 of the list, so the next position is 8648.
void GameEntry::incIteratorForLevel(int level) {
  if (!validLevel(level)) return;
  auto& iterator = levels_[level - 1].iterator;
  // A stored position near the top of the int range wraps instead of overflowing; the list
  // itself repeats every 15000 puzzles, so the place in it is kept.
  iterator = iterator == INT_MAX ? iterator % kPuzzlesPerList + 1 : iterator + 1;
  saveInt(iterator, iteratorKey(level));
}

// Every failure returns before the position moves, so the next call tries the same puzzle again
// and none is skipped. The last played level is likewise saved only when a puzzle is really dealt.
std::string GameEntry::getNextPuzzle(int level) {
  if (!validLevel(level)) return {};
  auto& slot = levels_[level - 1];
  // The name check is on the slot's own file, so a failed load is retried on the next call.
  if (!loadPuzzleIfNeeded(slot.iterator, slot.dictionary, slot.fileName, level) || !slot.dictionary) return {};
  const auto* data = slot.dictionary->findArray(kDataKey);
  if (!data) return {};
  const int local = getLocalIndex(slot.iterator);
  if (local < 0 || local >= static_cast<int>(data->size())) return {};
  const auto* entry = (*data)[local].asString();
  if (!entry) return {};
  const std::string puzzle = *entry;
  saveInt(level, puzzlekeys::kLastPlayLevel);
  incIteratorForLevel(level);
  return puzzle;
}

int GameEntry::getGuankaFileNumber(int position) {
  if (position < 0) return 0;
  return (position % kPuzzlesPerList) / kPuzzlesPerFile;
}

// Does not wrap, unlike getLocalIndex(): 7250 gives 1250, but 16000 stays 16000.
// getGuankaAtIndex() gets here only after loadGuankaData() has refused positions from 15000 up.
int GameEntry::getGuankaLocalIndex(int position) {
  if (position < 0) return position;
  return position - kPuzzlesPerFile * getGuankaFileNumber(position);
}

// The pointer leads to the catalogue's own array, whose contents change when another stage file is
// loaded.
const engine::PlistArray* GameEntry::getGuankaArray() const {
  return guankaArray_ ? &*guankaArray_ : nullptr;
}

bool GameEntry::loadGuankaData(int position) {
  if (position < 0 || position >= kPuzzlesPerList) return false;
  const int number = getGuankaFileNumber(position);
  if (guankaArray_ && number == guankaFileNumber_) return true;
  if (config_.puzzleDirectory.empty()) return false;
  auto read = readPuzzleFile(fileName("guanka", number));
  if (!read) return false;
  const auto* data = read->findArray(kDataKey);
  if (!data || data->empty()) return false;
  // The array and its number change together, and only once the new list is known to have entries,
  // so a failed load leaves the earlier stage file in use.
  guankaArray_ = *data;
  guankaFileNumber_ = number;
  return true;
}

std::string GameEntry::getGuankaAtIndex(int position) {
  if (!loadGuankaData(position)) return {};
  const int local = getGuankaLocalIndex(position);
  if (local < 0 || local >= static_cast<int>(guankaArray_->size())) return {};
  const auto* entry = (*guankaArray_)[local].asString();
  return entry ? *entry : std::string();
}

}  // namespace vorlane
