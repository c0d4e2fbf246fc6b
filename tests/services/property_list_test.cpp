/*
 * These tests run property lists through text and files, and check the atomic file write
 * underneath them. Values built in code are serialized, parsed again and compared whole, while
 * hand-written XML covers the forms that other tools produce and the documents that must be
 * refused. The AtomicFile tests plant an obstacle at the path given by temporaryPathFor, or limit
 * the file size, and then look at what stands under the real name. Each test that touches the disk
 * works in a ServicesTestDir of its own.
 */
#include "engine/services/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServicesTestDir.h"
#include "engine/services/AtomicFile.h"

namespace vorlane::engine {
namespace {

// A dictionary shaped like a saved game: rows with line feeds for empty cells, an empty row,
// nested move records.
PlistDict snapshotLike() {
  // Row 3, four line feeds parted by spaces, is read back by index in the round-trip test, so a
  // row put in before it would shift that check.
  PlistArray layout{"KS QH 2C", "", "TD", "\n \n \n \n", "\n", " ", "  two  spaces ", "a\r\nb\tc"};
  PlistDict move;
  move.set("s", "3 5 6");
  move.set("d", "1 0 0");
  PlistDict dict;
  dict.set("status", "0");
  dict.set("layout", layout);
  dict.set("history", PlistArray{move, move});
  dict.set("empty", PlistArray{});
  dict.set("nothing", PlistDict{});
  // The number lies outside the 32-bit range, so a reader that narrowed it would fail the
  // comparison.
  dict.set("count", std::int64_t{-9000000000});
  dict.set("on", true);
  dict.set("off", false);
  // The length is given because the first byte is zero: built from the bare literal, the string
  // would end before it began.
  dict.set("bytes", PlistData{std::string("\0\x01\xff", 3)});
  dict.set("markup", "<a href=\"x\">&amp;</a> ]]>");
  dict.set("utf8", "\xe4\xb8\xad\xe6\x96\x87");
  dict.set("\n", "a key of white space");
  return dict;
}

TEST(PropertyList, SnapshotLikeDictionaryRoundTripsThroughAFile) {
  ServicesTestDir dir;
  const auto path = dir.path() / "lastgame.plist";
  ASSERT_TRUE(writePropertyListFile(path, snapshotLike()));
  auto read = readDictionaryFile(path);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), snapshotLike());
  // The whole-dictionary comparison already covers this row; asking for it alone shows in a
  // failure whether the white space was what got lost.
  EXPECT_EQ(*read.value().findArray("layout")->at(3).asString(), "\n \n \n \n");
  EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(path)));
}

// Files written by other tools put white space raw between the tags.
TEST(PropertyList, KeepsRawWhiteSpaceOfForeignFiles) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\">\n<dict>\n"
      "  <key>freecells</key><string>\n \n \n \n</string>\n"
      "  <key>crlf</key><string>\r\n</string>\n"
      "  <key>padded</key><string> x </string>\n"
      "  <key>cdata</key><string><![CDATA[<raw>]]> &amp; more</string>\n"
      "  <key>empty</key><string/>\n"
      "  <key>n</key><integer> 42 </integer>\n"
      "  <key>blob</key><data>\n  AP/+\n</data>\n"
      "</dict>\n</plist>\n";
  auto parsed = parsePropertyList(xml);
  ASSERT_TRUE(parsed) << parsed.error();
  const PlistDict& dict = *parsed.value().asDict();
  EXPECT_EQ(*dict.findString("freecells"), "\n \n \n \n");
  // XML turns a carriage return plus line feed into a single line feed, so two characters in the
  // file arrive as one.
  EXPECT_EQ(*dict.findString("crlf"), "\n");
  EXPECT_EQ(*dict.findString("padded"), " x ");
  // The CDATA section and the text after it join into one string; the markup inside CDATA stays
  // literal while the entity outside it is decoded.
  EXPECT_EQ(*dict.findString("cdata"), "<raw> & more");
  EXPECT_EQ(*dict.findString("empty"), "");
  EXPECT_EQ(dict.find("n")->asInteger(), 42);
  // AP/+ stands for the 6-bit values 0, 15, 63 and 62, which regroup into the bytes 00, ff and fe;
  // the line feeds and spaces around it are skipped.
  EXPECT_EQ(dict.find("blob")->asData()->bytes, std::string("\0\xff\xfe", 3));
}

