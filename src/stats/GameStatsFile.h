#pragma once
// "statistics.plist" in the data folder: the statistics as a property list, numbers as "%d"
// strings. Written atomically after every change. A file that cannot be read as statistics is
// moved aside to "statistics.plist.damaged" (replacing an older one) and a fresh record starts,
// so one bad byte never stops the game nor loses the file for good.
//
// {"version": "1",
//  "totals": {"0": {"played", "won", "streak", "beststreak", "besttime", "wontime",
//                   "wonmoves", "hints", "assisted"}, "1": {...}, ...},
//  "recent": [{"kind", "deal", "result", "time", "moves", "hints", "assisted"}, ...],
//  "current": {"0": {"kind", "deal", "hints", "answer", "day"}, ...},   (games in play by slot)
//  "daily": ["20261224", ...]}

#include <string>

#include "engine/services/PlistValue.h"
#include "engine/services/Result.h"
#include "stats/GameStats.h"

namespace vorlane {

inline constexpr const char* kStatsFileName = "statistics.plist";
inline constexpr const char* kStatsDamagedSuffix = ".damaged";

engine::PlistDict writeStats(const GameStats& stats);
// Everything present and well formed, else what was wrong.
engine::Result<GameStats> readStats(const engine::PlistDict& dict);

// The record behind the statistics page and the play page: loaded once, saved on every change.
class GameStatsFile {
 public:
  // Root directory + "statistics.plist".
  static std::string defaultPath();

  // A missing file gives an empty record; a damaged one is moved aside first (loadProblem()
  // says what was wrong).
  static GameStatsFile load(const std::string& path);
  // The record every page shares, loaded from defaultPath() on first use (and again when the
  // data folder has changed, as it does between tests).
  static GameStatsFile& shared();

  GameStats& stats() { return stats_; }
  const GameStats& stats() const { return stats_; }
  // Writes the record; a failure is logged, the record kept in memory and written again with
  // the next change.
  bool save();
  const std::string& path() const { return path_; }
  const std::string& loadProblem() const { return loadProblem_; }

 private:
  std::string path_;
  GameStats stats_;
  std::string loadProblem_;
};

}  // namespace vorlane
