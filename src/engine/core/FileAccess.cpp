/*
 * Resolves file names against a resource root and a writable root, both chosen by the constructor
 * from the program's location and the environment, and reads files whole. Relative names are
 * joined to a root; absolute ones are used unchanged. Failed reads and directory creation come
 * back as a FileRead holding an error kind and a message that starts with the path.
 */
#include "engine/core/FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace vorlane::engine {
namespace {

std::filesystem::path resolveAgainst(const std::filesystem::path& root, std::string_view name) {
  // Joining an empty name would add a trailing separator, so the root is returned as it is.
  if (name.empty()) return root;
  std::filesystem::path path{std::string(name)};
  if (path.is_absolute()) return path;
  return root / path;
}

FileRead failure(FileError error, const std::filesystem::path& path, std::string_view reason) {
  FileRead result;
  result.error = error;
  result.message = path.string() + ": " + std::string(reason);
  return result;
}

// On Linux this link names the running program, so the result does not depend on the working
// directory unless the link cannot be read.
std::filesystem::path executableDirectory() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return std::filesystem::current_path(ec);
  return self.parent_path();
}

}  // namespace

FileAccess::FileAccess()
    : resourceRoot_(defaultResourceRoot()), writableRoot_(defaultWritableRoot()) {}

FileAccess& FileAccess::shared() {
  static FileAccess instance;
  return instance;
}

std::filesystem::path FileAccess::defaultResourceRoot() {
  // The build tree keeps the assets beside the program; an install keeps them under the
  // prefix's share folder, whatever the prefix is.
  const std::filesystem::path dir = executableDirectory();
  std::error_code ec;
  if (std::filesystem::is_directory(dir / "assets", ec)) return dir / "assets";
  // A program in /usr/bin looks in /usr/share/vorlane.
  const std::filesystem::path installed = dir.parent_path() / "share" / "vorlane";
  if (std::filesystem::is_directory(installed, ec)) return installed;
  // Neither folder exists; the path is returned anyway, so a later read fails with a message
  // showing where it looked.
  return dir / "assets";
}

std::filesystem::path FileAccess::defaultWritableRoot() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and would depend on the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "vorlane";
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "vorlane";
  // With neither variable usable, the data folder is relative to the working directory.
  return std::filesystem::path(".local") / "share" / "vorlane";
}

std::filesystem::path FileAccess::fullPath(std::string_view name) const {
  return resolveAgainst(resourceRoot_, name);
}

std::filesystem::path FileAccess::writablePath(std::string_view name) const {
  return resolveAgainst(writableRoot_, name);
}

bool FileAccess::exists(std::string_view name) const {
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(fullPath(name), ec);
}

FileRead FileAccess::readAll(std::string_view name) const {
  // An empty name resolves to the root itself, which readPath() would report as not being a
  // regular file.
  if (name.empty()) return failure(FileError::NotFound, resourceRoot_, "empty file name");
  return readPath(fullPath(name));
}

FileRead FileAccess::readPath(const std::filesystem::path& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  // A path whose status cannot be read counts as not found too.
  if (ec || !std::filesystem::exists(status)) return failure(FileError::NotFound, path, "no such file");
  if (!std::filesystem::is_regular_file(status)) return failure(FileError::NotAFile, path, "not a regular file");

  std::ifstream in(path, std::ios::binary);
  if (!in) return failure(FileError::ReadFailed, path, std::strerror(errno));
  // Read to the end rather than trusting the size up front: the file may grow or shrink meanwhile.
  FileRead result;
  char buffer[64 * 1024];
  // The last block is usually short: read() then fails but gcount() is above zero. A 150 KiB file
  // arrives as 64, 64 and 22 KiB, and the next pass reads nothing and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    result.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  // Reaching the end sets only the eof and fail bits; bad means the read itself broke, and the
  // partial bytes are dropped.
  if (in.bad()) return failure(FileError::ReadFailed, path, "read failed");
  return result;
}

FileRead FileAccess::ensureWritableRoot() const {
  std::error_code ec;
  // Makes missing parents as well, and a directory that already exists is no error, so repeated
  // calls are fine.
  std::filesystem::create_directories(writableRoot_, ec);
  if (ec) return failure(FileError::CreateFailed, writableRoot_, ec.message());
  if (!std::filesystem::is_directory(writableRoot_, ec))
    return failure(FileError::CreateFailed, writableRoot_, "not a directory");
  return {};
}

}  // namespace vorlane::engine
