/*
 * Unpacks an opened zip archive into a directory, entry by entry, through minizip's cursor.
 * unzipOpenFile must succeed first, since extraction works on the handle it stores; that handle
 * stays open until it is closed, replaced or the object is destroyed. Each name is checked before
 * it becomes a path, then the directories it needs are made and its data is copied in chunks. A
 * failure inside one entry is recorded and the loop goes on, so a failed run can leave files
 * behind; an entry that cannot be opened ends the run.
 */
#include "content/ZipArchive.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include "engine/core/Log.h"

namespace vorlane {
namespace {

constexpr std::size_t kChunkSize = 4096;
// Longest accepted name in bytes; the read buffer has one byte more so that a name of exactly 4096
// still gets its terminating zero.
constexpr std::size_t kMaxNameLength = 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Creates the missing directories between `root` and `leaf`'s parent.
bool createParents(const std::filesystem::path& root, const std::filesystem::path& relative) {
  // For root out and relative img/a/b.png this makes out/img and then out/img/a. The root itself
  // is not made, so it has to exist; a relative path with no parent makes nothing and succeeds.
  std::filesystem::path current = root;
  const auto parent = relative.parent_path();
  for (const auto& part : parent) {
    current /= part;
    if (!ZipArchive::createDirectory(current.c_str())) return false;
  }
  return true;
}

// Entry names may use either separator; the files land with "/".
std::filesystem::path relativePathOf(std::string_view name) {
  std::string normalised(name);
  for (char& c : normalised)
    if (c == '\\') c = '/';
  return std::filesystem::path(normalised);
}

}  // namespace

ZipArchive::~ZipArchive() { unzipClose(); }

bool ZipArchive::unzipOpenFile(const char* path) {
  // Closing first means a failed open leaves no archive open rather than the previous one.
  unzipClose();
  if (!path) return false;
  engine::logDebug(fmt::format("start unzopen file : {}", path));
  unzFile file = unzOpen64(path);
  if (!file) return false;
  handle_ = file;
  engine::logDebug(fmt::format("succeed unzopen file : {}", path));
  unz_global_info64 info;
  if (unzGetGlobalInfo64(file, &info) == UNZ_OK)
    engine::logDebug(fmt::format("{}  entries in the zip file", static_cast<unsigned long>(info.number_entry)));
  return true;
}

void ZipArchive::unzipClose() {
  if (handle_) {
    unzClose(static_cast<unzFile>(handle_));
    handle_ = nullptr;
  }
}

bool ZipArchive::createDirectory(const char* path) {
  if (!path || !*path) return false;
  // The mode is given as it should be; the process's file-creation mask is left alone because
  // changing it is process-wide and this runs on a worker thread.
  if (::mkdir(path, 0755) == 0) return true;
  // EEXIST is also reported when a plain file has the name, so stat decides whether a directory is
  // really there.
  if (errno != EEXIST) return false;
  struct stat status;
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool ZipArchive::isSafeEntryName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (isSeparator(name.front())) return false;
  std::size_t start = 0;
  // Splits at both separators and compares whole parts: a/../b is refused, a..b passes. With a
  // trailing separator start ends up equal to the size, which substr still accepts, giving an
  // empty last part.
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ZipArchive::unzipFileToAndOverWrite(std::string directory, bool /*overwrite*/) {
  // Existing files are always replaced: a pack is unpacked again only when its earlier
  // attempt did not finish, and then its files must be the pack's.
  return extractTo(std::filesystem::path(directory)).ok;
}

ZipExtraction ZipArchive::extractTo(const std::filesystem::path& directory) {
  ZipExtraction result;
  // Keeps the first message only, so later failures do not hide the cause. The result is returned
  // as a copy, which lets the code below either return it at once or discard it and carry on.
  auto fail = [&result](std::string message) {
    result.ok = false;
    if (result.message.empty()) result.message = std::move(message);
    return result;
  };
  unzFile file = static_cast<unzFile>(handle_);
  if (!file) return fail("no archive is open");

  int status = unzGoToFirstFile(file);
  if (status != UNZ_OK) {
    engine::logDebug("unzGoToFirstFile fail");
    // An archive with no entries has nothing to extract; anything else is damage.
    if (status == UNZ_END_OF_LIST_OF_FILE) {
      result.ok = true;
      return result;
    }
    return fail("cannot reach the first entry");
  }

  std::vector<char> buffer(kChunkSize);
  bool failedEntry = false;
  while (status == UNZ_OK) {
    if (unzOpenCurrentFile(file) != UNZ_OK) {
      engine::logDebug("unzOpenCurrentFile fail");
      return fail("cannot open an entry");
    }
    unz_file_info64 info;
    char name[kMaxNameLength + 1];
    if (unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename > kMaxNameLength) {
      engine::logDebug("unzGetCurrentFileInfo fail");
      unzCloseCurrentFile(file);
      failedEntry = true;
      (void)fail("cannot read an entry's information");
      status = unzGoToNextFile(file);
      continue;
    }
    engine::logDebug(fmt::format("filename = {}", name));
    const std::string_view entryName(name);

    if (!isSafeEntryName(entryName)) {
      engine::logError(fmt::format("zip entry skipped, its name leaves the target directory: {}", name));
      // A skipped entry is counted but does not make the extraction fail.
      ++result.entriesSkipped;
    } else if (isSeparator(entryName.back())) {
      const auto relative = relativePathOf(entryName);
      // The x is a placeholder leaf: createParents makes only parents, so for img/a/ it makes
      // img/a and no x.
      if (!createParents(directory, relative / "x")) {
        failedEntry = true;
        (void)fail("cannot create directory " + (directory / relative).string());
      }
    } else {
      const auto relative = relativePathOf(entryName);
      const auto target = directory / relative;
      FilePtr out;
      if (createParents(directory, relative)) out.reset(std::fopen(target.c_str(), "wb"));
      if (!out) {
        failedEntry = true;
        (void)fail("cannot create " + target.string());
      } else {
        bool entryOk = true;
        for (;;) {
          const int read = unzReadCurrentFile(file, buffer.data(), static_cast<unsigned>(buffer.size()));
          if (read < 0) {
            entryOk = false;
            (void)fail(fmt::format("damaged entry {}", name));
            break;
          }
          if (read == 0) break;
          if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out.get()) !=
              static_cast<std::size_t>(read)) {
            entryOk = false;
            (void)fail("cannot write " + target.string());
            break;
          }
        }
        // fclose writes out what stdio still buffers, so a full disk may show only here; release
        // keeps the deleter from closing the file a second time.
        if (std::fclose(out.release()) != 0 && entryOk) {
          entryOk = false;
          (void)fail("cannot write " + target.string());
        }
        if (entryOk) ++result.filesWritten;
        else failedEntry = true;
      }
    }
    // Closing reports a checksum mismatch once the whole entry has been read.
    if (unzCloseCurrentFile(file) == UNZ_CRCERROR) {
      failedEntry = true;
      (void)fail(fmt::format("checksum mismatch in entry {}", name));
    }
    status = unzGoToNextFile(file);
  }
  // The loop also ends on a read error, so only the end-of-list status proves that the whole list
  // was walked.
  if (status != UNZ_END_OF_LIST_OF_FILE) {
    failedEntry = true;
    (void)fail("the archive's directory is damaged");
  }
  result.ok = !failedEntry;
  return result;
}

}  // namespace vorlane
