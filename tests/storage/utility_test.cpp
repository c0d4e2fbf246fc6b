/*
 * Checks the static helpers of Utility against fixed tables and freshly made values: path and text
 * editing, file and clock times, rectangle distance, sorting, and sealing of texts. The cases
 * share no state, and the file-time case works in its own StorageTestDir. Table rows run under
 * SCOPED_TRACE, so a failure names its input. The sealing cases build on each other: block size
 * and zero fill first, then fixed bytes that pin the key and the direction, then cut input and a
 * caller's key.
 */
#include "storage/Utility.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "StorageTestDir.h"

namespace vorlane {
namespace {

// A text without a "." keeps its whole self and has an empty extension, while a trailing slash is
// skipped for the last component but kept by deletePathExtension.
TEST(UtilityPaths, TakeComponentsAndExtensionsApart) {
  struct Case {
    const char* path;
    const char* last;
    const char* withoutExtension;
    const char* extension;
  };
  const Case cases[] = {
      {"image/card/h_1.png", "h_1.png", "image/card/h_1", "png"},
      {"/", "", "/", ""},
      {"a/b/", "b", "a/b/", ""},
      {"plain", "plain", "plain", ""},
      {"a.b/c", "c", "a", "b/c"},  // the last "." wins even inside a directory name
      {"file.PLIST", "file.PLIST", "file", "PLIST"},
      {"archive.tar.gz", "archive.tar.gz", "archive.tar", "gz"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Utility::lastPathComponent(c.path), c.last);
    EXPECT_EQ(Utility::deletePathExtension(c.path), c.withoutExtension);
    EXPECT_EQ(Utility::extractExtension(c.path), c.extension);
  }
  // A null path must answer an empty text rather than be read.
  EXPECT_EQ(Utility::lastPathComponent(nullptr), "");
}

// The search goes on after each match: "aaaa" holds "aa" at 0 and at 2, giving "aa", and the
// overlapping match at 1 is not counted. An empty search text changes nothing.
TEST(UtilityText, ReplacesLeftToRightWithoutRescanning) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"aaaa", "aa", "a", "aa"},
      {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
      {"abc", "", "x", "abc"},
      {"abcabc", "bc", "", "aa"},
      {"%s%d", "%d", "7", "%s7"},
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utility::stringByReplacingOccurrencesOfString(c.text, c.from, c.to), c.expected);
  }
}

TEST(UtilityTime, FileTimesAreTheStatusChangeTimeInLocalTime) {
  StorageTestDir dir;
  const auto file = dir.path() / "saved.fc";
  StorageTestDir::write(file, "x");
  struct stat info {};
  // Stops here on failure, since the expected values below come from this struct.
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(Utility::getFileCreateTimeInterval(file.string()), std::to_string(info.st_ctime));
  const std::string shown = Utility::getFileCreateTime(file.string());
  std::tm local{};
  const std::time_t when = info.st_ctime;
  // The expected text goes through the same local time zone as the process running the test, so
  // the result does not depend on where it runs.
  localtime_r(&when, &local);
  char expected[32];
  std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M", &local);
  EXPECT_EQ(shown, expected);
  // A file that cannot be examined gives an empty text, not a time such as the epoch.
  EXPECT_EQ(Utility::getFileCreateTime((dir.path() / "missing").string()), "");
  EXPECT_EQ(Utility::getFileCreateTimeInterval(""), "");
}

TEST(UtilityTime, NowIsSecondsSinceTheEpoch) {
  // Read before the call, so the result can only be equal or later; the 5 seconds below leave room
  // for a slow machine.
  const long before = static_cast<long>(std::time(nullptr));
  const long now = std::stol(Utility::getNowInterval());
  EXPECT_GE(now, before);
  EXPECT_LE(now - before, 5);
  EXPECT_GE(Utility::getNowIntervalInt(), static_cast<std::int32_t>(before));
}

TEST(UtilityGeometry, DistanceIsBetweenCentres) {
  // Rectangles are x, y, width, height: the centres are (1, 1) and (4, 5), so the distance is the
  // root of 9 + 16. In the next line both centres are (5, 5), although the corners and sizes
  // differ.
  EXPECT_FLOAT_EQ(Utility::distanceWithTwoRect({0, 0, 2, 2}, {3, 4, 2, 2}), 5.0f);
  EXPECT_FLOAT_EQ(Utility::distanceWithTwoRect({0, 0, 10, 10}, {4, 4, 2, 2}), 0.0f);
}

