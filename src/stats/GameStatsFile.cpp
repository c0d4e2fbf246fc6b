/*
 * Converts GameStats to and from a property list and keeps that list on disk. writeStats and
 * readStats mirror each other and must agree on the keys; both run the totals through one field
 * table. Reading is all or nothing: the first bad entry fails the whole file, and load then tries
 * to move it aside and starts with empty statistics. shared() holds one record for the current
 * default path, and save() writes a record's statistics back to its path.
 */
#include "stats/GameStatsFile.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/PropertyList.h"
#include "play/SnapshotCodec.h"
#include "storage/FcFileUtil.h"

namespace vorlane {
namespace {

using engine::PlistArray;
using engine::PlistDict;
using engine::PlistValue;

constexpr const char* kVersion = "1";

// Ties a file key to a CategoryStats member. Exactly one of the two pointers is set in each row,
// and a null wide is what selects narrow.
struct IntField {
  const char* key;
  std::int64_t CategoryStats::*wide;
  int CategoryStats::*narrow;
};

// Writing and reading both loop over this table, so a new row is written and also required at
// once: totals stored without that key are then refused by count().
const IntField kTotalsFields[] = {
    {"played", nullptr, &CategoryStats::played},
    {"won", nullptr, &CategoryStats::won},
    {"streak", nullptr, &CategoryStats::currentStreak},
    {"beststreak", nullptr, &CategoryStats::bestStreak},
    {"besttime", nullptr, &CategoryStats::bestSeconds},
    {"wontime", &CategoryStats::wonSeconds, nullptr},
    {"wonmoves", &CategoryStats::wonMoves, nullptr},
    {"hints", &CategoryStats::hints, nullptr},
    {"assisted", nullptr, &CategoryStats::assistedWins},
};

std::string number(std::int64_t value) { return fmt::format("{}", value); }

// A whole number that is not negative, under `key` of `dict`.
engine::Result<int> count(const PlistDict& dict, const char* key, const std::string& where) {
  // A missing key is an error and not a zero, so an incomplete entry cannot pass for an empty one.
  const PlistValue* value = dict.find(key);
  if (value == nullptr) return engine::Error(fmt::format("{}: \"{}\" is missing", where, key));
  auto read = decodeNumber(*value, key);
  if (!read) return engine::Error(where + ": " + read.error().message);
  if (read.value() < 0) return engine::Error(fmt::format("{}: \"{}\" is negative", where, key));
  return read.value();
}

PlistDict writeTotals(const CategoryStats& totals) {
  PlistDict dict;
  // The conditional gives both branches one type, so an int member is widened to 64 bits before it
  // is formatted.
  for (const IntField& field : kTotalsFields)
    dict.set(field.key, number(field.wide ? totals.*field.wide : totals.*field.narrow));
  return dict;
}

engine::Result<CategoryStats> readTotals(const PlistDict& dict, const std::string& where) {
  CategoryStats totals;
  for (const IntField& field : kTotalsFields) {
    auto value = count(dict, field.key, where);
    if (!value) return engine::Error{value.error()};
    if (field.wide)
      totals.*field.wide = value.value();
    else
      totals.*field.narrow = value.value();
  }
  // Totals of 3 played and 4 won are refused, which keeps winPercent() from going above 100.
  if (totals.won > totals.played) return engine::Error(where + ": more won than played");
  return totals;
}

}  // namespace

PlistDict writeStats(const GameStats& stats) {
  PlistDict dict;
  dict.set("version", kVersion);
  PlistDict totals;
  // Includes category 0: the overall totals are stored on their own and not rebuilt from the other
  // categories when loading.
  for (int c = 0; c < kStatsCategoryCount; ++c) totals.set(number(c), writeTotals(stats.totals(c)));
  dict.set("totals", std::move(totals));
  PlistArray recent;
  // Written oldest first, the order setRecent relies on when it trims from the front.
  for (const PlayedGame& game : stats.recent()) {
    PlistDict entry;
    entry.set("kind", number(game.category));
    entry.set("deal", number(game.deal));
    entry.set("result", number(static_cast<int>(game.outcome)));
    entry.set("time", number(game.seconds));
    entry.set("moves", number(game.moves));
    entry.set("hints", number(game.hints));
    entry.set("assisted", number(game.assisted ? 1 : 0));
    recent.emplace_back(std::move(entry));
  }
  dict.set("recent", std::move(recent));
  PlistDict current;
  // The slot number becomes the key, so each unfinished game returns to its own slot.
  for (const auto& [slot, game] : stats.gamesInProgress()) {
    PlistDict entry;
    entry.set("kind", number(game.category));
    entry.set("deal", number(game.deal));
    entry.set("hints", number(game.hints));
    entry.set("answer", number(game.answerShown ? 1 : 0));
    entry.set("day", number(game.dailyDay));
    current.set(number(slot), std::move(entry));
  }
  dict.set("current", std::move(current));
  PlistArray daily;
  for (int day : stats.dailyWins()) daily.emplace_back(number(day));
  dict.set("daily", std::move(daily));
  return dict;
}

engine::Result<GameStats> readStats(const PlistDict& dict) {
  const std::string* version = dict.findString("version");
  if (version == nullptr || *version != kVersion) return engine::Error("not a statistics file of version 1");
  GameStats stats;
  const PlistValue* totalsValue = dict.find("totals");
  // A value that is not a dictionary also ends up null here and gets the same error as an absent
  // one.
  const PlistDict* totals = totalsValue ? totalsValue->asDict() : nullptr;
  if (totals == nullptr) return engine::Error("\"totals\" is missing");
  for (int c = 0; c < kStatsCategoryCount; ++c) {
    const PlistValue* entry = totals->find(number(c));
    // A kind added by a later version is simply not there in an older file.
    if (entry == nullptr) continue;
    if (entry->asDict() == nullptr) return engine::Error(fmt::format("totals {} is not a dictionary", c));
    auto read = readTotals(*entry->asDict(), fmt::format("totals {}", c));
    if (!read) return engine::Error{read.error()};
    stats.mutableTotals(c) = read.value();
  }
  const PlistArray* recent = dict.findArray("recent");
  if (recent == nullptr) return engine::Error("\"recent\" is missing");
  std::vector<PlayedGame> games;
  for (std::size_t i = 0; i < recent->size(); ++i) {
    const PlistDict* entry = (*recent)[i].asDict();
    const std::string where = fmt::format("recent game {}", i + 1);
    if (entry == nullptr) return engine::Error(where + " is not a dictionary");
    PlayedGame game;
    // The value of keys[k] goes to targets[k], so both lists must keep the same order. Places 2
    // and 6 go through temporary ints, because outcome is an enum and assisted a bool.
    int* targets[] = {&game.category, &game.deal, nullptr, &game.seconds, &game.moves, &game.hints, nullptr};
    const char* keys[] = {"kind", "deal", "result", "time", "moves", "hints", "assisted"};
    int result = 0;
    int assisted = 0;
    targets[2] = &result;
    targets[6] = &assisted;
    for (std::size_t k = 0; k < std::size(keys); ++k) {
      auto value = count(*entry, keys[k], where);
      if (!value) return engine::Error{value.error()};
      *targets[k] = value.value();
    }
    // count() has already refused negative results, so only the upper bound is tested. Kind 0 is
    // refused too, as it stands for the overall totals and not for a kind of game.
    if (!isStatsCategory(game.category) || result > 2) return engine::Error(where + " is of no known kind or result");
    game.outcome = static_cast<GameOutcome>(result);
    game.assisted = assisted != 0;
    games.push_back(game);
  }
  stats.setRecent(std::move(games));
  const PlistValue* currentValue = dict.find("current");
  const PlistDict* current = currentValue ? currentValue->asDict() : nullptr;
  if (current == nullptr) return engine::Error("\"current\" is missing");
  for (std::size_t i = 0; i < current->size(); ++i) {
    const PlistDict* entry = current->valueAt(i).asDict();
    // Wrapping the key in a PlistValue lets the slot number go through the same decoder as the
    // values.
    auto slot = decodeNumber(PlistValue(current->keyAt(i)), "current");
    if (entry == nullptr || !slot) return engine::Error("\"current\" holds something that is not a game");
    GameInProgress game;
    int answer = 0;
    int* targets[] = {&game.category, &game.deal, &game.hints, &answer, &game.dailyDay};
    const char* keys[] = {"kind", "deal", "hints", "answer", "day"};
    for (std::size_t k = 0; k < std::size(keys); ++k) {
      auto read = count(*entry, keys[k], "the current game");
      if (!read) return engine::Error{read.error()};
      *targets[k] = read.value();
    }
    // finishGame later uses the category as an array index, so an unknown kind must not get in.
    if (!isStatsCategory(game.category)) return engine::Error("the current game is of no known kind");
    game.answerShown = answer != 0;
    stats.setInProgress(slot.value(), game);
  }
  const PlistArray* daily = dict.findArray("daily");
  if (daily == nullptr) return engine::Error("\"daily\" is missing");
  std::vector<int> days;
  for (const PlistValue& entry : *daily) {
    auto day = decodeNumber(entry, "daily");
    if (!day || !isValidDayNumber(day.value())) return engine::Error("\"daily\" holds something that is not a date");
    days.push_back(day.value());
  }
  // Sorts the days and drops duplicates, so their order in the file does not matter.
  stats.setDailyWins(std::move(days));
  return stats;
}

std::string GameStatsFile::defaultPath() { return FcFileUtil::getRootDirectory() + kStatsFileName; }

GameStatsFile GameStatsFile::load(const std::string& path) {
  GameStatsFile file;
  // Set before the early returns, so that a first run without a file can still save to this path
  // later.
  file.path_ = path;
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return file;
  auto dict = engine::readDictionaryFile(path);
  if (dict) {
    auto stats = readStats(dict.value());
    if (stats) {
      file.stats_ = std::move(stats).value();
      return file;
    }
    file.loadProblem_ = path + ": " + stats.error();
  } else {
    file.loadProblem_ = dict.error();
  }
  std::error_code error;
  // Renaming frees the path for the next save while the unreadable contents stay available under
  // the suffixed name.
  std::filesystem::rename(path, path + kStatsDamagedSuffix, error);
  if (error) file.loadProblem_ += "; it could not be moved aside: " + error.message();
  engine::logError("statistics: " + file.loadProblem_ + "; starting afresh");
  return file;
}

GameStatsFile& GameStatsFile::shared() {
  static GameStatsFile record;
  static bool loaded = false;
  const std::string path = defaultPath();
  // A changed default path replaces the record's contents in place, so references handed out
  // earlier see the newly loaded statistics.
  if (!loaded || record.path_ != path) {
    record = load(path);
    loaded = true;
  }
  return record;
}

bool GameStatsFile::save() {
  // A record without a path lives in memory only, and saving it counts as success.
  if (path_.empty()) return true;
  const engine::Status written = engine::writePropertyListFile(path_, PlistValue(writeStats(stats_)));
  if (!written.ok()) engine::logError("cannot write the statistics: " + written.error());
  return written.ok();
}

}  // namespace vorlane
