/*
 * Shows the ladder in a scrolling table and turns taps, keys and dialog answers into scrolling or
 * calls on the delegate. Positions and rows count from 0 at the bottom while table indexes count
 * from the top; tableIndexOfRow() converts between them. The shared state is currentIndex_: rows
 * are drawn from it, itemClicked() and getGuankaAtIndex() refuse positions above it, and wins and
 * logins update it before reloading the table. The row size must be measured before
 * layoutColumn(), which sizes the table by it.
 */
#include "content/GuankaList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>

#include "content/GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/ScoreUtility.h"
#include "play/InputDataLayer.h"
#include "shell/AudioHelper.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "widgets/ConfirmLayer.h"
#include "shell/ImagePath.h"
#include "widgets/ImageButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {

// Carries a dialog's id through ConfirmLayer as its counted context; the dialog callbacks get it
// back with a dynamic_cast and compare the value.
class DialogNumber : public RefCounted {
 public:
  explicit DialogNumber(int id) : value(id) {}
  int value;
};

std::string localized(const char* key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

// A won position as the play page posts it: decimal text (a number is taken too); anything
// else is no position.
std::optional<int> positionFrom(const Notification& notification) {
  const auto it = notification.info.find("n");
  if (it == notification.info.end()) return std::nullopt;
  if (const int* number = std::get_if<int>(&it->second)) return *number;
  const std::string* text = std::get_if<std::string>(&it->second);
  if (!text || text->empty()) return std::nullopt;
  int value = 0;
  // The number must fill the whole text: "12" gives 12, while "12a" stops early and gives no
  // position.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// One arrow key's worth of scrolling, and the keys' share of a screen for the page keys.
constexpr float kKeyScrollStep = 240;

}  // namespace

// A page that fails to start is replaced by an empty scene, so the caller does not get null for
// it.
Ref<Scene> GuankaList::createScene(GuankaListDelegate* delegate) {
  auto page = makeRef<GuankaList>(delegate);
  if (!page->init()) return Scene::create();
  return makePageScene(page);
}

// The observers registered in init() capture `this`, so they must go before the page does. The
// engine may already be gone at this point, hence the check.
GuankaList::~GuankaList() {
  if (Engine* engine = Engine::current()) engine->notifications().removeAllObservers(this);
}

bool GuankaList::init() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  setName("stagelist");
  pageBackground()->setColor(kPageColour);

  // A sample row tells the size every row has on this screen.
  Ref<StageTableCell> sample = StageTableCell::createCell(this);
  if (!sample) return false;
  rowSize_ = sample->rowSize();
  // Keeps the keeper's index within 0 to 14999, so that the rows and the first scroll refer to a
  // stage that exists.
  currentIndex_ = std::clamp(ScoreUtility::getInstance()->getGuankaIndex(), 0, totalNumber_ - 1);

  layoutColumn();
  // The wheel over the margins beside the column scrolls it too.
  auto margins = TouchListener::create();
  // Points over the table return false without scrolling, so only the wheel beside the column is
  // handled here.
  margins->onScroll = [this](Point p, Point delta) {
    if (listView_->hitTest(p)) return false;
    scrollBy(delta.y);
    return true;
  };
  addTouchListener(margins);


  auto& notifications = Engine::current()->notifications();
  notifications.addObserver(this, kStageFinishedNotification,
                            [this](const Notification& n) { didNotifyGuankaFinished(n); });
  notifications.addObserver(this, kLoginSucceedNotification, [this](const Notification& n) { loginSucceedObserver(n); });

  listView_->reloadData();
  scrollToCurrentRow();
  return true;
}

// Runs at the start and again after each resize, when the old table and buttons have been removed
// first. With a row 640 wide, a screen 1000 wide puts the column at 180; one 600 wide puts it at
// -20, cutting both sides equally.
void GuankaList::layoutColumn() {
  const Size visible = Engine::current()->visibleSize();
  // The road is one column as wide as a row, centred on screens wider than that.
  const float columnLeft = std::floor((visible.width - rowSize_.width) / 2);
  listView_ = TableView::create(this, {rowSize_.width, visible.height});
  listView_->setName("stagetable");
  listView_->setDelegate(this);
  listView_->setPosition(columnLeft, 0);
  addChild(listView_, 1);

  // addButton() adds the gap of 65 to `left`, so starting at 56 - 65 = -9 from the column puts the
  // first button's edge at 56.
  float left = columnLeft + kButtonBottom - kButtonGap;
  for (const auto& [name, image, handler] :
       {std::tuple{"stagesback", "guanka-list-goback.png", &GuankaList::gobackButtonClicked},
        std::tuple{"stagesjump", "guanka-list-switch.png", &GuankaList::switchButtonClicked},
        std::tuple{"stagesrank", "guanka-list-rank.png", &GuankaList::rankButtonClicked}}) {
    // A button that could not be made leaves `left` as it was, and the next one takes its place.
    if (Node* button = addButton(name, image, left, handler)) left = button->worldRect().maxX();
  }
}

