// The play header and its main menu on the offscreen target: which buttons each kind of page
// carries, the header's scale on narrow screens, the menu's items, and saving the game from it
// under a name (refused names and taken names keep the dialog and its text).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "PlayPageFixture.h"
#include "play/MainPageHeadLayer.h"
#include "play/MenuLayer.h"
#include "play/PlayScene.h"
#include "play/SaveDataLayer.h"
#include "play/SnapshotFiles.h"
#include "support/ProgramRun.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcFileUtil.h"

namespace vorlane {
namespace {

using namespace engine;
namespace fs = std::filesystem;

using testing::findNode;

// Walks the path a player takes from the header's buttons to the menu and on to the save dialog,
// then looks at the files that result. Buttons are found by node name and tapped at their centre,
// so a button that is covered or misplaced fails as it would on screen. Expected texts are looked
// up by key here, which keeps the tests independent of the wording. The later tests put the header
// on a bare page with the fixture itself as delegate, to check scaling and callbacks without a
// game.
std::string localized(const std::string& key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

// The helpers return bare pointers into the page's tree and hold no reference. Once a dialog
// closes or another page starts, look the node up again instead of using the old pointer.
class PlayHeaderTest : public PlayPageFixture {
 protected:
  PlayScene* startNormal() {
    store_.setInteger("KPuzzleExtractedSucc", 1);
    useCatalogue();
    return start();
  }
  // A failed ASSERT ends this helper alone. openMenu() then finds no menu and returns null, which
  // its callers check. The 0.5 s let a menu finish opening.
  void tapNamed(Node& root, const std::string& name) {
    Node* node = findNode(root, name);
    ASSERT_NE(node, nullptr) << name;
    screen_.tap(testing::OffscreenFixture::centreOf(*node));
    screen_.engine.advance(0.5);
  }
  MenuLayer* openMenu(PlayScene& page) {
    tapNamed(page, "menu");
    // Looked up by type name with the node name left empty. A missing menu stays null through the
    // cast.
    return static_cast<MenuLayer*>(findNode(page, "", "MenuLayer"));
  }
  static std::vector<std::string> rowTexts(MenuLayer& menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu.rowCount(); ++i) texts.push_back(menu.row(i)->text());
    return texts;
  }
  SaveDataLayer* openSaveDialog(PlayScene& page) {
    MenuLayer* menu = openMenu(page);
    if (!menu) return nullptr;
    // Row 2 is the save item: the menu lists me, settings, then save, on normal pages and numbered
    // deals alike. A new item above it would make this open something else.
    screen_.tap(testing::OffscreenFixture::centreOf(*menu->row(2)));
    screen_.engine.advance(0.5);
    // Gives null both when no dialog is open and when the open one is of another type.
    return dynamic_cast<SaveDataLayer*>(page.openDialog());
  }
  // Joins the name to the directory unchecked, as a test's expectation of where a game named
  // "first" would lie: first.fc in the saved directory.
  static fs::path savedFile(const std::string& name) { return fs::path(FcFileUtil::getSavedDirectory()) / (name + ".fc"); }
};

TEST_F(PlayHeaderTest, EachKindOfPageCarriesItsButtons) {
  struct Case {
    const char* what;
    std::function<Ref<Scene>()> scene;
    // A function and not a finished scene, so each scene is created in its turn, after the setting
    // and the catalogue below are in place.
    std::vector<std::string> present, absent;
  };
  const std::vector<Case> cases = {
      {"normal play", [] { return PlayScene::createScene(); },
       {"newgame", "menu", "ranking", "theme", "stages"}, {"close"}},
      {"numbered deal", [] { return PlayScene::createWindowsFreeCellScene(617); },
       {"close", "menu", "ranking", "theme"}, {"newgame", "stages"}},
  };
  store_.setInteger("KPuzzleExtractedSucc", 1);
  useCatalogue();
  for (const Case& c : cases) {
    PlayScene* page = start(c.scene());
    ASSERT_NE(page, nullptr) << c.what;
    ASSERT_NE(page->headLayer(), nullptr) << c.what;
    for (const auto& name : c.present) {
      Node* button = findNode(*page->headLayer(), name);
      ASSERT_NE(button, nullptr) << c.what << ": " << name;
      // Looks beyond the button itself: one whose parent is hidden would fail as well.
      EXPECT_TRUE(button->isVisibleInTree()) << c.what << ": " << name;
      // Every button lies wholly inside the header.
      const Rect header = page->headLayer()->worldRect(), rect = button->worldRect();
      EXPECT_GE(rect.x, header.x) << c.what << ": " << name;
      EXPECT_LE(rect.maxX(), header.maxX() + 0.5f) << c.what << ": " << name;
    }
    // Absent means not in the tree at all; a button that was merely hidden would still be found
    // and fail.
    for (const auto& name : c.absent) EXPECT_EQ(findNode(*page->headLayer(), name), nullptr) << c.what << ": " << name;
  }
}

TEST_F(PlayHeaderTest, TheNormalPagesMenuOffersSixItemsAndOtherPagesNoLoad) {
  PlayScene* page = startNormal();
  ASSERT_NE(page, nullptr);
  MenuLayer* menu = openMenu(*page);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->type(), MenuDropDown);
  EXPECT_EQ(rowTexts(*menu), (std::vector<std::string>{localized("MENU_TITLE_ME"), localized("MENU_TITLE_SETTING"),
                                                        localized("MENU_TITLE_SAVE"), localized("MENU_TITLE_LOAD"),
                                                        localized("MENU_TITLE_GAME_RULE"),
                                                        localized("MENU_TITLE_STATISTICS")}));
  // The arrow points at the menu button, and the panel stays on the screen.
  Node* button = findNode(*page->headLayer(), "menu");
  ASSERT_NE(menu->arrow(), nullptr);
  // The menu is anchored 30 to the left of the button's centre. As a drop-down's panel ends 25 to
  // the right of its anchor, its right edge comes 5 short of that centre.
  EXPECT_NEAR(menu->arrow()->worldRect().centre().x, button->worldRect().centre().x - 30, 1);
  const Rect panel = menu->panel().worldRect();
  EXPECT_LE(panel.maxX(), screen_.engine.visibleSize().width);

