// Snapshot files on disk: what is written, what is read back, and every damaged file refused
// with its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../table/FullTable.h"
#include "PlayTestDir.h"
#include "engine/services/PropertyList.h"
#include "play/SnapshotFiles.h"
#include "storage/FcFileUtil.h"

namespace vorlane {
namespace {

using engine::PlistArray;
using engine::PlistDict;
using engine::PlistValue;

// A game a few moves in: 5C in a cell, the hearts started, column 7 empty.
GameSnapshot sampleGame() {
  GameSnapshot game;
  // The scalars set in this function differ from one another (4, 617, 1, 4120 and 95 in the file),
  // so two fields swapped by the writer or the reader cannot go unnoticed.
  game.level = LevelExpert;
  game.dealNumber = 617;
  game.addScore = true;
  game.breakTime = 4120;
  game.table.startLayout = testfx::fullTable({"9H 8S 7D", "TC", "5C", "6D", "AH", "KD", "QS", "JH"});
  game.table.layout = testfx::fullTable({"9H 8S 7D", "TC", "", "6D", "", "KD", "QS", "JH"}, "-- 5C -- --",
                                        "AH -- -- --");
  // The moves explain how the two tables differ: 5C leaves column 2 for cell 1, then AH leaves
  // column 4 for foundation 0. Columns, cells and foundations count from 0.
  game.table.history = {{TableLocation::column(2, 6), TableLocation::freeCell(1)},
                        {TableLocation::column(4, 6), TableLocation::foundation(0)}};
  game.table.timerSeconds = 95;
  return game;
}

class SnapshotFile : public ::testing::Test {
 protected:
  std::string path() const { return FcFileUtil::getRootDirectory() + "snapshot.plist"; }
  // The writer's own output is the starting point, so a test that changes one key knows the rest
  // of the dictionary is sound.
  PlistDict sampleDict() const {
    auto dict = writeGameSnapshot(sampleGame());
    EXPECT_TRUE(dict.ok());
    return dict.value();
  }
  // This goes straight to the property list writer and past the snapshot writer's checks, which is
  // how damaged content gets onto the disk. A failed ASSERT leaves only this helper; the calling
  // test carries on.
  void writeDict(const PlistDict& dict) const {
    ASSERT_TRUE(engine::writePropertyListFile(path(), PlistValue(dict)).ok());
  }

  PlayTestDir dir;
};

// The round trip alone would miss a mistake made alike in writing and reading, such as two keys
// exchanged in both. The raw dictionary is therefore read as well and compared with fixed texts.
TEST_F(SnapshotFile, GameRoundTripsThroughItsFile) {
  ASSERT_TRUE(writeGameSnapshotFile(path(), sampleGame()).ok());
  auto read = readGameSnapshotFile(path());
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read.value(), sampleGame());

