#pragma once
// The files inside the puzzle packs and the sealed packs themselves.
//
// "puzzle0.dat" holds file 0 of every level and of the stage ladder (easy0.dat ... master0.dat,
// guanka0.dat): everything a new installation plays first, so the game can start as soon as
// that pack is unpacked. "puzzle14.dat" holds files 1 to 4 of each.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PackPlan.h"
#include "ZipWriter.h"

namespace vorlane::packbuilder {

using SealFunction = std::function<std::string(const std::string&)>;

// A property-list dictionary whose "data" array holds the entries.
std::string puzzleListDocument(const std::vector<std::string>& entries);

struct PackContents {
  std::vector<ZipEntry> first;   // puzzle0.dat
  std::vector<ZipEntry> second;  // puzzle14.dat
};

PackContents packContents(const PackPlan& plan, const PackPlanSizes& sizes);

// Writes the zip of `entries` sealed with `seal` to `path`, replacing it only once complete.
ZipWriteResult writeSealedPack(const std::filesystem::path& path, const std::vector<ZipEntry>& entries,
                               const SealFunction& seal);

}  // namespace vorlane::packbuilder
