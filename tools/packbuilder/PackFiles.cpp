/*
 * Turns a plan into the entries of two archives and writes such entries as one sealed file.
 * packContents cuts each list into slices, and puzzleListDocument makes a property list of each
 * slice. writeSealedPack goes through two temporary files, first the plain zip and then its sealed
 * form, and renames the second onto the target as its last step, so a failure before that leaves
 * an existing pack as it was.
 */
#include "PackFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "content/GameEntry.h"
#include "engine/services/PropertyList.h"

namespace vorlane::packbuilder {
namespace {

std::vector<std::string> entriesOf(const std::vector<GradedDeal>& list, int from, int count) {
  std::vector<std::string> entries;
  // The second test cuts the slice short at the end of the list, and a start past the end gives an
  // empty slice.
  for (int i = from; i < from + count && i < static_cast<int>(list.size()); ++i) entries.push_back(entryText(list[i]));
  return entries;
}

}  // namespace

std::string puzzleListDocument(const std::vector<std::string>& entries) {
  engine::PlistArray array;
  array.reserve(entries.size());
  for (const auto& entry : entries) array.emplace_back(entry);
  engine::PlistDict dict;
  dict.set("data", engine::PlistValue(std::move(array)));
  auto text = engine::serializePropertyList(engine::PlistValue(std::move(dict)));
  // Entries are digits and commas, which always serialise.
  return text ? text.value() : std::string();
}

PackContents packContents(const PackPlan& plan, const PackPlanSizes& sizes) {
  PackContents contents;
  auto add = [&](const std::string& word, const std::vector<GradedDeal>& list) {
    for (int file = 0; file < sizes.filesPerList; ++file) {
      // With 3000 entries per file, file 2 starts at index 6000.
      ZipEntry entry{word + std::to_string(file) + ".dat",
                     puzzleListDocument(entriesOf(list, file * sizes.entriesPerFile, sizes.entriesPerFile))};
      (file == 0 ? contents.first : contents.second).push_back(std::move(entry));
    }
  };
  for (int level = 1; level <= 5; ++level) add(GameEntry::levelWord(level), plan.levels[level - 1]);
  add("guanka", plan.stages);
  return contents;
}

ZipWriteResult writeSealedPack(const std::filesystem::path& path, const std::vector<ZipEntry>& entries,
                               const SealFunction& seal) {
  // Both temporary names lie beside the target, so the rename stays within one directory.
  const auto zipPath = std::filesystem::path(path.string() + ".zip.part");
  const auto sealedPath = std::filesystem::path(path.string() + ".part");
  auto cleanup = [&] {
    std::error_code ec;
    std::filesystem::remove(zipPath, ec);
    std::filesystem::remove(sealedPath, ec);
  };
  auto written = writeZipArchive(zipPath, entries);
  if (!written) {
    cleanup();
    return written;
  }
  std::ifstream in(zipPath, std::ios::binary);
  const std::string archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  const std::string sealed = seal ? seal(archive) : std::string();
  // An unset seal function gives an empty string above and so ends here as a failure.
  if (archive.empty() || sealed.empty()) {
    cleanup();
    return {false, path.string() + ": the archive could not be sealed"};
  }
  std::ofstream out(sealedPath, std::ios::binary | std::ios::trunc);
  out.write(sealed.data(), static_cast<std::streamsize>(sealed.size()));
  out.close();
  std::error_code ec;
  // The comma expression renames only when the write succeeded, and then tests the error code that
  // the rename has set.
  if (!out || (std::filesystem::rename(sealedPath, path, ec), ec)) {
    cleanup();
    return {false, path.string() + ": cannot write the sealed pack"};
  }
  // The sealed temporary file has been renamed by now, so this removes the plain zip. Removing a
  // missing file is not an error.
  cleanup();
  return {true, {}};
}

}  // namespace vorlane::packbuilder
