#pragma once
// Writes a zip archive (deflate, no password) with a fixed time stamp on every entry, so the
// same entries always give the same archive bytes.

#include <filesystem>
#include <string>
#include <vector>

namespace vorlane::packbuilder {

struct ZipEntry {
  std::string name;   // path inside the archive, "/" separated; a trailing "/" makes a directory
  std::string bytes;  // contents (ignored for a directory)
};

struct [[nodiscard]] ZipWriteResult {
  bool ok = false;
  std::string message;  // what went wrong when !ok
  explicit operator bool() const { return ok; }
};

ZipWriteResult writeZipArchive(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

}  // namespace vorlane::packbuilder
