/*
 * Runs a folder scan on a detached thread and lets the page poll for the result. A request marks
 * the shared state as running and starts the worker, which copies the folder name, scans without
 * the lock, then publishes the list. The `stopped` flag separates the two sides: while it is
 * false, the readers report no files and resetAll changes nothing.
 */
#include "play/FileFinder.h"

#include <thread>

#include "engine/core/BackgroundWork.h"
#include "play/SnapshotFiles.h"
#include "storage/FcFileUtil.h"

namespace vorlane {

std::mutex FileFinder::s_findFileMutex;

namespace {
engine::Ref<FileFinder>& instance() {
  static engine::Ref<FileFinder> finder;
  return finder;
}
}  // namespace

FileFinder* FileFinder::getInstance() {
  if (!instance()) instance() = engine::makeRef<FileFinder>();
  return instance().get();
}

// A finder made after this has a fresh state, so it neither waits for nor sees a scan the old one
// started.
void FileFinder::releaseInstance() { instance() = nullptr; }

void FileFinder::requestFindSavedGame() { requestFindIn(FcFileUtil::getSavedDirectory()); }

void FileFinder::requestFindIn(const std::string& directory) {
  {
    std::lock_guard lock(s_findFileMutex);
    // Test and set share one lock, so two requests cannot both start a worker. The later request
    // is dropped, even if it names another folder.
    if (!state_->stopped) return;
    state_->stopped = false;
    state_->files.clear();
    state_->directory = directory;
  }
  // The scan counts as background work until its result is in place for the page's next poll.
  std::thread([state = state_, work = engine::BackgroundWork::Scope()] { findSavedGameThread(state); }).detach();
}

void FileFinder::findSavedGameThread(std::shared_ptr<ScanState> state) {
  std::string directory;
  {
    std::lock_guard lock(s_findFileMutex);
    directory = state->directory;
  }
  // A folder that cannot be opened lists nothing.
  std::vector<std::string> folders, found;
  // The lock is not held here, so a poll from the page never waits for the disk.
  FcFileUtil::FindAllFile(directory, folders, found, kSavedGameExtension);
  std::lock_guard lock(s_findFileMutex);
  // The list and the flag change under one lock, so whoever sees `stopped` true also sees the
  // complete list.
  state->files = std::move(found);
  state->stopped = true;
}

bool FileFinder::isFindSavedGameStopped() const {
  std::lock_guard lock(s_findFileMutex);
  return state_->stopped;
}

std::vector<std::string> FileFinder::files() const {
  std::lock_guard lock(s_findFileMutex);
  return state_->stopped ? state_->files : std::vector<std::string>{};
}

void FileFinder::resetAll() {
  std::lock_guard lock(s_findFileMutex);
  if (state_->stopped) state_->files.clear();
}

}  // namespace vorlane