  // Starting the deal's page replaces the first one, so page, menu and button aren't used after
  // this.
  PlayScene* deal = start(PlayScene::createWindowsFreeCellScene(617));
  ASSERT_NE(deal, nullptr);
  MenuLayer* dealMenu = openMenu(*deal);
  ASSERT_NE(dealMenu, nullptr);
  // The same order as above with the load item left out, five rows in place of six.
  EXPECT_EQ(rowTexts(*dealMenu), (std::vector<std::string>{localized("MENU_TITLE_ME"), localized("MENU_TITLE_SETTING"),
                                                            localized("MENU_TITLE_SAVE"),
                                                            localized("MENU_TITLE_GAME_RULE"),
                                                            localized("MENU_TITLE_STATISTICS")}));
}

TEST_F(PlayHeaderTest, SavingFromTheMenuWritesTheGameUnderTheNameTyped) {
  PlayScene* page = startNormal();
  ASSERT_NE(page, nullptr);
  SaveDataLayer* dialog = openSaveDialog(*page);
  ASSERT_NE(dialog, nullptr);
  // A quick save needs no typing: the field holds the game's name and the time.
  EXPECT_EQ(dialog->editBox().value().rfind(localized("VORLANE"), 0), 0u) << dialog->editBox().value();
  EXPECT_GT(dialog->editBox().value().size(), localized("VORLANE").size());

  // Replaces the suggested name as a whole, so the file is expected as first.fc.
  dialog->editBox().setValue("first");
  screen_.tap(testing::OffscreenFixture::centreOf(dialog->button()));
  screen_.engine.step(0.016f);
  EXPECT_TRUE(fs::exists(savedFile("first")));
  EXPECT_EQ(page->openDialog(), nullptr) << "the dialog closed";
  // Searched on the page, because the dialog that a refusal's notice belongs to is gone after a
  // successful save.
  Node* notice = findNode(*page, "", "InforNotifyLayer");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), localized("Done"));

  // Reading the file back shows that it is a complete snapshot of the deal on the page, which its
  // mere existence wouldn't.
  auto saved = readGameSnapshotFile(savedFile("first").string());
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_EQ(saved.value().dealNumber, page->dealNumber());
}

TEST_F(PlayHeaderTest, ARefusedOrTakenNameKeepsTheDialogAndTheText) {
  PlayScene* page = startNormal();
  ASSERT_NE(page, nullptr);
  // create_directories() returns false when the directory is already there, so the second half
  // accepts that case.
  ASSERT_TRUE(fs::create_directories(FcFileUtil::getSavedDirectory()) || fs::exists(FcFileUtil::getSavedDirectory()));
  { std::ofstream(savedFile("taken")) << "x"; }
  struct Case {
    std::string name;
    std::string notice;
  };
  // One name that is taken and two with a path separator. The refusals differ in their notice, so
  // a bad name isn't reported as an existing file.
  const std::vector<Case> cases = {
      {"taken", localized("SAVE_DATA_ALREADY_EXIST")},
      {"../escape", localized("SAVE_DATA_BAD_NAME")},
      {"a/b", localized("SAVE_DATA_BAD_NAME")},
  };
  for (const Case& c : cases) {
    SaveDataLayer* dialog = openSaveDialog(*page);
    ASSERT_NE(dialog, nullptr) << c.name;
    dialog->editBox().setValue(c.name);
    screen_.tap(testing::OffscreenFixture::centreOf(dialog->button()));
    screen_.engine.step(0.016f);
    // Compares the pointer, so a dialog closed and opened afresh wouldn't pass for the one that
    // stayed.
    ASSERT_EQ(page->openDialog(), dialog) << c.name << ": the dialog stays";
    EXPECT_EQ(dialog->editBox().value(), c.name);
    ASSERT_NE(dialog->notifyLayer(), nullptr);
    EXPECT_EQ(dialog->notifyLayer()->text(), c.notice) << c.name;
    // Leaves the page free for the next pass, which has to reach the menu button again.
    dialog->close();
  }
  // The single "x" written before the loop would be replaced by a snapshot if the taken name were
  // saved to.
  EXPECT_EQ(testing::readWholeFile(savedFile("taken")), "x") << "the taken file is untouched";
  // From the saved directory "../escape" leads one level up, so that is where a file would turn up
  // if the name were used as a path.
  EXPECT_FALSE(fs::exists(fs::path(FcFileUtil::getSavedDirectory()).parent_path() / "escape.fc"));
}

