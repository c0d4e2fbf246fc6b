/*
 * Shows the settings as a scrolling list and carries out what a tap on a row asks for. Opening the
 * page turns the row descriptions into items with their texts and stored values, then builds the
 * header and the table, which calls back here for the row count, sizes and cells. A tap ends in
 * activateRow, which either runs an entry's action or flips, saves and announces a switch. The
 * items are kept apart from the views, so a resize can rebuild the views without reading the store
 * again.
 */
#include "shell/SettingScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "host/HostBridge.h"
#include "online/OnlinePages.h"
#include "shell/AboutScene.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"
#include "widgets/HeaderLayer.h"
#include "widgets/InforNotifyLayer.h"

namespace vorlane {

using namespace engine;

namespace {

// A null or empty key gives an empty text without a lookup. An empty detail makes hasDetail false,
// so such a row gets the plain 200 height.
std::string localized(const char* key) {
  if (key == nullptr || *key == '\0') return {};
  return LocalizableUtil::getInstance()->getStringForKey(key);
}

}  // namespace

Ref<Scene> SettingScene::createScene() {
  auto page = makeRef<SettingScene>();
  if (!page->initPage()) return nullptr;
  return makePageScene(page);
}

// Accepts the page itself or a scene that holds it as a direct child; deeper nodes are not
// searched.
SettingScene* SettingScene::findIn(Node* scene) {
  if (scene == nullptr) return nullptr;
  if (auto* page = dynamic_cast<SettingScene*>(scene)) return page;
  for (const Ref<Node>& child : scene->children())
    if (auto* page = dynamic_cast<SettingScene*>(child.get())) return page;
  return nullptr;
}

bool SettingScene::initPage() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  setName("settings");
  // The items must exist before the layout, because the table asks for their number and sizes when
  // it loads.
  initItems();
  return layoutPage();
}

bool SettingScene::layoutPage() {
  const Size visible = Engine::current()->visibleSize();
  header_ = HeaderLayer::create();
  if (!header_) return false;
  header_->setTitle(localized("SETTING_PAGE_TITLE"));
  header_->setBackSelector([this] { goback(this, TouchPhase::Ended); });
  // Places the header's lower edge so that its top meets the top of the window; the table gets the
  // height that is left.
  header_->setPosition(0, visible.height - header_->contentSize().height);
  addChild(header_, 2);

  tableView_ = TableView::create(this, {visible.width, visible.height - header_->contentSize().height});
  tableView_->setName("settings-list");
  tableView_->setDelegate(this);
  addChild(tableView_, 1);
  tableView_->reloadData();
  return true;
}

void SettingScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  // The rows keep their values; the header and the list are made again for the new width.
  for (Node* part : std::initializer_list<Node*>{header_.get(), tableView_.get()})
    if (part != nullptr) part->removeFromParent();
  layoutPage();
}

void SettingScene::initItems() {
  items_.clear();
  for (const SettingRowDescription& row : settingRows()) {
    if (auto item = createSettingItemWithType(row.id)) items_.push_back(item);
  }
}

// Gives none for an id without a description. Switches get a key, a notice and a value but no
// action; the entries get an action and leave the other three at their defaults.
Ref<SettingItem> SettingScene::createSettingItemWithType(SettingItemId id) {
  const SettingRowDescription* row = settingRowDescription(id);
  if (row == nullptr) return nullptr;
  auto item = SettingItem::create();
  item->id = id;
  item->itemKind = row->kind;
  item->label = localized(row->titleKey);
  item->detail = localized(row->detailKey);
  if (row->kind == SettingItemSwitch) {
    item->prefKey = row->prefKey;
    item->notificationName = row->notificationName;
    // Any stored value other than 0 counts as on, so the switch only ever holds 0 or 1.
    item->value = FcUserDefault::readInt(item->prefKey, row->defaultValue) != 0 ? 1 : 0;
  } else if (id == SettingCheckUpdate) {
    item->action = [this] { settingCheckUpdate(); };
  } else if (id == SettingFeedback) {
    item->action = [this] { settingFeedback(); };
  } else if (id == SettingAbout) {
    item->action = [this] { settingAbout(); };
  }
  return item;
}

