/*
 * Checks how a layout given as rows of card codes is read into contents and written back. Rows 0
 * to 7 are the columns, row 8 the free cells and row 9 the foundations, and the last two may be
 * left out when reading. In those two rows a line break stands for an empty place. readLayoutEntry
 * turns one entry into a card, readEndgame gathers them and refuses a card that appears twice, and
 * writeEndgame produces ten rows that can be read again.
 */
#include <gtest/gtest.h>

#include "table/EndgameFormat.h"
#include "table/LayoutText.h"
#include "TableFixtures.h"

namespace vorlane {
namespace {

TEST(LayoutEntry, ReadsTwoCharacterCodes) {
    struct Case {
        std::string entry;
        bool valid;
        CardFace face;
    };
    // An entry needs a rank character followed by a suit letter, both in upper case. "10H" fails
    // on its first two characters, because '1' is no rank, and "A" fails for want of a suit.
    const Case cases[] = {
        {"TH", true, {CardSuitHearts, CardRankTen}},
        {"9S ", true, {CardSuitSpades, CardRankNine}},  // only the first two characters count
        {"AD", true, {CardSuitDiamonds, CardRankAce}},
        {"KC", true, {CardSuitClubs, CardRankKing}},
        {"10H", false, {}},
        {"th", false, {}},
        {"Th", false, {}},
        {"1S", false, {}},
        {"AX", false, {}},
        {"AB", false, {}},
        {"A", false, {}},
        {"", false, {}},
        {"\n", false, {}},
    };
    for (const auto& c : cases) {
        const auto face = readLayoutEntry(c.entry);
        EXPECT_EQ(face.has_value(), c.valid) << "entry '" << c.entry << "'";
        // The face is read only when it exists and was expected, so a wrong result fails the check
        // above without stopping the loop.
        if (face && c.valid) {
            EXPECT_EQ(*face, c.face) << "entry '" << c.entry << "'";
        }
    }
}

TEST(LayoutRead, FullDealInColumnsOnlyIsComplete) {
    // The deal has column rows and nothing else. Missing cell and foundation rows count as empty,
    // and the 52 cards in the columns make the layout complete.
    const auto read = readEndgame(testfx::orderedDeal());
    ASSERT_TRUE(read.ok()) << read.message;
    EXPECT_TRUE(read.contents.isComplete());
    EXPECT_EQ(read.contents.cardCount(), 52);
}

TEST(LayoutRead, FoundationEntryStandsForItsSuitUpToThatCard) {
    Endgame layout(10);
    layout[9] = {"\n", "\n", "3D", "\n"};
    auto read = readEndgame(layout);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.contents.foundationTops[CardSuitDiamonds], CardRankThree);
    // A foundation lists just its top card, so 3D counts as AD, 2D and 3D.
    EXPECT_EQ(read.contents.cardCount(), 3);

    // The suit letter decides the foundation, not the entry's place in the row.
    layout[9] = {"3D", "\n", "\n", "\n"};
    read = readEndgame(layout);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.contents.foundationTops[CardSuitDiamonds], CardRankThree);
    EXPECT_EQ(read.contents.foundationTops[CardSuitHearts], CardRankNone);
}

TEST(LayoutRead, CellRowsToleratesMarkersShortRowsAndExtraEntries) {
    Endgame layout(10);
    // Places are kept when an entry is skipped, so 5H stays in cell 1 and does not move up to cell
    // 0.
    layout[8] = {"\r", "5H", "xx", "\n", "6H"};  // fifth entry ignored, bad entry skipped
    layout[9] = {"2S"};
    const auto read = readEndgame(layout);
    ASSERT_TRUE(read.ok()) << read.message;
    EXPECT_FALSE(read.contents.freeCells[0].has_value());
    EXPECT_EQ(read.contents.freeCells[1], (CardFace{CardSuitHearts, CardRankFive}));
    EXPECT_FALSE(read.contents.freeCells[2].has_value());
    EXPECT_FALSE(read.contents.freeCells[3].has_value());
    EXPECT_EQ(read.contents.foundationTops[CardSuitSpades], CardRankTwo);
    // 5H is one card and 2S stands for two, AS and 2S. The ignored 6H adds nothing.
    EXPECT_EQ(read.contents.cardCount(), 3);
}

