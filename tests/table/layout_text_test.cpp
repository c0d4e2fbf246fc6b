/*
 * Checks the plain text form of a layout, with one line for each row, blanks between cards and
 * "--" for an empty cell or foundation. parseLayoutText turns it into rows of codes or reports an
 * error, and formatLayoutText writes such rows as text.
 */
#include <gtest/gtest.h>

#include "table/EndgameFormat.h"
#include "table/LayoutText.h"
#include "TableFixtures.h"

namespace vorlane {
namespace {

TEST(LayoutText, ReadsColumnsCellsAndFoundations) {
    const auto parsed = parseLayoutText("KS QH 5C 4C\n\n7H\n\n\n\n\nAS\n-- 2C\nAH -- 3D --\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Endgame& layout = parsed.layout;
    ASSERT_EQ(layout.size(), 10u);
    EXPECT_EQ(layout[0], (std::vector<std::string>{"KS", "QH", "5C", "4C"}));
    EXPECT_TRUE(layout[1].empty());
    EXPECT_EQ(layout[7], (std::vector<std::string>{"AS"}));
    // The text gives two cells, and the row is filled up to four. "--" becomes the line break
    // marker that the rows use.
    EXPECT_EQ(layout[8], (std::vector<std::string>{"\n", "2C", "\n", "\n"}));
    EXPECT_EQ(layout[9], (std::vector<std::string>{"AH", "\n", "3D", "\n"}));
}

TEST(LayoutText, RejectsWrongShapes) {
    // An empty line is an empty column, so the third text has eight valid columns and fails on its
    // fifth cell.
    const char* bad[] = {
        "",
        "AH\nAS\n",                            // two rows
        "\n\n\n\n\n\n\n\n-- -- -- -- --\n",   // five cells
        "\n\n\n\n\n\n\n\n\n\n\n",             // eleven rows
    };
    for (const char* text : bad) EXPECT_FALSE(parseLayoutText(text).ok()) << '"' << text << '"';
}

TEST(LayoutText, RoundTripsTheBoardsOwnLayout) {
    Endgame layout = testfx::orderedDeal();
    layout.push_back({"\n", "\n", "\n", "\n"});
    layout.push_back({"\n", "\n", "\n", "\n"});
    const std::string text = formatLayoutText(layout);
    const auto parsed = parseLayoutText(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.layout, layout);
    // The marker in the rows is itself a line break, so writing it unchanged would add lines and
    // shift the rows after it.
    EXPECT_NE(text.find("-- -- -- --\n"), std::string::npos);
}

TEST(LayoutText, AcceptsCarriageReturnsAndRepeatedBlanks) {
    const auto parsed = parseLayoutText("AH  2H\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.layout[0], (std::vector<std::string>{"AH", "2H"}));
    // Eight lines give eight rows, as no cell or foundation rows are added. The double blank makes
    // no empty entry, and the carriage returns do not stay in the codes.
    EXPECT_EQ(parsed.layout.size(), 8u);
}

}  // namespace
}  // namespace vorlane
