#pragma once
// The catalogue of prepared puzzles per difficulty level and of the stage ladder, read from
// the files the puzzle packs install. Each level walks through 15000 puzzles (five files of
// 3000, wrapping around) from a position kept in the preferences; one file per level and one
// stage file are held in memory at a time.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/RefCounted.h"
#include "engine/services/PlistValue.h"
#include "engine/services/PreferenceStore.h"

namespace vorlane {

struct GameEntryConfig {
  std::filesystem::path puzzleDirectory;
  engine::PreferenceStore* preferences = nullptr;  // not owned; none keeps positions in memory only
  // Draws the starting places of a fresh installation; by default the C library generator,
  // seeded with the time when the catalogue starts.
  std::function<int()> random;
  // The player's stage index (the score keeper's), read once at start to load its stage file.
  std::function<int()> stageIndex;
  // Installs the puzzle files again after one turned out damaged (the game unpacks the packs
  // again); true when it did. Asked at most once per catalogue; none leaves the file as it is.
  std::function<bool()> repairPuzzleFiles;
};

class GameEntry : public engine::RefCounted {
 public:
  static constexpr int kPuzzlesPerFile = 3000;
  static constexpr int kFilesPerList = 5;
  static constexpr int kPuzzlesPerList = kPuzzlesPerFile * kFilesPerList;  // 15000

  // The process-wide catalogue, created and started on first use with the game's
  // configuration (see setDefaultConfig); released when the application ends.
  static GameEntry* getInstance();
  static void releaseInstance();
  // What getInstance() starts the catalogue with; the application sets it at launch.
  static void setDefaultConfig(GameEntryConfig config);

  // A started catalogue (tests and the default instance).
  static engine::Ref<GameEntry> create(GameEntryConfig config);
  explicit GameEntry(GameEntryConfig config);  // use create(), which also starts it

  // Levels 1 (easy) to 5 (master); anything else has no list.
  std::string getNextPuzzle(int level);
  // The entry at `index` (0 to 14999) of a level's list, leaving the level's own position
  // alone: the deal of the day. Empty when it cannot be read.
  std::string getPuzzleAt(int level, int index);
  bool loadPuzzleIfNeeded(int index, std::optional<engine::PlistDict>& dictionary, std::string& name,
                          int level);
  void incIteratorForLevel(int level);
  int iteratorForLevel(int level) const;

  static int getLocalIndex(int index);
  static int getFileNumber(int index);

  // Stages 0 .. 14999.
  std::string getGuankaAtIndex(int position);
  bool loadGuankaData(int position);
  static int getGuankaLocalIndex(int position);
  static int getGuankaFileNumber(int position);
  const engine::PlistArray* getGuankaArray() const;
  static int getGuankaTotalNumber() { return kPuzzlesPerList; }
  int loadedGuankaFileNumber() const { return guankaFileNumber_; }

  // The level's file word ("easy" ... "master"), empty outside 1..5.
  static std::string levelWord(int level);
  static const char* iteratorKey(int level);

 private:
  void init();
  // The file's dictionary with its "data" array. A file that is there but damaged (cut short,
  // not a list) is logged and the puzzle files installed again, once; a missing file is one
  // whose pack is not unpacked yet.
  std::optional<engine::PlistDict> readPuzzleFile(const std::string& name);
  int readInt(const char* key, int defaultValue) const;
  void saveInt(int value, const char* key);

  struct LevelSlot {
    int iterator = 0;
    std::optional<engine::PlistDict> dictionary;
    std::string fileName;
  };
  static bool validLevel(int level) { return level >= 1 && level <= 5; }

  GameEntryConfig config_;
  std::array<LevelSlot, 5> levels_;
  std::optional<engine::PlistArray> guankaArray_;
  int guankaFileNumber_ = -1;
  bool repairAsked_ = false;
};

}  // namespace vorlane