TEST(PropertyList, ArraysAtTheTopReadAsArrays) {
  auto text = serializePropertyList(PlistArray{"a", 1, true});
  ASSERT_TRUE(text);
  auto parsed = parsePropertyList(text.value());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed.value(), PlistValue(PlistArray{"a", 1, true}));
}

TEST(PropertyList, RejectsMalformedDocumentsWithAReason) {
  const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
  // Each document is paired with a fragment that its error must contain, so being refused for some
  // other reason fails too. The integer of twenty nines is well formed but exceeds the 64-bit
  // maximum of 9223372036854775807, which has 19 digits.
  const std::pair<std::string, std::string> cases[] = {
      {"", "XML"},
      {"<plist><dict>", "XML"},
      {"<html/>", "<html>"},
      {"<plist version=\"1.0\"/>", "no value"},
      {head + "<dict/><dict/></plist>", "more than one"},
      {head + "<dict><string>x</string></dict></plist>", "expected <key>"},
      {head + "<dict><key>a</key></dict></plist>", "no value"},
      {head + "<integer>12x</integer></plist>", "integer"},
      {head + "<integer>99999999999999999999</integer></plist>", "integer"},
      {head + "<integer></integer></plist>", "integer"},
      {head + "<data>not base64!</data></plist>", "Base64"},
      {head + "<date>2026-12-23T00:00:00Z</date></plist>", "unsupported"},
      {head + "<string><b/></string></plist>", "element"},
  };
  for (const auto& [xml, reason] : cases) {
    SCOPED_TRACE(xml);
    auto parsed = parsePropertyList(xml);
    // Stops the test at the first document that parses, because error() is read on the next line.
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find(reason), std::string::npos) << parsed.error();
  }
}

TEST(PropertyList, DeepNestingIsAnErrorNotACrash) {
  // The 5000 opening tags are all closed again, so the depth is the only thing here to object to.
  // A parser that recursed without a limit could run out of stack.
  std::string xml = "<plist>";
  for (int i = 0; i < 5000; ++i) xml += "<array>";
  for (int i = 0; i < 5000; ++i) xml += "</array>";
  xml += "</plist>";
  EXPECT_FALSE(parsePropertyList(xml));
}

TEST(PropertyList, ZeroBytesInStringsAreRefusedOnWrite) {
  // The empty dictionary must serialize first, so that the refusal further down can be put down to
  // the zero byte.
  auto text = serializePropertyList(PlistDict{});
  ASSERT_TRUE(text);
  PlistDict dict;
  // The explicit length keeps the zero and the b after it; without it the value would be just "a".
  dict.set("k", std::string("a\0b", 3));
  EXPECT_FALSE(serializePropertyList(dict));
}

TEST(PropertyList, FileOfAnotherTypeOrMissingIsAnError) {
  ServicesTestDir dir;
  const auto path = dir.path() / "array.plist";
  ASSERT_TRUE(writePropertyListFile(path, PlistArray{"x"}));
  // The file itself is sound, as the array read that follows shows; only the type at the top makes
  // the dictionary read fail.
  EXPECT_FALSE(readDictionaryFile(path));
  EXPECT_TRUE(readArrayFile(path));
  auto missing = readDictionaryFile(dir.path() / "missing.plist");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing.plist"), std::string::npos);
}

