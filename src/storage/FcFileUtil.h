#pragma once
// The game's directory tree under the writable root, and whole-file helpers. Directories are
// created readable and writable by the player only: saves and the preference file are the
// player's own and no other local user should be able to alter them.

#include <string>
#include <vector>

namespace vorlane {

class FcFileUtil {
 public:
  static constexpr unsigned kDirectoryMode = 0700;

  // Each ends with "/": writable root + "RootDirectory/", and below it "puzzle/", "temp/"
  // and "FcSaved/".
  static std::string getRootDirectory();
  static std::string getPuzzleDirectory();
  static std::string getTempDirectory();
  static std::string getSavedDirectory();
  // Creates the four directories; false when one of them cannot be made.
  static bool createGameDirectories();

  // Creates every missing level of `path`; true when it exists as a directory afterwards.
  static bool createDirectory(const std::string& path);
  // Replaces the file atomically with `data`; false when it cannot be written (the old file
  // then stays as it was).
  static bool writeToFile(const std::string& data, const std::string& path);
  // The whole file through the engine's file access (relative names are resources); false
  // when nothing could be read or the file is empty.
  static bool readFile(const std::string& path, std::string& bytes);
  // False when `from` cannot be read or `to` cannot be written.
  static bool copyFile(const std::string& from, const std::string& to);
  static bool fileExist(const std::string& path);
  static bool deleteFile(const std::string& path);

  // Lists one directory (ending with "/"): subdirectories go to `directories` as
  // directory + name + "/", other entries to `files` as directory + name when `extension` is
  // empty or equals the entry's lower-cased extension. Nothing is listed when the directory
  // cannot be opened; subdirectories are not entered.
  static void FindAllFile(const std::string& directory, std::vector<std::string>& directories,
                          std::vector<std::string>& files, const std::string& extension);
};

}  // namespace vorlane
