#pragma once
// Lists the saved games on a worker thread, so a folder of many files never holds up the
// page. One scan runs at a time; a request while one runs waits for that one. The page polls
// isFindSavedGameStopped() and then takes the paths.
//
// The worker shares only one state object with the finder, held by both, so a page closed or
// a finder released during a scan leaves the worker writing into memory that is still alive.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/RefCounted.h"

namespace vorlane {

class FileFinder : public engine::RefCounted {
 public:
  static FileFinder* getInstance();
  static void releaseInstance();

  // Starts scanning the saved-games folder unless a scan runs already.
  void requestFindSavedGame();
  // Scans `directory` instead (tests, other folders).
  void requestFindIn(const std::string& directory);
  bool isFindSavedGameStopped() const;
  // The full paths of the ".fc" files the last finished scan found; empty while scanning.
  std::vector<std::string> files() const;
  void resetAll();

  // The mutex that guards the scan's state.
  static std::mutex s_findFileMutex;

 private:
  struct ScanState {
    std::string directory;
    std::vector<std::string> files;
    bool stopped = true;
  };
  static void findSavedGameThread(std::shared_ptr<ScanState> state);

  std::shared_ptr<ScanState> state_ = std::make_shared<ScanState>();
};

}  // namespace vorlane
