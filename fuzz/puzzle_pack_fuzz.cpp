// A puzzle pack's archive as unpacked at start-up: whatever it holds, nothing is written
// outside the folder it is unpacked into.

#include <fstream>

#include "FuzzSupport.h"
#include "content/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto root = vorlane::fuzz::scratchFolder() / "pack";
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  const auto into = root / "deep" / "puzzle";
  std::filesystem::create_directories(into);
  const auto archive = root / "decrypt.dat";
  std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  vorlane::ZipArchive zip;
  if (zip.unzipOpenFile(archive.c_str())) {
    (void)zip.extractTo(into);
    zip.unzipClose();
  }
  // Only the archive itself and the target folder's own tree may exist below the root.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto& path = entry.path();
    const bool allowed = path == archive || path == root / "deep" || path == into ||
                         path.string().rfind(into.string() + "/", 0) == 0;
    FUZZ_CHECK(allowed);
  }
  FUZZ_CHECK(!std::filesystem::exists(root.parent_path() / "escaped"));
  return 0;
}