TEST(AtomicFile, AStaleTemporaryFileDoesNotDisturbTheNextWrite) {
  ServicesTestDir dir;
  const auto path = dir.path() / "save.plist";
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  // A crash between writing the temporary file and renaming it.
  std::ofstream(temporaryPathFor(path)) << "half-writ";
  EXPECT_EQ(dir.read(path), "old");
  ASSERT_TRUE(writeFileAtomically(path, "new"));
  EXPECT_EQ(dir.read(path), "new");
  EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(path)));
}

// Whatever a crash left under the temporary name, the write starts from a file of its own:
// a kept one would lend the new file its mode (the preferences hold the login token), and a
// link would be written through.
TEST(AtomicFile, AStaleTemporaryFileIsReplacedNotReused) {
  struct Case {
    const char* what;
    // Puts in place what the crash left at the temporary path. The second path is used only by the
    // link case, as the link's target.
    void (*leave)(const std::filesystem::path& temporary, const std::filesystem::path& elsewhere);
  };
  const Case cases[] = {
      {"none", [](const std::filesystem::path&, const std::filesystem::path&) {}},
      {"a file readable by all",
       [](const std::filesystem::path& t, const std::filesystem::path&) {
         std::ofstream(t) << "half-writ";
         std::filesystem::permissions(t, std::filesystem::perms(0644));
       }},
      {"a read-only file",
       [](const std::filesystem::path& t, const std::filesystem::path&) {
         std::ofstream(t) << "half-writ";
         std::filesystem::permissions(t, std::filesystem::perms(0444));
       }},
      {"an empty file open to all",
       [](const std::filesystem::path& t, const std::filesystem::path&) {
         // The braces matter: with parentheses this statement would declare a variable named t
         // instead of opening the file. The unnamed stream closes at once and leaves an empty
         // file.
         std::ofstream{t};
         std::filesystem::permissions(t, std::filesystem::perms(0666));
       }},
      {"a link to another file",
       [](const std::filesystem::path& t, const std::filesystem::path& elsewhere) {
         std::filesystem::create_symlink(elsewhere, t);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so nothing left by one case can affect the next.
    ServicesTestDir dir;
    const auto path = dir.path() / "preferences.plist";
    const auto elsewhere = dir.path() / "elsewhere";
    dir.write(elsewhere, "untouched");
    ASSERT_TRUE(writeFileAtomically(path, "old", 0600));
    c.leave(temporaryPathFor(path), elsewhere);
    ASSERT_TRUE(writeFileAtomically(path, "new", 0600));
    EXPECT_EQ(dir.read(path), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    // The mask drops everything but the read, write and execute bits. A reused leftover would show
    // up here, for example as 0644 instead of 0600.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
    // symlink_status looks at the link itself, so a link still lying under the temporary name
    // would count as existing even if its target were gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporaryPathFor(path))));
    EXPECT_EQ(dir.read(elsewhere), "untouched");
  }
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
  ServicesTestDir dir;
  const auto path = dir.path() / "save.plist";
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  // Something in the way of the temporary file: the write cannot even start.
  std::filesystem::create_directory(temporaryPathFor(path));
  auto status = writeFileAtomically(path, "new");
  ASSERT_FALSE(status);
  // The message has to name the file the caller asked for, not just the temporary one.
  EXPECT_NE(status.error().find("save.plist"), std::string::npos);
  EXPECT_EQ(dir.read(path), "old");
}

// A file-size limit makes writes fail the way a full disk does, even for root.
TEST(AtomicFile, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
  ServicesTestDir dir;
  const auto path = dir.path() / "save.plist";
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  Status status;
  {
    // The 4096 bytes pass the limit of 1024, so the failure comes while the content is being
    // written. The block destroys the limit before the checks run, and status is declared outside
    // it to keep the result.
    FileSizeLimit limit(1024);
    status = writeFileAtomically(path, std::string(4096, 'x'));
  }
  ASSERT_FALSE(status);
  EXPECT_EQ(dir.read(path), "old");
  EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(path)));
}

}  // namespace
}  // namespace vorlane::engine
