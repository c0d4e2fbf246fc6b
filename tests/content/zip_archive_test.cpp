/*
 * Builds small archives with the pack builder's writer and checks how ZipArchive opens and
 * extracts them. A test opens an archive by path, calls extractTo on a folder and compares the
 * counts in the result with the files found there. An entry name that climbs out is skipped and
 * the extraction still succeeds, while damaged data or an unusable target makes it fail.
 */
#include "content/ZipArchive.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "packbuilder/ZipWriter.h"

namespace vorlane {
namespace {

using packbuilder::ZipEntry;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

class ZipArchiveTest : public ::testing::Test {
 protected:
  // Writes to the same path on every call, so a second archive in one test would replace the
  // first.
  std::filesystem::path makeZip(const std::vector<ZipEntry>& entries) {
    const auto path = scratch / "pack.zip";
    auto written = packbuilder::writeZipArchive(path, entries);
    EXPECT_TRUE(written.ok) << written.message;
    return path;
  }

  TempDir scratch;
  TempDir target;
};

TEST_F(ZipArchiveTest, ExtractsFilesAndDirectoriesOverwritingOldFiles) {
  const std::string big(10000, 'x');  // spans several read chunks
  // "sub/" is a directory entry, and deep/er has none of its own, so extraction must create parent
  // folders by itself.
  const auto zip = makeZip({{"easy0.dat", "first"}, {"sub/", ""}, {"sub/big.dat", big}, {"deep/er/file", "d"}});
  writeFileBytes(target / "easy0.dat", "an older, longer file that must be replaced");

  ZipArchive archive;
  ASSERT_TRUE(archive.unzipOpenFile(zip.c_str()));
  auto result = archive.extractTo(target.path());
  EXPECT_TRUE(result.ok) << result.message;
  // Three, not four: the directory entry is not counted as a file.
  EXPECT_EQ(result.filesWritten, 3u);
  EXPECT_EQ(readFileBytes(target / "easy0.dat"), "first");
  EXPECT_EQ(readFileBytes(target / "sub/big.dat"), big);
  EXPECT_EQ(readFileBytes(target / "deep/er/file"), "d");
}

TEST_F(ZipArchiveTest, EntriesThatLeaveTheDirectoryAreNeverWritten) {
  // Unpacked one level down in a folder the test owns, so a climb out lands where it can look.
  const auto into = scratch / "into";
  const auto outside = scratch / "escaped.dat";
  // From into, the first two names both resolve to scratch/escaped.dat, which is also the absolute
  // name, so one existence check on outside covers them.
  const std::vector<ZipEntry> entries = {
      {"../escaped.dat", "climb"},
      {"sub/../../escaped.dat", "climb inside"},
      {"..\\escaped.dat", "climb with backslash"},
      {outside.string(), "absolute"},
      {"good.dat", "kept"},
  };
  const auto zip = makeZip(entries);
  // With sub in place, sub/../../escaped.dat is a path the system could really follow, so only the
  // name check stops it.
  std::filesystem::create_directories(into / "sub");

  ZipArchive archive;
  ASSERT_TRUE(archive.unzipOpenFile(zip.c_str()));
  auto result = archive.extractTo(into);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.entriesSkipped, 4u);
  EXPECT_EQ(result.filesWritten, 1u);
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_EQ(readFileBytes(into / "good.dat"), "kept");
}

TEST(ZipArchiveNames, SafeNamesStayInside) {
  struct Case {
    const char* name;
    bool safe;
  };
  const Case cases[] = {
      {"easy0.dat", true},      {"a/b/c.dat", true},     {"dir/", true},     {"./x", true},
      {"..x/y", true},          {"x..", true},           {"", false},        {"/etc/passwd", false},
      {"\\x", false},           {"..", false},           {"../x", false},    {"a/../../x", false},
      {"a\\..\\x", false},      {"a/..", false},
  };
  // Whole path parts are judged, with a backslash counting as a separator: "..x" and "x.." pass
  // because neither equals "..". "a/.." is refused even though it climbs no higher than the start.
  for (const auto& c : cases) EXPECT_EQ(ZipArchive::isSafeEntryName(c.name), c.safe) << c.name;
}

TEST_F(ZipArchiveTest, DataThatIsNotAZipDoesNotOpen) {
  writeFileBytes(scratch / "noise.dat", std::string(4096, '\x5a'));
  writeFileBytes(scratch / "empty.dat", "");
  ZipArchive archive;
  EXPECT_FALSE(archive.unzipOpenFile((scratch / "noise.dat").c_str()));
  EXPECT_FALSE(archive.unzipOpenFile((scratch / "empty.dat").c_str()));
  EXPECT_FALSE(archive.unzipOpenFile((scratch / "missing.dat").c_str()));
  EXPECT_FALSE(archive.isOpen());
  // With no archive open, extraction reports failure.
  EXPECT_FALSE(archive.unzipFileToAndOverWrite(target.path().string() + "/", true));
}

TEST_F(ZipArchiveTest, DamagedEntryDataIsAFailureNotASuccess) {
  // Stored contents long and varied enough that a flipped byte lands in the compressed data.
  std::string contents;
  for (int i = 0; i < 5000; ++i) contents += std::to_string(i * 7919 % 10007) + ",";
  const auto zip = makeZip({{"guanka0.dat", contents}});
  std::string bytes = readFileBytes(zip);
  // A local header has 30 fixed bytes followed by the name, here 11, so the data starts at 41 and
  // byte 241 is changed. XOR with a nonzero mask always alters the byte.
  const auto dataStart = 30 + std::string("guanka0.dat").size();  // after the local header
  bytes[dataStart + 200] = static_cast<char>(bytes[dataStart + 200] ^ 0x55);
  writeFileBytes(zip, bytes);

  ZipArchive archive;
  // Opening still works because the directory at the end of the archive is untouched; the damage
  // shows when the entry is read.
  ASSERT_TRUE(archive.unzipOpenFile(zip.c_str()));
  auto result = archive.extractTo(target.path());
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.empty());
}

TEST_F(ZipArchiveTest, AnUnwritableTargetFails) {
  const auto zip = makeZip({{"easy0.dat", "x"}});
  ZipArchive archive;
  ASSERT_TRUE(archive.unzipOpenFile(zip.c_str()));
  // extractTo does not create a missing target folder. Neither failure here depends on file
  // permissions, so both also hold for a privileged user.
  EXPECT_FALSE(archive.extractTo(target / "no" / "such" / "dir").ok);
  // A plain file where the directory should be.
  writeFileBytes(target / "blocker", "");
  ZipArchive again;
  ASSERT_TRUE(again.unzipOpenFile(zip.c_str()));
  EXPECT_FALSE(again.extractTo(target / "blocker").ok);
}

TEST_F(ZipArchiveTest, CreateDirectoryUsesOwnerWritableMode) {
  const auto dir = target / "made";
  ASSERT_TRUE(ZipArchive::createDirectory(dir.c_str()));
  EXPECT_TRUE(ZipArchive::createDirectory(dir.c_str()));  // exists already: still success
  const auto perms = std::filesystem::status(dir).permissions();
  // Just the write bits for group and others are examined.
  EXPECT_EQ(perms & std::filesystem::perms::others_write, std::filesystem::perms::none);
  EXPECT_EQ(perms & std::filesystem::perms::group_write, std::filesystem::perms::none);
  writeFileBytes(target / "file", "");
  EXPECT_FALSE(ZipArchive::createDirectory((target / "file").c_str()));
}

}  // namespace
}  // namespace vorlane