void SettingScene::settingCheckUpdate() {
  HostBridge::startCheckUpdate();
  InforNotifyLayer::showText(localized("SETTING_CHECK_UPDATE_DESKTOP"));
}

void SettingScene::settingFeedback() { online::openFeedbackPage(); }

void SettingScene::settingAbout() {
  if (auto about = AboutScene::createScene()) {
    Engine::current()->pages().push(about, PageTransition::slideInFromRight(kSlideSeconds));
  }
}

void SettingScene::activateRow(std::size_t index) {
  if (index >= items_.size()) return;
  // Holds its own reference, so the item stays alive while its action runs, whatever that does to
  // the page.
  const Ref<SettingItem> item = items_[index];
  if (!item->isSwitch()) {
    if (item->action) item->action();
    return;
  }
  // Works only because the value was reduced to 0 or 1 on loading: a stored 5 is held as 1 and
  // flips to 0, while 1 - 5 would give -4, which still counts as on.
  item->value = 1 - item->value;
  // Saved before the notice is posted, so a listener that reads the preference finds the new
  // value.
  FcUserDefault::saveInt(item->value, item->prefKey, true);
  if (!item->notificationName.empty()) Engine::current()->notifications().post(item->notificationName);
  // Lays the cell out again from the item, which swaps the switch picture.
  if (tableView_) tableView_->updateCellAtIndex(index);
}

Size SettingScene::cellSizeForTable(TableView& table) { return {table.contentSize().width, SettingCell::kRowHeight}; }

// Uses the same width as tableCellAtIndex, so the slot reserved for a row matches the height its
// cell gives itself.
Size SettingScene::tableCellSizeForIndex(TableView& table, std::size_t index) {
  const float width = table.contentSize().width;
  if (index >= items_.size()) return {width, SettingCell::kRowHeight};
  return {width, SettingCell::heightFor(*items_[index], width)};
}

Ref<TableViewCell> SettingScene::tableCellAtIndex(TableView& table, std::size_t index) {
  // The cast gives null when there is no cell to reuse or it is of another type, and a new one is
  // made then.
  Ref<SettingCell> cell(dynamic_cast<SettingCell*>(table.dequeueCell().get()));
  if (!cell) cell = SettingCell::createCell();
  if (cell && index < items_.size()) cell->updateCellWithItem(items_[index].get(), table.contentSize().width);
  return cell;
}

std::size_t SettingScene::numberOfCellsInTableView(TableView&) { return items_.size(); }

void SettingScene::tableCellTouched(TableView&, TableViewCell& cell) { activateRow(cell.index()); }

void SettingScene::tableCellHighlight(TableView&, TableViewCell& cell) {
  if (auto* row = dynamic_cast<SettingCell*>(&cell)) row->setHighlighted(true);
}

void SettingScene::tableCellUnhighlight(TableView&, TableViewCell& cell) {
  if (auto* row = dynamic_cast<SettingCell*>(&cell)) row->setHighlighted(false);
}

void SettingScene::onKeyReleased(int keyCode) {
  // With a dialog open the arrows do not scroll the list behind it; they fall through to the base,
  // which ignores them.
  if (openDialog() == nullptr && tableView_ && (keyCode == keys::kUp || keyCode == keys::kDown)) {
    const float step = keyCode == keys::kDown ? engine::kWheelNotch : -engine::kWheelNotch;
    const Point offset = tableView_->contentOffset();
    // Down raises y towards 0 and up lowers it towards the minimum. From -30, a notch of 50 down
    // would reach 20 and is held at 0.
    tableView_->setContentOffset({0, std::clamp(offset.y + step, tableView_->minOffset().y, 0.0f)});
    return;
  }
  SceneBase2::onKeyReleased(keyCode);
}

}  // namespace vorlane
