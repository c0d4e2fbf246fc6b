#pragma once
// Extracts the entries of a zip archive into a directory. Entries are read without a password.
// An entry whose name is absolute or climbs out of the target directory through ".." is never
// written: the puzzle packs come from outside the program's control once installed, and a name
// must not be able to choose where a file lands.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorlane {

struct [[nodiscard]] ZipExtraction {
  bool ok = false;
  std::size_t filesWritten = 0;
  std::size_t entriesSkipped = 0;  // unsafe names
  std::string message;             // first failure, when !ok
  explicit operator bool() const { return ok; }
};

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive (closing any open one first). Logs the open and the entry count.
  bool unzipOpenFile(const char* path);
  // Extracts every entry below `directory`; existing files are overwritten. True on success.
  bool unzipFileToAndOverWrite(std::string directory, bool overwrite);
  ZipExtraction extractTo(const std::filesystem::path& directory);
  void unzipClose();
  bool isOpen() const { return handle_ != nullptr; }

  // Creates one directory with mode 0755; an existing directory counts as success.
  static bool createDirectory(const char* path);
  // True when the entry name stays inside the directory it is extracted to.
  static bool isSafeEntryName(std::string_view name);

 private:
  void* handle_ = nullptr;  // unzFile
  std::string password_;    // always empty: the packs carry no password
};

}  // namespace vorlane