// The sort is checked by timeStamp; name only spells out the resulting order.
struct SavedItemLike {
  std::string timeStamp;
  std::string name;
};

TEST(UtilitySort, SavedItemsGoOldestFirstByTheirTimeText) {
  SavedItemLike a{"1700000300", "a"}, b{"1700000100", "b"}, c{"1700000200", "c"}, d{"170000010", "d"};
  // The vector holds pointers, so sorting reorders these and leaves the four items where they are.
  std::vector<SavedItemLike*> items{&a, &b, &c, &d};
  Utility::sortVector(items);
  std::string order;
  for (auto* item : items) order += item->name;
  EXPECT_EQ(order, "dbca");  // a shorter text before a longer one it begins
}

// The build's key is not visible here; these check the sealing rules, not the key (but see the
// fixed samples below).
TEST(UtilitySealing, SealedTextsAreWholeBlocksAndOpenWithTheirZeroFill) {
  for (const std::string text : {"0", "1200", "12345678", "123456789", "a longer text of 25 bytes"}) {
    SCOPED_TRACE(text);
    const std::string sealed = Utility::encrptData(text);
    // Rounds up to whole blocks of 8: 9 bytes become 16, while exactly 8 stay 8, with no extra
    // block added.
    EXPECT_EQ(sealed.size(), (text.size() + 7) / 8 * 8);
    EXPECT_EQ(sealed.find(text), std::string::npos);
    std::string expected = text;
    expected.resize(sealed.size(), '\0');
    EXPECT_EQ(Utility::decryptData(sealed), expected);
    // Reading up to the first zero byte drops the fill, which recovers the text only because it
    // holds no zero byte itself.
    EXPECT_EQ(std::string(Utility::decryptData(sealed).c_str()), text);
  }
  // Nothing in gives nothing out, not a block of fill.
  EXPECT_EQ(Utility::encrptData(""), "");
  EXPECT_EQ(Utility::decryptData(""), "");
}

// Sealed by earlier builds with the shipped sealing key (the shipped puzzle packs need it too):
// stored scores and packs must keep opening, and a round trip alone would pass even with
// sealing and opening swapped.
TEST(UtilitySealing, TheBuildKeyMatchesFixedSealedSamples) {
  struct Case {
    std::string plain;
    const char* sealedHex;
  };
  const Case cases[] = {
      {"4200", "F5505978938BFBFD"},
      {"17", "FD955579F82A0FFE"},
      {"a longer text of 25 bytes", "E7EFB0205F3F01B9EB34AEAE3AE53765D59C33E96AF19703CC7A90386BEFC28E"},
  };
  auto hex = [](const std::string& bytes) {
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive; as a negative value the shift would
    // give an index outside the digit table.
    for (unsigned char c : bytes) out += "0123456789ABCDEF"[c >> 4], out += "0123456789ABCDEF"[c & 15];
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(hex(Utility::encrptData(c.plain)), c.sealedHex);
    std::string sealed;
    // Takes two digits per byte, "F5" becoming 245, so a sample must have an even number of
    // digits.
    for (const char* p = c.sealedHex; p[0] != '\0'; p += 2) sealed += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    std::string padded = c.plain;
    padded.resize(sealed.size(), '\0');
    EXPECT_EQ(Utility::decryptData(sealed), padded);
  }
}

TEST(UtilitySealing, ShortSealedInputIsZeroFilledBeforeOpening) {
  const std::string sealed = Utility::encrptData("12345678ABC");
  // Leaves 3 of the second block's 8 bytes. The lost 5 cannot be restored, so the case compares
  // against the same bytes filled by hand, not against the original text.
  const std::string cut = sealed.substr(0, 11);
  std::string filled = cut;
  filled.resize(16, '\0');
  EXPECT_EQ(Utility::decryptData(cut), Utility::decryptData(filled));
}

TEST(UtilitySealing, AnExplicitKeyMatchesTheFixedCipherVector) {
  // The explicit length keeps the six trailing zeros; built from the literal alone, the string
  // would end after the 10 visible characters.
  const std::string plain("score 4200\0\0\0\0\0\0", 16);
  const std::string sealed = Utility::sealWithKey("score 4200", "Test1234");
  ASSERT_EQ(sealed.size(), 16u);
  std::string hex;
  for (unsigned char c : sealed) hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
  EXPECT_EQ(hex, "8F1E992B77DBDA72A5C6E4A9364B02C1");
  EXPECT_EQ(Utility::openWithKey(sealed, "Test1234"), plain);
}

}  // namespace
}  // namespace vorlane
