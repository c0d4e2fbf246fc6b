/*
 * Lists the saved games, opens the one tapped and deletes those marked. init builds the page and
 * starts a folder scan in the shared FileFinder; a scheduled poll waits for its end, turns the
 * paths into items and fills the table. From then on rows are drawn from items_, and a row's index
 * is its position there, so a change to items_ needs a reload of the table. normalMode_ decides
 * whether a tap opens or marks, and loading_ keeps the bottom button idle until the list is
 * filled.
 */
#include "play/LoadGameScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "play/FileFinder.h"
#include "play/PlayScene.h"
#include "shell/AudioHelper.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcFileUtil.h"
#include "storage/Utility.h"
#include "widgets/HeaderBar.h"

namespace vorlane {

using namespace engine;

namespace {
// Names the scheduled poll; updateList needs the same key to stop what startLoadList started.
constexpr const char* kPollKey = "loadgame.poll";
std::string localized(const char* key) { return LocalizableUtil::getInstance()->getStringForKey(key); }
}  // namespace

// A page that fails to initialise is replaced by a plain scene, not by null.
Ref<Scene> LoadGameScene::createScene(const std::string& directory, SceneSwitchType switchType) {
  auto page = makeRef<LoadGameScene>();
  if (!page->init(directory, switchType)) return Scene::create();
  return makePageScene(page);
}

bool LoadGameScene::init(const std::string& directory, SceneSwitchType switchType) {
  if (!SceneBase2::init(switchType)) return false;
  directory_ = directory;
  setName("loadgame");
  const Size visible = Engine::current()->visibleSize();

  header_ = HeaderLayer::create();
  if (!header_) return false;
  header_->setTitle(localized("MENU_TITLE_LOAD"));
  // goback has the form of a touch handler, so the header's back action passes no sender and the
  // phase of a completed tap.
  header_->setBackSelector([this] { goback(nullptr, TouchPhase::Ended); });
  header_->setName("loadheader");
  header_->setPosition(0, visible.height - header_->contentSize().height);
  addChild(header_, 3);

  emptyLabel_ = Label::create(localized("EMPTY_GAME_FILE"), 65, {51, 51, 51, 255});
  emptyLabel_->setName("emptygames");
  emptyLabel_->setPosition(visible.width / 2, visible.height / 2);
  emptyLabel_->setVisible(false);
  addChild(emptyLabel_, 2);

  spinner_ = ActivityIndicator::create();
  // The page works without a spinner, which is why later uses test for null.
  if (spinner_) {
    spinner_->setPosition(visible.width / 2, visible.height / 2);
    spinner_->startAnimating();
    addChild(spinner_, 2);
  }

  auto bar = ColorLayer::create(kBottomBar, {visible.width, kBottomBarHeight});
  bar->setName("loadbar");
  addChild(bar, 3);
  deleteButton_ = TextButton::createButton(kDeleteButtonSize, localized("DELETE"), kDeleteButton, {236, 236, 236, 255},
                                           72, [this](Node* sender) { deleteAndSaveButtonClicked(sender); });
  if (deleteButton_) {
    deleteButton_->setName("deletegames");
    deleteButton_->setPosition(visible.width / 2, kBottomBarHeight / 2);
    bar->addChild(deleteButton_);
  }
  normalMode_ = true;

  // The list gets what header and bar leave over: with a visible height of 1920 and a header of
  // 240, that is 1920 - 240 - 200 = 1480.
  const float listHeight = visible.height - header_->contentSize().height - kBottomBarHeight;
  listView_ = TableView::create(this, {visible.width, listHeight});
  listView_->setName("savedlist");
  listView_->setDelegate(this);
  listView_->setPosition(0, kBottomBarHeight);
  addChild(listView_, 1);

  // Comes last because updateList uses the list and the empty label without testing them.
  startLoadList();
  return true;
}

void LoadGameScene::startLoadList() {
  FileFinder* finder = FileFinder::getInstance();
  // A scan still running for an earlier page is waited for, not doubled.
  if (finder->isFindSavedGameStopped()) finder->requestFindIn(directory_);
  loading_ = true;
  schedule(kPollKey, [this](float dt) { updateList(dt); }, kPollSeconds);
}

void LoadGameScene::updateList(float) {
  FileFinder* finder = FileFinder::getInstance();
  // The finder's files are read only once the scan has stopped; until then each poll ends here.
  if (!finder->isFindSavedGameStopped()) return;
  unschedule(kPollKey);
  loading_ = false;
  items_.clear();
  for (const std::string& path : finder->files()) {
    // A path that yields no item is left out, so there can be fewer rows than files.
    if (auto item = SavedItem::createForFile(path)) items_.push_back(item);
  }
  // Sorted before the reload, because row numbers and touch indices both come from the position in
  // items_.
  Utility::sortVector(items_);
  if (spinner_) spinner_->stopAnimating();
  listView_->reloadData();
  if (items_.empty()) showEmpty();
}

void LoadGameScene::showEmpty() { emptyLabel_->setVisible(true); }

Size LoadGameScene::cellSizeForTable(TableView&) { return {Engine::current()->visibleSize().width, kRowHeight}; }

std::size_t LoadGameScene::numberOfCellsInTableView(TableView&) { return items_.size(); }

Ref<TableViewCell> LoadGameScene::tableCellAtIndex(TableView& table, std::size_t index) {
  // A null or foreign cell makes the cast give null, and a new row is built below. A reused row
  // still shows its former item, so each part that differs between items has to be set again.
  Ref<TableCell> cell(dynamic_cast<TableCell*>(table.dequeueCell().get()));
  if (!cell) {
    const Size size = cellSizeForTable(table);
    cell = TableCell::createCell(size.width, size.height, TableCellSavedGame);
    if (!cell) return nullptr;
  }
  const SavedItem& item = *items_[index];
  cell->index = static_cast<int>(index);
  cell->setName("savedrow." + std::to_string(index));
  cell->resetHighlight();
  setTextFitting(*cell->titleLabel, item.name(), cell->titleLabel->boxSize().width);
  cell->detailLabel->setText(item.timeText);
  // Counts down: with five items, index 0 shows "5." and index 4 shows "1.".
  cell->numberLabel->setText(std::to_string(items_.size() - index) + ".");
  // An item in the normal state shows neither mark, which is how rows look outside delete mode.
  if (cell->unmarkedMark) cell->unmarkedMark->setVisible(item.deleteState == SavedItemUnmarked);
  if (cell->markedMark) cell->markedMark->setVisible(item.deleteState == SavedItemMarked);
  return cell;
}

void LoadGameScene::tableCellTouched(TableView& table, TableViewCell& cell) {
  const std::size_t index = cell.index();
  if (index >= items_.size()) return;
  SavedItem& item = *items_[index];
  if (normalMode_) {
    auto page = PlayScene::createLoadGameScene(item.path);
    if (page) Engine::current()->pages().push(page, PageTransition::slideInFromRight(kSlideSeconds));
    return;
  }
  // Only the touched row is redrawn, so marking does not reload the list.
  item.deleteState = item.deleteState == SavedItemMarked ? SavedItemUnmarked : SavedItemMarked;
  table.updateCellAtIndex(index);
}

void LoadGameScene::tableCellHighlight(TableView&, TableViewCell& cell) {
  if (auto* row = dynamic_cast<TableCell*>(&cell)) row->setHighlight();
}

void LoadGameScene::tableCellUnhighlight(TableView&, TableViewCell& cell) {
  if (auto* row = dynamic_cast<TableCell*>(&cell)) row->resetHighlight();
}

// Deleting rows can leave the old offset beyond the new end, so it is clamped: an offset of -900
// with a new minimum of -600 becomes -600.
void LoadGameScene::reloadKeepingOffset() {
  const Point offset = listView_->contentOffset();
  listView_->reloadData();
  listView_->setContentOffset({offset.x, std::clamp(offset.y, listView_->minOffset().y, 0.0f)});
}

// Leaves items_, the mode and a running poll alone. A resize during the scan gives a new empty
// list, which updateList fills later because it goes through listView_.
void LoadGameScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  const Size visible = Engine::current()->visibleSize();
  if (header_) {
    // The header is as wide as the window it was made for: it is made again.
    header_->removeFromParent();
    // Remade before the list, whose height is worked out from the new header.
    header_ = HeaderLayer::create();
    if (header_) {
      header_->setTitle(localized("MENU_TITLE_LOAD"));
      header_->setBackSelector([this] { goback(nullptr, TouchPhase::Ended); });
      header_->setName("loadheader");
      header_->setPosition(0, visible.height - header_->contentSize().height);
      addChild(header_, 3);
    }
  }
  if (emptyLabel_) emptyLabel_->setPosition(visible.width / 2, visible.height / 2);
  if (spinner_) spinner_->setPosition(visible.width / 2, visible.height / 2);
  // No member holds the bar, so it is found by the name init gave it.
  if (Node* bar = childByName("loadbar")) bar->setContentSize({visible.width, kBottomBarHeight});
  if (deleteButton_) deleteButton_->setPosition(visible.width / 2, kBottomBarHeight / 2);
  if (listView_) {
    // Rows are made as wide as the list: a new list makes them for the new width.
    const Point offset = listView_->contentOffset();
    listView_->removeFromParent();
    const float headerHeight = header_ ? header_->contentSize().height : 0;
    listView_ = TableView::create(this, {visible.width, visible.height - headerHeight - kBottomBarHeight});
    listView_->setName("savedlist");
    listView_->setDelegate(this);
    listView_->setPosition(0, kBottomBarHeight);
    addChild(listView_, 1);
    listView_->reloadData();
    listView_->setContentOffset({0, std::clamp(offset.y, listView_->minOffset().y, 0.0f)});
  }
}

