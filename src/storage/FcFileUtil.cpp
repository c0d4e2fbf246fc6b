/*
 * Builds the paths of the game's directory tree as plain text, creates the directories, and
 * handles whole files under them or elsewhere. Paths are joined by simple concatenation, so a
 * directory must already end with its slash when a name is added. Writing and copying share one
 * atomic write, which logs its own failure; reads and existence tests go through the engine's file
 * access, while deletion and listing use std::filesystem on the path as given.
 */
#include "storage/FcFileUtil.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool isDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string FcFileUtil::getRootDirectory() {
  return withSlash(engine::FileAccess::shared().writableRoot().string()) + "RootDirectory/";
}
std::string FcFileUtil::getPuzzleDirectory() { return getRootDirectory() + "puzzle/"; }
std::string FcFileUtil::getTempDirectory() { return getRootDirectory() + "temp/"; }
std::string FcFileUtil::getSavedDirectory() { return getRootDirectory() + "FcSaved/"; }

bool FcFileUtil::createGameDirectories() {
  bool made = true;
  // The call stands before `&& made` so that one failure does not short-circuit the rest: the
  // remaining directories are still tried. The root comes first because the others lie inside it.
  for (const auto& path : {getRootDirectory(), getPuzzleDirectory(), getTempDirectory(), getSavedDirectory()})
    made = createDirectory(path) && made;
  return made;
}

bool FcFileUtil::createDirectory(const std::string& path) {
  if (path.empty()) return false;
  if (isDirectory(path)) return true;
  // An absolute path keeps its leading slash; a relative one grows from the working directory. For
  // "/a//b" the prefix runs "/", "/a/", "/a/b/": the empty pieces at the start and between the
  // doubled slashes are skipped by `end > start`.
  std::string prefix = path.front() == '/' ? "/" : "";
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      prefix += path.substr(start, end - start) + "/";
      // EEXIST is accepted because another thread or process may create the level between the test
      // and mkdir. A plain file of that name passes here too, and is caught by the next level's
      // mkdir or by the final check.
      if (!isDirectory(prefix) && ::mkdir(prefix.c_str(), kDirectoryMode) != 0 && errno != EEXIST) {
        engine::logError("cannot create directory " + prefix);
        return false;
      }
    }
    start = end + 1;
  }
  return isDirectory(path);
}

bool FcFileUtil::writeToFile(const std::string& data, const std::string& path) {
  auto status = engine::writeFileAtomically(path, data);
  if (!status) engine::logError(status.error());
  return status.ok();
}

bool FcFileUtil::readFile(const std::string& path, std::string& bytes) {
  if (path.empty()) return false;
  auto read = engine::FileAccess::shared().readAll(path);
  // An empty file counts as a failure, and `bytes` keeps its former content whenever false is
  // returned.
  if (!read || read.bytes.empty()) return false;
  bytes = std::move(read.bytes);
  return true;
}

// Unlike readFile this accepts an empty source and writes an empty copy. The whole file is held in
// memory on the way.
bool FcFileUtil::copyFile(const std::string& from, const std::string& to) {
  if (!fileExist(from)) return false;
  auto read = engine::FileAccess::shared().readAll(from);
  if (!read) return false;
  return writeToFile(read.bytes, to);
}

bool FcFileUtil::fileExist(const std::string& path) {
  return !path.empty() && engine::FileAccess::shared().exists(path);
}

bool FcFileUtil::deleteFile(const std::string& path) {
  std::error_code ec;
  // Also false when there was nothing to remove, so false does not prove that the file is still
  // there.
  return !path.empty() && std::filesystem::remove(path, ec);
}

// Results are appended: neither vector is cleared first, and the order is whatever the file system
// yields, so a caller that needs an order has to sort.
void FcFileUtil::FindAllFile(const std::string& directory, std::vector<std::string>& directories,
                             std::vector<std::string>& files, const std::string& extension) {
  std::error_code ec;
  std::filesystem::directory_iterator it(directory, ec);
  if (ec) return;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    // If the type cannot be determined, is_directory gives false and the entry is handled as a
    // file.
    std::error_code typeError;
    if (entry.is_directory(typeError)) {
      directories.push_back(directory + name + "/");
      continue;
    }
    const std::string path = directory + name;
    if (!extension.empty()) {
      // Only the entry's side is lower-cased, so `extension` must come in lower case and without a
      // dot: "dat" matches "A.DAT", while "DAT" or ".dat" matches nothing.
      std::string own = Utility::extractExtension(name.c_str());
      for (char& c : own) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // A name without a "." has no extension, even if it ends like one.
      if (name.find('.') == std::string::npos || own != extension) continue;
    }
    files.push_back(path);
  }
}

}  // namespace vorlane
