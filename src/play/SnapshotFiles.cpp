/*
 * Turns snapshots into property-list files and back, and a player's text into a saved-game path.
 * Writing goes from snapshot to dictionary to file and reading runs the other way; the step that
 * fails first hands its error to the caller. Nothing is kept between calls. The readers and
 * writers take the path as given, so a name has to pass through savedGamePath() first.
 */
#include "play/SnapshotFiles.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/services/PropertyList.h"
#include "storage/FcFileUtil.h"

namespace vorlane {
namespace {

// NAME_MAX of the file systems the game runs on.
constexpr std::size_t kMaxFileNameBytes = 255;

// A snapshot that could not be encoded is refused before the disk is touched, so neither the
// directory nor the old file changes.
SnapshotStatus writeDictionary(const std::string& path, const SnapshotResult<engine::PlistDict>& dict) {
  if (!dict) return dict.error();
  const std::filesystem::path target(path);
  // A bare file name has no parent path, and then there is no directory to create.
  if (target.has_parent_path()) FcFileUtil::createDirectory(target.parent_path().string());
  const engine::Status written = engine::writePropertyListFile(target, engine::PlistValue(dict.value()));
  if (!written.ok()) return SnapshotError{SnapshotProblem::WriteFailed, written.error()};
  return {};
}

SnapshotResult<engine::PlistDict> readDictionary(const std::string& path) {
  auto dict = engine::readDictionaryFile(path);
  if (!dict) return SnapshotError{SnapshotProblem::Unreadable, dict.error()};
  return std::move(dict).value();
}

}  // namespace

std::string playSnapshotPath() { return FcFileUtil::getRootDirectory() + kPlaySnapshotFileName; }
std::string stageSnapshotPath() { return FcFileUtil::getRootDirectory() + kStageSnapshotFileName; }

// The length limit counts bytes, not characters: ".fc" takes 3 of the 255, so a name may have 252
// bytes, which is 84 characters of three bytes each in UTF-8.
SnapshotStatus checkSavedGameName(const std::string& name) {
  auto refuse = [](const char* why) { return SnapshotError{SnapshotProblem::BadName, why}; };
  if (name.empty()) return refuse("the name is empty");
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return refuse("the name holds a slash");
  if (name.find("..") != std::string::npos) return refuse("the name holds \"..\"");
  for (const char c : name) {
    // Plain char may be signed; without the cast the bytes of non-ASCII UTF-8 text would be
    // negative, fall below 0x20 and be refused as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return refuse("the name holds a control character");
  }
  if (name.size() + 1 + std::char_traits<char>::length(kSavedGameExtension) > kMaxFileNameBytes)
    return refuse("the name is too long");
  return {};
}

// The parts are joined without a separator, so getSavedDirectory() has to end in one.
SnapshotResult<std::string> savedGamePath(const std::string& name) {
  const SnapshotStatus valid = checkSavedGameName(name);
  if (!valid) return valid.error();
  return fmt::format("{}{}.{}", FcFileUtil::getSavedDirectory(), name, kSavedGameExtension);
}

bool gameFileExistWithName(const std::string& name) {
  auto path = savedGamePath(name);
  return path && FcFileUtil::fileExist(path.value());
}

SnapshotStatus writeGameSnapshotFile(const std::string& path, const GameSnapshot& snapshot) {
  return writeDictionary(path, writeGameSnapshot(snapshot));
}

SnapshotStatus writeStageSnapshotFile(const std::string& path, const StageSnapshot& snapshot) {
  return writeDictionary(path, writeStageSnapshot(snapshot));
}

SnapshotResult<GameSnapshot> readGameSnapshotFile(const std::string& path) {
  auto dict = readDictionary(path);
  if (!dict) return dict.error();
  return readGameSnapshot(dict.value());
}

SnapshotResult<StageSnapshot> readStageSnapshotFile(const std::string& path) {
  auto dict = readDictionary(path);
  if (!dict) return dict.error();
  return readStageSnapshot(dict.value());
}

// A file that cannot be read keeps its own error; OtherStage is answered only for a sound
// snapshot, say one of deal 12 when 15 was asked for.
SnapshotResult<StageSnapshot> readStageSnapshotFileFor(const std::string& path, int stageDealNumber) {
  auto snapshot = readStageSnapshotFile(path);
  if (!snapshot) return snapshot;
  if (snapshot.value().dealNumber != stageDealNumber)
    return SnapshotError{SnapshotProblem::OtherStage,
                         fmt::format("the snapshot is of deal {}, not {}", snapshot.value().dealNumber, stageDealNumber)};
  return snapshot;
}

}  // namespace vorlane