void GuankaList::visibleSizeDidChange() {
  stretchToVisibleSize();
  Ref<StageTableCell> sample = StageTableCell::createCell(this);
  if (!sample || !listView_) return;
  // The rows are made for the column's width: a new list makes them again, and the part of the
  // road in view stays in view.
  const float end = listView_->minOffset().y;
  // Must be read before the old table goes. An offset of -500 with a minimum of -2000 is a share
  // of 0.25; if the new minimum is -3000, the new offset becomes -750. A minimum of 0 leaves
  // nothing to scroll and would divide by zero.
  const float share = end < 0 ? listView_->contentOffset().y / end : 0;
  listView_->removeFromParent();
  // layoutColumn() adds the buttons anew under the same names, so the old ones would otherwise
  // remain beneath them.
  for (const char* name : {"stagesback", "stagesjump", "stagesrank"}) {
    if (Node* button = childByName(name)) button->removeFromParent();
  }
  rowSize_ = sample->rowSize();
  layoutColumn();
  listView_->reloadData();
  listView_->setContentOffset({0, std::clamp(share * listView_->minOffset().y, listView_->minOffset().y, 0.0f)});
}

// Returns a borrowed pointer, as the button lives on as a child of the page, or null when it could
// not be made. A picture that does not load still gets a place of 150 by 150.
Node* GuankaList::addButton(const char* name, const char* image, float left, void (GuankaList::*handler)()) {
  const Ref<Sprite> picture = Sprite::create(getImagePathWidthName(image));
  const Size size = picture ? picture->contentSize() : Size{150, 150};
  auto button = ImageButton::createButton(size, image, image, [this, handler] { (this->*handler)(); });
  if (!button) return nullptr;
  button->setName(name);
  // Along the column's bottom-left corner, 65 apart, each standing 56 above the bottom edge;
  // the first starts 56 from the column's left edge.
  const float x = left + kButtonGap + size.width / 2;
  button->setPosition(x, kButtonBottom + size.height / 2);
  addChild(button, 3);
  return button.get();
}

// Rounds up, so a last row that is only partly filled still counts: with five to a row, 15000
// stages make 3000 rows and 15001 would make 3001.
int GuankaList::rowCount() const { return totalNumber_ / StageTableCell::kSlots + (totalNumber_ % StageTableCell::kSlots ? 1 : 0); }

Size GuankaList::cellSizeForTable(TableView&) { return rowSize_; }

std::size_t GuankaList::numberOfCellsInTableView(TableView&) { return static_cast<std::size_t>(rowCount()); }

Ref<TableViewCell> GuankaList::tableCellAtIndex(TableView& table, std::size_t index) {
  // The cast gives null both when no row is free for reuse and when the free one is of another
  // type; a new row is made then.
  Ref<StageTableCell> cell(dynamic_cast<StageTableCell*>(table.dequeueCell().get()));
  if (!cell) cell = StageTableCell::createCell(this);
  if (!cell) return nullptr;
  // The conversion is its own inverse, so it serves here from index to row: of 3000 rows, index 0
  // is row 2999 and row 2999 is index 0. A reused row still has its former name and stages, so
  // both are set every time.
  const int row = tableIndexOfRow(static_cast<int>(index));
  cell->setName("stagerow." + std::to_string(row));
  cell->updateWith(totalNumber_, currentIndex_, row);
  return cell;
}

StageTableCell* GuankaList::rowCell(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  return dynamic_cast<StageTableCell*>(listView_->cellAtIndex(static_cast<std::size_t>(tableIndexOfRow(row))));
}

// Offset 0 shows the bottom of the ladder and negative offsets climb. With rows 200 high, row 10
// asks for -2000; near the top the clamp stops at minOffset(), so the last rows stand higher on
// the screen.
void GuankaList::scrollToRow(int row) {
  // The ladder climbs: row r's lower edge is r rows above the list's bottom.
  const float y = -static_cast<float>(std::clamp(row, 0, rowCount() - 1)) * rowSize_.height;
  listView_->setContentOffset({0, std::clamp(y, listView_->minOffset().y, 0.0f)});
}

void GuankaList::scrollToCurrentRow() { scrollToRow(currentIndex_ / StageTableCell::kSlots); }

void GuankaList::scrollBy(float dy) {
  const Point offset = listView_->contentOffset();
  listView_->setContentOffset({0, std::clamp(offset.y + dy, listView_->minOffset().y, 0.0f)});
}

// Works from this page's currentIndex_, so the stage after a win is locked until
// didNotifyGuankaFinished() has raised the index.
Ref<GuankaItem> GuankaList::getGuankaAtIndex(int position) {
  GameEntry* entry = GameEntry::getInstance();
  if (!entry) return nullptr;
  return makeGuankaItem(*entry, position, currentIndex_);
}

