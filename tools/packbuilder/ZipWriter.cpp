/*
 * Writes a list of named byte strings to a new zip file through minizip. writeZipArchive opens,
 * fills and closes one entry at a time, with attributes from fixedFileInfo. Each error path closes
 * the archive handle before returning a message, but a partial file can remain for the caller to
 * remove.
 */
#include "ZipWriter.h"

#include <cstring>

#include <minizip/zip.h>

namespace vorlane::packbuilder {
namespace {

ZipWriteResult failed(const std::filesystem::path& path, const std::string& what) {
  return {false, path.string() + ": " + what};
}

zip_fileinfo fixedFileInfo(bool directory) {
  zip_fileinfo info;
  std::memset(&info, 0, sizeof info);
  // A constant date keeps rebuilt packs byte-identical when their contents are.
  info.tmz_date.tm_year = 2026;
  // Months count from 0 in this structure, so this is January.
  info.tmz_date.tm_mon = 0;
  info.tmz_date.tm_mday = 1;
  info.external_fa = directory ? (040755u << 16) | 0x10u : (0100644u << 16);
  return info;
}

}  // namespace

ZipWriteResult writeZipArchive(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return failed(path, "cannot create the archive");
  for (const auto& entry : entries) {
    const bool directory = !entry.name.empty() && entry.name.back() == '/';
    const zip_fileinfo info = fixedFileInfo(directory);
    if (zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, Z_BEST_COMPRESSION, 0) != ZIP_OK) {
      zipClose(zip, nullptr);
      return failed(path, "cannot add entry " + entry.name);
    }
    // Directories and empty files get an entry but no data.
    if (!directory && !entry.bytes.empty() &&
        zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) != ZIP_OK) {
      // The open entry is closed before the archive that contains it.
      zipCloseFileInZip(zip);
      zipClose(zip, nullptr);
      return failed(path, "cannot write entry " + entry.name);
    }
    if (zipCloseFileInZip(zip) != ZIP_OK) {
      zipClose(zip, nullptr);
      return failed(path, "cannot finish entry " + entry.name);
    }
  }
  // Closing writes the central directory, without which the archive cannot be read, so its result
  // counts as well.
  if (zipClose(zip, nullptr) != ZIP_OK) return failed(path, "cannot finish the archive");
  return {true, {}};
}

}  // namespace vorlane::packbuilder