TEST(LayoutRead, RejectsMalformedLayouts) {
    struct Case {
        const char* name;
        Endgame layout;
        LayoutError error;
    };
    Endgame withMarkerInColumn(8);
    // Markers belong to the cell and foundation rows. In a column an entry that is not a card is
    // an error and is not skipped.
    withMarkerInColumn[2] = {"5C", "\n"};
    Endgame badCode(8);
    badCode[0] = {"10H"};
    Endgame twiceInColumns = testfx::orderedDeal();
    twiceInColumns[7].push_back("AH");
    Endgame cellRepeatsColumn(10);
    cellRepeatsColumn[0] = {"7S"};
    cellRepeatsColumn[8] = {"7S"};
    Endgame foundationCoversColumn(10);
    foundationCoversColumn[3] = {"2H"};
    // 5H on the foundation covers the hearts from ace to five, so the 2H in column 3 is a second
    // copy.
    foundationCoversColumn[9] = {"5H"};
    Endgame suitTwiceInFoundations(10);
    // The codes differ, but 3D already includes 2D, so a suit may appear once in the row.
    suitTwiceInFoundations[9] = {"3D", "2D"};
    Endgame tooLong(8);
    // The row holds 13 aces and then 7 KS, so it repeats cards too, AH at entries 0 and 4 for
    // example. ColumnTooLong as the answer means the length is judged before the duplicates.
    for (int i = 0; i < 20; ++i) tooLong[0].push_back(i < 13 ? std::string("A") + "HCDS"[i % 4] : "KS");

    const Case cases[] = {
        {"no rows", Endgame{}, LayoutError::MissingColumnRows},
        {"seven rows", Endgame(7), LayoutError::MissingColumnRows},
        {"marker in a column", withMarkerInColumn, LayoutError::BadColumnEntry},
        {"bad column code", badCode, LayoutError::BadColumnEntry},
        {"53 cards", twiceInColumns, LayoutError::DuplicateCard},
        {"free cell repeats a column card", cellRepeatsColumn, LayoutError::DuplicateCard},
        {"foundation covers a column card", foundationCoversColumn, LayoutError::DuplicateCard},
        {"suit twice in the foundations", suitTwiceInFoundations, LayoutError::DuplicateCard},
        {"20 cards in a column", tooLong, LayoutError::ColumnTooLong},
    };
    for (const auto& c : cases) {
        const auto read = readEndgame(c.layout);
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_FALSE(read.message.empty()) << c.name;
    }
}

TEST(LayoutRead, NineteenCardsInAColumnAreAccepted) {
    Endgame layout(8);
    // Thirteen hearts and six clubs make 19 different cards, the longest column that is accepted,
    // as the case with 20 is refused. The cards need not follow each other by the rules.
    for (int r = 1; r <= 13; ++r) layout[0].push_back(Card::createCardStrWith(CardSuitHearts, CardRank(r)));
    for (int r = 1; r <= 6; ++r) layout[0].push_back(Card::createCardStrWith(CardSuitClubs, CardRank(r)));
    EXPECT_TRUE(readEndgame(layout).ok());
}

TEST(LayoutWrite, WritesTenRowsWithFourCellsAndFoundationsInSuitOrder) {
    LayoutContents contents;
    contents.columns[1] = {{CardSuitSpades, CardRankKing}, {CardSuitHearts, CardRankQueen}};
    contents.freeCells[2] = CardFace{CardSuitClubs, CardRankTen};
    // Diamonds are suit 2, so 3D has to come out as the third entry of the foundation row.
    contents.foundationTops[CardSuitDiamonds] = CardRankThree;
    const Endgame layout = writeEndgame(contents);
    ASSERT_EQ(layout.size(), 10u);
    EXPECT_EQ(layout[1], (std::vector<std::string>{"KS", "QH"}));
    EXPECT_TRUE(layout[0].empty());
    EXPECT_EQ(layout[8], (std::vector<std::string>{"\n", "\n", "TC", "\n"}));
    EXPECT_EQ(layout[9], (std::vector<std::string>{"\n", "\n", "3D", "\n"}));

    // Writing what was read gives the same rows again, so a layout can be stored and loaded
    // repeatedly without changing.
    const auto reread = readEndgame(layout);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(writeEndgame(reread.contents), layout);
}

TEST(LayoutWrite, DealLayoutGetsEmptyCellAndFoundationRows) {
    const Endgame layout = makeDealEndgame(testfx::orderedDeal());
    ASSERT_EQ(layout.size(), 10u);
    // The eight rows of the deal become ten, and each added row has four markers, one for each
    // cell or foundation.
    EXPECT_EQ(layout[8], std::vector<std::string>(4, "\n"));
    EXPECT_EQ(layout[9], std::vector<std::string>(4, "\n"));
    EXPECT_TRUE(readEndgame(layout).contents.isComplete());
}

}  // namespace
}  // namespace vorlane
