// The string table format: what becomes an entry, what is skipped, and which text wins.

#include <gtest/gtest.h>

#include <string>

#include "shell/StringTable.h"

namespace vorlane {
namespace {

// Feeds short texts to parseStringTable and compares the entries, then the number of pieces
// skipped, and last asks for the file of known and unknown language numbers. The text is cut at
// each semicolon and each piece at its equals signs. A piece becomes an entry only if two parts
// remain and each, once trimmed, begins and ends with its own quote.
TEST(StringTable, ParsesEntries) {
  struct Case {
    const char* name;
    std::string text;
    StringTable expected;
  };
  // An equals sign inside a value makes three parts, so that piece is dropped, while a doubled one
  // leaves an empty part that does not count. A lone quote is too short to be both the opening and
  // the closing one.
  const Case cases[] = {
      {"one per line", "\"A\" = \"one\";\n\"B\" = \"two\";\n", {{"A", "one"}, {"B", "two"}}},
      {"no line breaks", "\"A\"=\"one\";\"B\"=\"two\";", {{"A", "one"}, {"B", "two"}}},
      {"every kind of white space", " \t\"A\"\r\n\v=\f \"one\" \n;", {{"A", "one"}}},
      {"inner spaces and quotes kept", "\"A\" = \" say \"hi\" \";", {{"A", " say \"hi\" "}}},
      {"UTF-8 as stored", "\"CLOSE\" = \"關閉\";", {{"CLOSE", "關閉"}}},
      {"empty value", "\"A\" = \"\";", {{"A", ""}}},
      {"last occurrence wins", "\"A\" = \"first\";\"A\" = \"second\";", {{"A", "second"}}},
      {"empty pieces dropped", ";;\"A\" = \"one\";;", {{"A", "one"}}},
      {"doubled = still two parts", "\"A\" == \"one\";", {{"A", "one"}}},
      {"value containing = is absent", "\"A\" = \"x=y\";\"B\" = \"ok\";", {{"B", "ok"}}},
      {"text after the last ; ignored", "\"A\" = \"one\";\"B\" = \"two\"", {{"A", "one"}}},
      {"no ; at all", "\"A\" = \"one\"", {}},
      {"no = at all", "\"A\" \"one\";", {}},
      {"part too short", "\"A\" = \";\"B\" = \"ok\";", {{"B", "ok"}}},
      {"blank key part", "  = \"one\";", {}},
      {"empty text", "", {}},
      {"stray characters around the quotes", "xKEYx = yTextY;\"B\" = \"ok\";", {{"B", "ok"}}},
      {"a character after the closing quote", "\"A\"x = \"one\";\"B\" = \"two\"y;", {}},
      {"a character before the opening quote", "x\"A\" = \"one\";", {}},
      {"unterminated text", "\"A\" = \"one;\"B\" = \"ok\";", {{"B", "ok"}}},
      {"unquoted key", "A = \"one\";", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseStringTable(c.text).entries, c.expected) << c.name;
}

TEST(StringTable, CountsSkippedPieces) {
  const auto parsed = parseStringTable("\"A\" = \"x=y\";\n\"B\";\n\"C\" = \"ok\";\n");
  // The first piece has three parts and the second only one. The line break after the last
  // semicolon is not counted as skipped.
  EXPECT_EQ(parsed.skipped, 2);
  EXPECT_EQ(parsed.entries.size(), 1u);
  const auto malformed = parseStringTable("xKEYx = yTextY;\n\"D\" = \"cut;\n\"E\" = \"ok\";\n");
  // One piece has no quotes and the next lacks its closing quote. The semicolon still ends the
  // broken piece, so "E" is read normally.
  EXPECT_EQ(malformed.skipped, 2);
  EXPECT_EQ(malformed.entries.size(), 1u);
}

TEST(StringTable, FileOfEachLanguage) {
  EXPECT_STREQ(stringFileForLanguage(0), "localizable/sc.string");
  EXPECT_STREQ(stringFileForLanguage(1), "localizable/tr.string");
  EXPECT_STREQ(stringFileForLanguage(2), "localizable/en.string");
  // Numbers outside 0 to 2, on either side, fall back to the English file.
  EXPECT_STREQ(stringFileForLanguage(7), "localizable/en.string");
  EXPECT_STREQ(stringFileForLanguage(-1), "localizable/en.string");
}

}  // namespace
}  // namespace vorlane
