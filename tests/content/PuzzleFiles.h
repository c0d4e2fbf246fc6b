#pragma once
// Writes small puzzle and stage list files for the catalogue tests. Entry k of file n of a
// list reads "<n*100000 + k>,<k>,<n>", so a test can tell exactly which entry it was given.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/PropertyList.h"

namespace vorlane::testing {

inline std::string entryFor(int file, int local) {
  return std::to_string(file * 100000 + local) + "," + std::to_string(local) + "," + std::to_string(file);
}

inline void writeList(const std::filesystem::path& path, const std::vector<std::string>& entries) {
  engine::PlistArray array(entries.begin(), entries.end());
  engine::PlistDict dict;
  dict.set("data", engine::PlistValue(std::move(array)));
  auto written = engine::writePropertyListFile(path, engine::PlistValue(std::move(dict)));
  if (!written) throw std::runtime_error(written.error());
}

inline void writeNumberedList(const std::filesystem::path& path, int file, int count = 3000) {
  std::vector<std::string> entries;
  for (int k = 0; k < count; ++k) entries.push_back(entryFor(file, k));
  writeList(path, entries);
}

}  // namespace vorlane::testing