void LoadGameScene::deleteAndSaveButtonClicked(Node*) {
  // Entering delete mode sets the state of the items present at that moment; updateList would
  // replace them, so the button waits for the scan.
  if (!listView_ || loading_) return;
  AudioHelper::sharedInstance()->playSound("btn");
  if (normalMode_) {
    for (auto& item : items_) item->deleteState = SavedItemUnmarked;
    reloadKeepingOffset();
    normalMode_ = false;
    if (deleteButton_) deleteButton_->setText(localized("Done"));
    return;
  }
  // Runs backwards because removal shifts the later items down. With items 1 and 3 of four marked,
  // erasing 3 leaves 1 where it was.
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    SavedItem& item = *items_[static_cast<std::size_t>(i)];
    // Relies on the order of the states: any value below SavedItemMarked counts as not marked.
    if (item.deleteState < SavedItemMarked) {
      item.deleteState = SavedItemNormal;
    } else {
      // The call may erase the item, so the reference above must not be used after it.
      removeItemFromIndex(i, i);
    }
  }
  reloadKeepingOffset();
  normalMode_ = true;
  if (deleteButton_) deleteButton_->setText(localized("DELETE"));
}

// Clamps first: with ten items, 2 to 99 becomes 2 to 9, and an empty list makes `to` negative and
// returns. The table is not reloaded here; the caller has to do that.
void LoadGameScene::removeItemFromIndex(int from, int to) {
  to = std::min(to, static_cast<int>(items_.size()) - 1);
  from = std::max(from, 0);
  if (to < from) return;
  for (int i = to; i >= from; --i) {
    SavedItem& item = *items_[static_cast<std::size_t>(i)];
    // A file that stays (the folder refuses) stays listed: the list never shows what is not so.
    if (!FcFileUtil::deleteFile(item.path) && FcFileUtil::fileExist(item.path)) {
      logError("cannot delete the saved game " + item.path);
      item.deleteState = SavedItemNormal;
      continue;
    }
    // Reached when the delete worked or when the file was already gone; in both cases the row has
    // nothing left to open.
    items_.erase(items_.begin() + i);
  }
  if (items_.empty()) showEmpty();
}

}  // namespace vorlane