  // Every scalar is a "%d" string, as other readers of these files expect.
  auto dict = engine::readDictionaryFile(path());
  ASSERT_TRUE(dict.ok());
  // Only the first element names std::pair; it settles the element type, and the braces after it
  // convert to that.
  for (const auto& [key, text] : {std::pair{"status", "0"}, {"level", "4"}, {"number", "617"}, {"addscore", "1"},
                                  {"breaktime", "4120"}, {"timer", "95"}}) {
    // Stops the test before the next line would dereference a null pointer for an absent key.
    ASSERT_NE(dict.value().findString(key), nullptr) << key;
    EXPECT_EQ(*dict.value().findString(key), text) << key;
  }
  const PlistArray& layout = *dict.value().findArray("layout");
  // Rows 0 to 7 are the columns, row 8 the free cells and row 9 the foundations.
  ASSERT_EQ(layout.size(), 10u);
  EXPECT_EQ(*layout[2].asString(), "");                 // the empty column
  EXPECT_EQ(*layout[8].asString(), "\n 5C \n \n");      // cells, line feeds kept
  EXPECT_EQ(*layout[9].asString(), "AH \n \n \n");
  EXPECT_EQ(*dict.value().findArray("orglayout")->at(8).asString(), "\n \n \n \n");
}

TEST_F(SnapshotFile, LineFeedMarkersWrittenLiterallyAreReadBack) {
  // The way these files have always been written: the markers as bare line feeds in the text.
  writeDict(sampleDict());
  std::string xml = PlayTestDir::read(path());
  // This is a row of four empty places, "\n \n \n \n", as the property list writer escapes it. The
  // start table's free cells are stored this way; the current table's cells hold 5C and do not
  // match.
  const std::string escaped = "<string>&#10;&#32;&#10;&#32;&#10;&#32;&#10;</string>";
  int replaced = 0;
  // The search begins at the front again after each replacement. It ends because the new text no
  // longer contains the escaped form.
  for (auto at = xml.find(escaped); at != std::string::npos; at = xml.find(escaped), ++replaced)
    xml.replace(at, escaped.size(), "<string>\n \n \n \n</string>");
  // Without a replacement the rest would read an ordinary file and pass without testing bare line
  // feeds.
  ASSERT_GT(replaced, 0) << xml;
  PlayTestDir::write(path(), xml);
  auto read = readGameSnapshotFile(path());
  ASSERT_TRUE(read.ok()) << read.error().message;
  // A reader that trimmed white space or split on line feeds would lose these markers, so the row
  // is checked by itself before the whole game is compared.
  EXPECT_EQ(read.value().table.startLayout[kFreeCellRow], (std::vector<std::string>(4, "\n")));
  EXPECT_EQ(read.value(), sampleGame());
}

// Writing accepts a finished game and marks it with status "1"; it is the reader that turns it
// down. A caller can thus tell a finished game from a damaged file by the problem it gets.
TEST_F(SnapshotFile, FinishedGameIsWrittenButNotRestored) {
  GameSnapshot finished = sampleGame();
  finished.gameOver = true;
  ASSERT_TRUE(writeGameSnapshotFile(path(), finished).ok());
  EXPECT_EQ(*engine::readDictionaryFile(path()).value().findString("status"), "1");
  EXPECT_EQ(readGameSnapshotFile(path()).problem(), SnapshotProblem::GameOver);
}

TEST_F(SnapshotFile, LayoutOfWrongLengthIsNotWrittenAndTheOldFileStays) {
  ASSERT_TRUE(writeGameSnapshotFile(path(), sampleGame()).ok());
  const std::string before = PlayTestDir::read(path());
  // Ten rows are required, so the counts tried are none, one too few and one too many.
  for (std::size_t rows : {0u, 9u, 11u}) {
    GameSnapshot broken = sampleGame();
    broken.table.layout.resize(rows);
    EXPECT_EQ(writeGameSnapshotFile(path(), broken).problem(), SnapshotProblem::WrongRowCount) << rows;
    // Starting again from the sample leaves startLayout as the only wrong table, which proves that
    // it is checked separately from layout.
    broken = sampleGame();
    broken.table.startLayout.resize(rows);
    EXPECT_EQ(writeGameSnapshotFile(path(), broken).problem(), SnapshotProblem::WrongRowCount) << rows;
  }
  // The bytes are compared after six refused writes: the row check has to come before the old file
  // is touched, or a refused save would cost the player the last good one.
  EXPECT_EQ(PlayTestDir::read(path()), before);
}

TEST_F(SnapshotFile, DamagedFilesAreRefusedWithTheirReason) {
  using Edit = std::function<void(PlistDict&)>;
  // The helpers return closures that run later, so they capture by value. Each edits a copy of the
  // array and must put it back with set(), as changing the copy alone leaves the dictionary as it
  // was. Here 9 drops the last row and 11 appends an empty one.
  auto setRows = [](const char* key, std::size_t count) {
    return [=](PlistDict& d) {
      PlistArray rows = *d.findArray(key);
      rows.resize(count, PlistValue(""));
      d.set(key, rows);
    };
  };
  // The row count stays at ten, so the refusal must come from the contents. Putting "TC" in row 2,
  // for example, repeats the card already in row 1.
  auto setRow = [](const char* key, std::size_t row, const char* text) {
    return [=](PlistDict& d) {
      PlistArray rows = *d.findArray(key);
      rows[row] = PlistValue(text);
      d.set(key, rows);
    };
  };
  // The sample has two moves, so the added one is reported as "move 3".
  auto addMove = [](PlistValue move) {
    return [=](PlistDict& d) {
      PlistArray history = *d.findArray("history");
      history.push_back(move);
      d.set("history", history);
    };
  };
  PlistDict noTo;
  noTo.set("s", "3 0 6");
  PlistDict shortPlace;
  shortPlace.set("s", "3 0");
  shortPlace.set("d", "1 0 1");

  // Both the kind of problem and a word of the message are checked. An absent key, or an empty
  // level, is MissingKey; a scalar that does not parse is NotANumber; a layout or history of the
  // wrong type is BadLayout or BadHistory, not a missing key.
  const struct {
    const char* what;
    Edit edit;
    SnapshotProblem problem;
    const char* mentions;
  } cases[] = {
      {"no status", [](PlistDict& d) { d.erase("status"); }, SnapshotProblem::MissingKey, "status"},
      {"no level", [](PlistDict& d) { d.erase("level"); }, SnapshotProblem::MissingKey, "level"},
      {"no number", [](PlistDict& d) { d.erase("number"); }, SnapshotProblem::MissingKey, "number"},
      {"no addscore", [](PlistDict& d) { d.erase("addscore"); }, SnapshotProblem::MissingKey, "addscore"},
      {"no breaktime", [](PlistDict& d) { d.erase("breaktime"); }, SnapshotProblem::MissingKey, "breaktime"},
      {"no layout", [](PlistDict& d) { d.erase("layout"); }, SnapshotProblem::MissingKey, "layout"},
      {"no orglayout", [](PlistDict& d) { d.erase("orglayout"); }, SnapshotProblem::MissingKey, "orglayout"},
      {"no history", [](PlistDict& d) { d.erase("history"); }, SnapshotProblem::MissingKey, "history"},
      {"empty level", [](PlistDict& d) { d.set("level", ""); }, SnapshotProblem::MissingKey, "level"},
      {"finished game", [](PlistDict& d) { d.set("status", "1"); }, SnapshotProblem::GameOver, "finished"},
      {"status not a number", [](PlistDict& d) { d.set("status", "no"); }, SnapshotProblem::NotANumber, "status"},
      {"level not a number", [](PlistDict& d) { d.set("level", "two"); }, SnapshotProblem::NotANumber, "level"},
      {"number not a number", [](PlistDict& d) { d.set("number", "617a"); }, SnapshotProblem::NotANumber, "number"},
      {"addscore not a number", [](PlistDict& d) { d.set("addscore", "yes"); }, SnapshotProblem::NotANumber, "addscore"},
      {"breaktime not a number", [](PlistDict& d) { d.set("breaktime", "4.1"); }, SnapshotProblem::NotANumber, "breaktime"},
      {"9 layout rows", setRows("layout", 9), SnapshotProblem::WrongRowCount, "layout"},
      {"11 layout rows", setRows("layout", 11), SnapshotProblem::WrongRowCount, "layout"},
      {"9 orglayout rows", setRows("orglayout", 9), SnapshotProblem::WrongRowCount, "orglayout"},
      {"11 orglayout rows", setRows("orglayout", 11), SnapshotProblem::WrongRowCount, "orglayout"},
      {"layout not an array", [](PlistDict& d) { d.set("layout", "AH"); }, SnapshotProblem::BadLayout, "layout"},
      {"a column entry that is no card", setRow("layout", 0, "9H 8S ZZ"), SnapshotProblem::BadLayout, "ZZ"},
      {"a card twice", setRow("layout", 2, "TC"), SnapshotProblem::BadLayout, "layout"},
      {"a card missing", setRow("layout", 0, "9H 8S"), SnapshotProblem::BadLayout, "cards"},
      {"three free cells", setRow("layout", 8, "\n 5C \n"), SnapshotProblem::BadLayout, "free-cell"},
      {"a free cell that is no card", setRow("layout", 8, "\n 5C \n XX"), SnapshotProblem::BadLayout, "XX"},
      {"history not an array", [](PlistDict& d) { d.set("history", "3 0 6"); }, SnapshotProblem::BadHistory, "history"},
      {"a move without \"d\"", addMove(PlistValue(noTo)), SnapshotProblem::BadHistory, "\"d\""},
      {"a move of two numbers", addMove(PlistValue(shortPlace)), SnapshotProblem::BadHistory, "move 3"},
  };
  for (const auto& c : cases) {
    // A fresh dictionary for each case keeps the edits from adding up, so the reason reported
    // belongs to this edit alone.
    PlistDict dict = sampleDict();
    c.edit(dict);
    writeDict(dict);
    auto read = readGameSnapshotFile(path());
    EXPECT_EQ(read.problem(), c.problem) << c.what << ": " << read.error().message;
    EXPECT_NE(read.error().message.find(c.mentions), std::string::npos) << c.what << ": " << read.error().message;
  }
}

// An array at the top is a well-formed property list, yet it counts as unreadable too, because a
// snapshot must be a dictionary. Both readers have to agree on every case.
TEST_F(SnapshotFile, FilesThatAreNoSnapshotAtAllAreUnreadable) {
  const struct {
    const char* what;
    const char* bytes;  // null: no file
  } cases[] = {
      {"no file", nullptr},
      {"plain text", "layout: AH 2H\n"},
      {"cut-off XML", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>status</key>"},
      {"an array at the top", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // The file of the previous case must go first. Removing a file that does not exist is no
    // error, so the first pass is fine.
    std::filesystem::remove(path());
    // Null leaves no file, while "" creates one of zero bytes; the two are different cases.
    if (c.bytes) PlayTestDir::write(path(), c.bytes);
    EXPECT_EQ(readGameSnapshotFile(path()).problem(), SnapshotProblem::Unreadable) << c.what;
    EXPECT_EQ(readStageSnapshotFile(path()).problem(), SnapshotProblem::Unreadable) << c.what;
  }
}

TEST_F(SnapshotFile, TimerIsOptionalAndHistoryMayBeEmpty) {
  // Unlike breaktime, a timer that is absent, empty or not a number does not refuse the game: it
  // reads as 0, and so does the negative "-5". "(missing)" is only a mark for erasing the key and
  // is never stored.
  for (const char* timer : {"(missing)", "", "soon", "-5"}) {
    PlistDict dict = sampleDict();
    // The history key is present with no entries, which is accepted; leaving the key out is
    // refused as MissingKey.
    dict.set("history", PlistArray{});
    // The std::string makes this a comparison of text; two char pointers would compare addresses.
    if (std::string(timer) == "(missing)") {
      dict.erase("timer");
    } else {
      dict.set("timer", timer);
    }
    writeDict(dict);
    auto read = readGameSnapshotFile(path());
    ASSERT_TRUE(read.ok()) << timer << ": " << read.error().message;
    EXPECT_EQ(read.value().table.timerSeconds, 0) << timer;
    EXPECT_TRUE(read.value().table.history.empty());
  }
}

TEST_F(SnapshotFile, StageSnapshotKeepsOnlyTheTableAndItsStage) {
  // The stage, 31250, is stored under "number", the same key that holds the deal number in a game
  // snapshot.
  const StageSnapshot stage{31250, sampleGame().table};
  ASSERT_TRUE(writeStageSnapshotFile(path(), stage).ok());
  auto dict = engine::readDictionaryFile(path());
  ASSERT_TRUE(dict.ok());
  for (const char* key : {"status", "level", "addscore", "breaktime"}) EXPECT_FALSE(dict.value().contains(key)) << key;
  EXPECT_EQ(*dict.value().findString("number"), "31250");

  // This reader also takes the stage the caller expects. The same file asked for as 31251 gives
  // OtherStage, so a table is not restored into a different stage.
  auto read = readStageSnapshotFileFor(path(), 31250);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read.value(), stage);
  EXPECT_EQ(readStageSnapshotFileFor(path(), 31251).problem(), SnapshotProblem::OtherStage);

  // The stage number is required even by the reader that expects no particular stage.
  PlistDict noNumber = dict.value();
  noNumber.erase("number");
  writeDict(noNumber);
  EXPECT_EQ(readStageSnapshotFile(path()).problem(), SnapshotProblem::MissingKey);
}

// The two snapshots have separate names, so saving one leaves the other alone. Changing a name
// would leave snapshots already on disk unfound.
TEST_F(SnapshotFile, SnapshotPlacesAreInTheRootDirectory) {
  EXPECT_EQ(playSnapshotPath(), FcFileUtil::getRootDirectory() + "lastgame.plist");
  EXPECT_EQ(stageSnapshotPath(), FcFileUtil::getRootDirectory() + "guankaunfinished.plist");
}

TEST_F(SnapshotFile, SavedGameNamesStayInsideTheSavesFolder) {
  // This local hides the fixture's path() for the rest of the test.
  auto path = savedGamePath("Sunday game 2");
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(path.value(), FcFileUtil::getSavedDirectory() + "Sunday game 2.fc");
  // Bytes above 0x7F are allowed, so names in any script work in UTF-8; the refused bytes below
  // are control characters and separators.
  EXPECT_TRUE(savedGamePath("牌局 ♠").ok());

  // The name with a zero byte needs its length given, since a plain literal would end at "nul" and
  // be a valid name.
  const std::string hostile[] = {"",          "../lastgame",    "..",       "a/b",     "/etc/passwd",
                                 "a\\b",      "..\\..\\x",      "line\nfeed", "tab\tname", std::string("nul\0x", 5),
                                 "bell\x07",  "del\x7f",        std::string(253, 'n')};
  for (const std::string& name : hostile) {
    // The check, the path builder and the existence test must refuse the same names, so that none
    // of them can be used to get round the other two.
    EXPECT_EQ(checkSavedGameName(name).problem(), SnapshotProblem::BadName) << name;
    EXPECT_FALSE(savedGamePath(name).ok()) << name;
    EXPECT_FALSE(gameFileExistWithName(name)) << name;
  }
  // With ".fc" added, 252 bytes make 255, the usual limit for one file name; 253 would make 256.
  EXPECT_TRUE(checkSavedGameName(std::string(252, 'n')).ok());
}

TEST_F(SnapshotFile, ExistingSavedGameIsFoundByName) {
  EXPECT_FALSE(gameFileExistWithName("mine"));
  ASSERT_TRUE(writeGameSnapshotFile(savedGamePath("mine").value(), sampleGame()).ok());
  EXPECT_TRUE(gameFileExistWithName("mine"));
  // The lookup adds the extension itself, so this asks for "mine.fc.fc".
  EXPECT_FALSE(gameFileExistWithName("mine.fc"));
}

// The folder is removed first, so the save succeeds only if the writer creates the parent
// directory itself.
TEST_F(SnapshotFile, WritingIntoAMissingSavesFolderCreatesIt) {
  std::filesystem::remove_all(FcFileUtil::getSavedDirectory());
  EXPECT_TRUE(writeGameSnapshotFile(savedGamePath("again").value(), sampleGame()).ok());
  EXPECT_TRUE(gameFileExistWithName("again"));
}

}  // namespace
}  // namespace vorlane
