#include "engine/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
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

}  // namespace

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
  return Status::success();
}

}  // namespace vorlane::engine
