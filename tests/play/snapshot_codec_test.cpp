// Layout rows, history entries and numbers as the snapshot files write them.

#include <gtest/gtest.h>

#include "play/SnapshotCodec.h"

namespace vorlane {
namespace {

using engine::PlistArray;
using engine::PlistDict;
using engine::PlistValue;

// Each pair is checked in both directions, so the text has to be an exact inverse: entries joined
// by one space, with nothing before or after. An empty free cell is an entry of its own, a line
// feed, so four cells always give four entries.
TEST(LayoutRowText, EncodesAndDecodesEveryKindOfRow) {
  struct Case {
    const char* what;
    std::vector<std::string> row;
    std::string text;
  };
  const Case cases[] = {
      {"an empty column", {}, ""},
      {"one card", {"KS"}, "KS"},
      {"a column", {"AH", "TC", "9D"}, "AH TC 9D"},
      {"the empty free-cell row", {"\n", "\n", "\n", "\n"}, "\n \n \n \n"},
      {"cells partly used", {"\n", "5C", "\n", "QH"}, "\n 5C \n QH"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeLayoutRow(c.row), c.text) << c.what;
    // The empty text must come back as no entries at all, not as one empty entry, or an empty
    // column would not survive a save.
    EXPECT_EQ(decodeLayoutRow(c.text), c.row) << c.what;
  }
  // A doubled space is an empty entry, which the layout check then refuses.
  EXPECT_EQ(decodeLayoutRow("AH  2H"), (std::vector<std::string>{"AH", "", "2H"}));
}

// Besides form, the range counts: 2147483647 is the largest 32-bit int and reads, while
// 99999999999 does not fit and is refused rather than cut down.
TEST(SnapshotNumbers, ReadOnlyWholeDecimalNumbers) {
  struct Case {
    PlistValue value;
    std::optional<int> number;  // none: refused
  };
  const Case cases[] = {
      {"0", 0},           {"17", 17},        {"-3", -3},          {"2147483647", 2147483647},
      {"", std::nullopt}, {"abc", std::nullopt}, {"12x", std::nullopt}, {" 1", std::nullopt},
      {"+1", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt},
      {PlistValue(7), 7},  // an integer element, as another writer might store it
      {PlistValue(PlistArray{}), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string shown = c.value.asString() ? "\"" + *c.value.asString() + "\"" : "(not a string)";
    auto read = decodeNumber(c.value, "level");
    EXPECT_EQ(read.ok(), c.number.has_value()) << shown;
    if (read.ok() && c.number) {
      EXPECT_EQ(read.value(), *c.number) << shown;
    } else if (!read.ok()) {
      // The key passed in must appear, quoted, in the message, as it is what tells a reader which
      // field was bad.
      EXPECT_NE(read.error().message.find("\"level\""), std::string::npos) << shown;
    }
  }
  // An empty string is reported as a missing key.
  EXPECT_EQ(decodeNumber(PlistValue(""), "level").problem(), SnapshotProblem::MissingKey);
  EXPECT_EQ(encodeNumber(-42), "-42");
}

TEST(SnapshotHistory, RoundTripsAndRefusesDamagedEntries) {
  const std::vector<MoveItem> moves = {
      {TableLocation::column(5, 6), TableLocation::freeCell(2)},
      {TableLocation::freeCell(2), TableLocation::foundation(3)},
  };
  const PlistArray entries = encodeHistory(moves);
  ASSERT_EQ(entries.size(), 2u);
  // A place is three numbers. Column 5, position 6 becomes "3 5 6", the leading 3 marking a
  // column; free cell 2 becomes "1 2 1", the leading 1 marking a cell.
  EXPECT_EQ(*entries[0].asDict()->findString("s"), "3 5 6");
  EXPECT_EQ(*entries[0].asDict()->findString("d"), "1 2 1");
  auto read = decodeHistory(entries);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read.value(), moves);

  // A null argument leaves its key out altogether.
  auto move = [](const char* s, const char* d) {
    PlistDict dict;
    if (s) dict.set("s", s);
    if (d) dict.set("d", d);
    return PlistValue(dict);
  };
  const struct {
    const char* what;
    PlistValue entry;
  } damaged[] = {
      {"no \"d\"", move("3 0 1", nullptr)},
      {"no \"s\"", move(nullptr, "1 0 1")},
      {"two numbers", move("3 5", "1 0 1")},
      {"not numbers", move("a b c", "1 0 1")},
      {"a column that does not exist", move("3 9 0", "1 0 1")},
      {"a place of no type", move("0 0 0", "1 0 1")},
      {"not a dictionary", PlistValue("3 0 1")},
  };
  for (const auto& d : damaged) {
    // The damaged entry follows two sound ones, so it is the third, and messages count from 1:
    // hence "move 3" below. One bad entry refuses the whole history.
    PlistArray history = entries;
    history.push_back(d.entry);
    auto refused = decodeHistory(history);
    EXPECT_EQ(refused.problem(), SnapshotProblem::BadHistory) << d.what;
    EXPECT_NE(refused.error().message.find("move 3"), std::string::npos) << d.what << ": " << refused.error().message;
  }
}

}  // namespace
}  // namespace vorlane
