#pragma once
// Where the game's files live. Resources (the built assets) are read-only and sit beside the
// executable by default; the writable root holds preferences, saves and downloads. Relative
// resource names resolve against the resource root; absolute paths are used as they are.
// Reads answer a value that says what went wrong instead of throwing.

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlane::engine {

enum class FileError { None, NotFound, NotAFile, ReadFailed, CreateFailed };

struct [[nodiscard]] FileRead {
  std::string bytes;
  FileError error = FileError::None;
  std::string message;  // names the path and the reason when error != None

  bool ok() const { return error == FileError::None; }
  explicit operator bool() const { return ok(); }
};

class FileAccess {
 public:
  // Roots start at their defaults; the program overrides them from its options.
  FileAccess();

  // The process-wide instance the program configures at start-up. Tests may build their own.
  static FileAccess& shared();

  // <directory of the running executable>/assets.
  static std::filesystem::path defaultResourceRoot();
  // $XDG_DATA_HOME/vorlane when that is an absolute path, else ~/.local/share/vorlane.
  static std::filesystem::path defaultWritableRoot();

  const std::filesystem::path& resourceRoot() const { return resourceRoot_; }
  void setResourceRoot(std::filesystem::path root) { resourceRoot_ = std::move(root); }
  const std::filesystem::path& writableRoot() const { return writableRoot_; }
  void setWritableRoot(std::filesystem::path root) { writableRoot_ = std::move(root); }

  // Full path of a resource name; an empty name gives the resource root itself.
  std::filesystem::path fullPath(std::string_view name) const;
  // Full path of a name under the writable root (absolute paths stay).
  std::filesystem::path writablePath(std::string_view name) const;

  // True when the name (resolved like fullPath) is an existing regular file.
  bool exists(std::string_view name) const;

  // Whole-file read of a resource name or an absolute path.
  FileRead readAll(std::string_view name) const;
  // Whole-file read of an exact path, resolved by nobody.
  static FileRead readPath(const std::filesystem::path& path);

  // Creates the writable root (and its parents) if missing. Answers the error, if any.
  [[nodiscard]] FileRead ensureWritableRoot() const;

 private:
  std::filesystem::path resourceRoot_;
  std::filesystem::path writableRoot_;
};

}  // namespace vorlane::engine