// With five slots, row 3 and slot 2 give position 17. The click sound comes after the check, so a
// locked stage stays silent.
void GuankaList::itemClicked(int row, int slot) {
  const int position = row * StageTableCell::kSlots + slot;
  if (position < 0 || position >= totalNumber_ || position > currentIndex_) return;
  AudioHelper::sharedInstance()->playSound("btn");
  if (delegate_) delegate_->guankaListOpenStage(*this, position);
}

void GuankaList::gobackButtonClicked() { goback(nullptr, TouchPhase::Ended); }

void GuankaList::switchButtonClicked() {
  AudioHelper::sharedInstance()->playSound("btn");
  auto dialog = InputDataLayer::create(InputLayerStageNumber, localized("GUANKA_SWITCH_DLG_TITLE"),
                                       fillNumbers(localized("GUANKA_SWITCH_DLG_INDICATOR"), {1, totalNumber_}),
                                       localized("GUANKA_SWITCH_DLG_JUMP"), this);
  if (dialog) dialog->showOn(*this);
}

// Numbers count from 1 and positions from 0: number 5 is in row 0 and number 6 in row 1. Locked
// stages are accepted too, since this only scrolls.
void GuankaList::startJumpToGuankaList(int number) {
  if (number < 1 || number > totalNumber_) return;
  scrollToRow((number - 1) / StageTableCell::kSlots);
}

void GuankaList::rankButtonClicked() {
  AudioHelper::sharedInstance()->playSound("btn");
  if (!FcUserDefault::read(prefs::kUserToken).empty()) {
    if (delegate_) delegate_->guankaListOpenRanking(*this);
    return;
  }
  // Without a token, a nonzero flag brings up the question and is then cleared, so later visits go
  // straight to the ranking. The return leaves this visit to the dialog: OK opens the
  // registration, exit the ranking.
  if (FcUserDefault::read(prefs::kGuankaRankingFirstIn) != 0) {
    auto dialog = ConfirmLayer::create("", localized("PLAYER_RANKING_FIRST_IN_TEXT"), localized("OK"), this,
                                       makeRef<DialogNumber>(kFirstRankingDialogId));
    if (dialog) addChild(dialog, kDialogDepth, kDialogTag);
    FcUserDefault::save(prefs::kGuankaRankingFirstIn, 0);
    return;
  }
  if (delegate_) delegate_->guankaListOpenRanking(*this);
}

// A null context or one of another type fails the cast and is ignored, here and in
// didDialogExitClicked().
void GuankaList::didDialogOKClicked(RefCounted* context) {
  auto* id = dynamic_cast<DialogNumber*>(context);
  if (id && id->value == kFirstRankingDialogId && delegate_) delegate_->guankaListOpenRegistration(*this);
}

void GuankaList::didDialogExitClicked(RefCounted* context) {
  auto* id = dynamic_cast<DialogNumber*>(context);
  if (id && id->value == kFirstRankingDialogId && delegate_) delegate_->guankaListOpenRanking(*this);
}

void GuankaList::didNotifyGuankaFinished(const Notification& notification) {
  const std::optional<int> won = positionFrom(notification);
  if (!won || *won < 0 || *won >= totalNumber_) return;
  // Only a win of the current stage moves the ladder on. At index 7, a win of 7 makes it 8; the
  // same notice again, or a replay of stage 3, changes nothing. The last position, 14999, has no
  // successor, so the index stays there.
  if (*won == currentIndex_ && *won < totalNumber_ - 1) {
    ++currentIndex_;
    ScoreUtility* keeper = ScoreUtility::getInstance();
    // The keeper gets the new index before the update is started, so the update does not begin
    // with the old one.
    keeper->setGuankaIndex(currentIndex_);
    keeper->startUpdateUserStatus();
  }
  // Taken before the reload and put back after it, so a win does not move the part of the ladder
  // in view.
  const Point offset = listView_->contentOffset();
  listView_->reloadData();
  listView_->setContentOffset({0, std::clamp(offset.y, listView_->minOffset().y, 0.0f)});
}

void GuankaList::loginSucceedObserver(const Notification&) {
  // The account's progress may come from the server.
  currentIndex_ = std::clamp(ScoreUtility::getInstance()->getGuankaIndex(), 0, totalNumber_ - 1);
  listView_->reloadData();
  scrollToCurrentRow();
}

void GuankaList::onKeyReleased(int keyCode) {
  // Up passes a negative step, which climbs towards later stages. While a dialog is open the
  // arrows go to the base class like the other keys, so the ladder does not scroll behind it.
  if (!openDialog()) {
    if (keyCode == keys::kUp) return scrollBy(-kKeyScrollStep);
    if (keyCode == keys::kDown) return scrollBy(kKeyScrollStep);
  }
  SceneBase2::onKeyReleased(keyCode);
}

}  // namespace vorlane