TEST_F(PlayHeaderTest, TheBackKeyAndTheCloseButtonLeaveWithoutSaving) {
  PlayScene* page = startNormal();
  ASSERT_NE(page, nullptr);
  SaveDataLayer* dialog = openSaveDialog(*page);
  ASSERT_NE(dialog, nullptr);
  // A valid, unused name, so the missing file below is due to closing and not to a refusal.
  dialog->editBox().setValue("never");
  ASSERT_NE(dialog->closeButton(), nullptr);
  screen_.tap(testing::OffscreenFixture::centreOf(*dialog->closeButton()));
  screen_.engine.step(0.016f);
  EXPECT_EQ(page->openDialog(), nullptr);
  EXPECT_FALSE(fs::exists(savedFile("never")));
}

// The header alone on a screen 1080 design pixels wide: everything shrinks by 0.75.
class NarrowHeaderTest : public ::testing::Test, public MainPageHeadLayerDelegate {
 protected:
  // Each callback records the name of the button node expected to trigger it, so the record can be
  // compared directly with the list of names tapped.
  void mainHeaderDelegateNewGame() override { calls.push_back("newgame"); }
  void mainHeaderDelegateThemeChange() override { calls.push_back("theme"); }
  void mainHeaderDelegateGuanka(Point) override { calls.push_back("stages"); }
  void mainHeaderDelegatePlayerRank() override { calls.push_back("ranking"); }
  void mainHeaderDelegateMenu(Point anchor) override {
    calls.push_back("menu");
    // Kept apart from the record, because the position at which the menu would open is checked
    // too.
    menuAnchor = anchor;
  }
  void mainHeaderDelegateWinFreeCell() override { calls.push_back("close"); }
  void mainHeadDelegateGoback() override { calls.push_back("goback"); }

  // 540 pixels across come out as 1080 design units, which the test asserts before relying on
  // them.
  testing::PageFixture screen{540, 1280};
  std::vector<std::string> calls;
  Point menuAnchor;
};

TEST_F(NarrowHeaderTest, TheHeaderScalesAndEveryButtonReportsToTheDelegate) {
  ASSERT_FLOAT_EQ(screen.engine.visibleSize().width, 1080);
  auto head = MainPageHeadLayer::createHead(MainHeaderNormal, this);
  ASSERT_NE(head, nullptr);
  // y points up, so the header's lower edge goes its own height below the top of the screen.
  head->setPosition(0, screen.engine.visibleSize().height - head->contentSize().height);
  screen.bare->addChild(head);
  EXPECT_FLOAT_EQ(head->contentSize().height, 180);
  EXPECT_FLOAT_EQ(head->scale(), 0.75f);
  for (const char* name : {"newgame", "stages", "theme", "ranking", "menu"}) {
    Node* button = findNode(*head, name);
    ASSERT_NE(button, nullptr) << name;
    screen.tap(testing::OffscreenFixture::centreOf(*button));
  }
  // Comparing the whole list also catches a button that reports twice, reports to the wrong
  // callback or stays silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"newgame", "stages", "theme", "ranking", "menu"}));
  // Just below the menu button, 30 (scaled) left of its centre.
  const Rect menu = findNode(*head, "menu")->worldRect();
  // The offset shrinks with the header: 30 * 0.75 = 22.5 to the left of the button's centre.
  EXPECT_NEAR(menuAnchor.x, menu.centre().x - 30 * 0.75f, 0.5f);
  EXPECT_NEAR(menuAnchor.y, menu.y, 0.5f);
  // Works out to 1080 - 8 * 0.75 = 1074, which leaves a gap of 6 at the right edge.
  EXPECT_NEAR(menu.maxX(), 1080 - (80 - 72) * 0.75f, 0.5f);

  // This header isn't put on the page; looking for nodes in its tree needs neither a position nor
  // a frame.
  auto help = MainPageHeadLayer::createHead(MainHeaderGoback, this);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(findNode(*help, "menu"), nullptr);
  ASSERT_NE(findNode(*help, "goback"), nullptr);
}

}  // namespace
}  // namespace vorlane
