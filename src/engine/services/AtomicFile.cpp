#include "engine/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace vorlane::engine {
namespace {

Error failure(const std::filesystem::path& path, std::string_view what, int error) {
  return Error{path.string() + ": " + std::string(what) + ": " + std::strerror(error)};
}

// Two threads writing the same file would share its temporary file; one lock for all
// atomic writes of the process keeps them apart (writes are small and rare).
std::mutex& writeMutex() {
  static std::mutex mutex;
  return mutex;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

Status syncFolderOf(const std::filesystem::path& target) {
  auto folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure(folder, "cannot open the folder to sync it", errno);
  // Some file systems cannot sync a folder at all; they keep nothing back that could be lost.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  const int error = errno;
  ::close(fd);
  if (!synced) return failure(folder, "cannot sync the folder", error);
  return Status::success();
}

}  // namespace

std::filesystem::path setAsidePathFor(const std::filesystem::path& file) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  auto aside = file;
  aside += std::string(".unreadable-") + stamp;
  return aside;
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
  auto temporary = target;
  temporary += ".tmp";
  return temporary;
}

Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           unsigned mode) {
  if (target.empty()) return Error{"empty file path"};
  const auto temporary = temporaryPathFor(target);
  std::lock_guard lock(writeMutex());

  // A stale temporary file from a crash may carry other permissions: start from a new one.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        static_cast<mode_t>(mode));
  if (fd < 0) return failure(temporary, "cannot create", errno);
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return failure(temporary, "cannot write", error);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return failure(temporary, "cannot write", error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return failure(target, "cannot replace", error);
  }
  // The rename lives in the folder: until the folder reaches the disk, a power loss can bring
  // back the old file, or no file at all for a new one.
  return syncFolderOf(target);
}

}  // namespace vorlane::engine
