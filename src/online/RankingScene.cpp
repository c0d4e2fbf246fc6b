/*
 * Loads a ranking page by page and shows it in a table. init schedules the first request;
 * startFetchData asks for the page after lastPage_, and didReceiveResponseData adds the answer to
 * own_ and rows_, from which rebuildItems makes the items_ the table reads. Scrolling to the end
 * starts the next round through tableScrolled. fetching_ keeps it to one request at a time, and
 * quietScroll_ mutes the scroll callback while the code itself moves the list.
 */
#include "online/RankingScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "content/TableCell.h"
#include "online/AccountSession.h"
#include "shell/ImagePath.h"
#include "online/RankingAnswer.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"

namespace vorlane {

using namespace engine;

namespace {
constexpr const char* kFetchPrefix = "HttpRefreshScoreRankingTask";

// The page a request asked for rides along with it.
class PageNumber : public RefCounted {
 public:
  explicit PageNumber(int page) : value(page) {}
  int value;
};
}  // namespace

Ref<Scene> RankingScene::createScene(RankingPageType type) { return makePageScene(create(type)); }

Ref<RankingScene> RankingScene::create(RankingPageType type) {
  // The type goes into the request as a number, so a value cast from outside the enum is turned
  // away here.
  if (type != RankingPageGuanka && type != RankingPageScore) return nullptr;
  auto page = makeRef<RankingScene>(type);
  if (!page->init()) return nullptr;
  return page;
}

RankingScene::~RankingScene() {
  // The request was given this page as its delegate, so it is cancelled before the page is gone.
  // The manager is only looked up: creating one just to cancel would be pointless.
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(fetchTag_);
}

std::string RankingScene::localized(const std::string& key) const {
  return LocalizableUtil::getInstance()->getStringForKey(key);
}

bool RankingScene::init() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  const Size visible = Engine::current()->visibleSize();
  header_ = PageHeaderLayer::createHeader(
      [this] { backClicked(); },
      localized(pageType_ == RankingPageGuanka ? "RANKING_PAGE_GUANKA_TITLE" : "RANKING_PAGE_SCORE_TITLE"));
  if (!header_) return false;
  // The header sits at the top edge, and its y is also the height left for the list: makeTable
  // relies on it being placed first.
  header_->setPosition(0, visible.height - header_->contentSize().height);
  addChild(header_, 10);
  const Point centre{visible.width / 2, visible.height / 2};

  wait_ = WaitLayer::createLayer(localized("GOT_NETWORK_DATA"));
  error_ = ErrorLayer::createLayer(localized("GOT_NETWORK_DATA_ERROR"));
  loading_ = LoadingLayer::create();
  notice_ = InforNotifyLayer::create();
  if (!wait_ || !error_ || !loading_ || !notice_) return false;
  wait_->setPosition(centre);
  if (wait_->spinner()) wait_->spinner()->startAnimating();
  addChild(wait_, 5);
  error_->setPosition(centre);
  error_->setVisible(false);
  addChild(error_, 5);

  makeTable();
  table_->setVisible(false);

  loading_->setVisible(false);
  addChild(loading_, 6);
  addChild(notice_, kNoticeDepth);

  // The delay is as long as the 0.4 s slide-in, so the first request does not start while the page
  // is still moving.
  scheduleOnce("ranking.first", [this](float) { startFetchData(); }, kFirstFetchDelay);
  return true;
}

// Used by init and again after a resize. It replaces table_ without removing an old one, so the
// caller takes that out of the page first.
void RankingScene::makeTable() {
  const Size visible = Engine::current()->visibleSize();
  table_ = TableView::create(this, {visible.width, header_->position().y});
  table_->setDelegate(this);
  table_->setName("ranking-list");
  table_->onScroll = [this](ScrollView&) { tableScrolled(); };
  addChild(table_);
}

void RankingScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  // Header, rows and the loading cover are as wide as the window they were made for: they are
  // made again; the rows loaded, the place in the list and what shows stay.
  const Size visible = Engine::current()->visibleSize();
  // The new header and cover are made before anything old is removed; if either fails, the page
  // keeps its present parts.
  auto header = PageHeaderLayer::createHeader(
      [this] { backClicked(); },
      localized(pageType_ == RankingPageGuanka ? "RANKING_PAGE_GUANKA_TITLE" : "RANKING_PAGE_SCORE_TITLE"));
  auto loading = LoadingLayer::create();
  if (!header || !loading || !table_) return;
  header_->removeFromParent();
  header_ = header;
  header_->setPosition(0, visible.height - header_->contentSize().height);
  addChild(header_, 10);
  const Point centre{visible.width / 2, visible.height / 2};
  wait_->setPosition(centre);
  error_->setPosition(centre);
  loading->setVisible(loading_->isVisible());
  loading_->removeFromParent();
  loading_ = loading;
  addChild(loading_, 6);

  // Visibility and offset have to be read before makeTable puts a new table into table_.
  const bool shown = table_->isVisible();
  const Point offset = table_->contentOffset();
  table_->removeFromParent();
  makeTable();
  table_->setVisible(shown);
  quietScroll_ = true;
  table_->reloadData();
  // Offset 0 is the end of the list and minOffset().y its top. A resize can move the top: with a
  // minimum of -3000, an old offset of -3500 becomes -3000.
  table_->setContentOffset({0, std::clamp(offset.y, table_->minOffset().y, 0.0f)});
  quietScroll_ = false;
}

void RankingScene::startFetchData() {
  if (fetching_) return;
  // lastPage_ starts at -1, so the first request asks for page 0. It advances only when rows
  // arrive, which makes a failed page the next one asked for again.
  const int page = lastPage_ + 1;
  std::string url = getGlobalHostName() + "fcgetstatus.action?t=fcuser&type=" + std::to_string(pageType_) +
                    "&p=" + std::to_string(page) + "&n=" + std::to_string(kRowsPerPage);
  const std::string token = FcUserDefault::read(prefs::kUserToken);
  // The token is sent only when there is one; without it the ranking is requested anonymously. It
  // is escaped because it becomes part of the query string.
  if (!token.empty()) url += "&token=" + ExtendHttpProtocolAsyn::urlescape1(token);
  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  // The unique number gives every request its own tag, so cancelTask(fetchTag_) means this page's
  // latest request and not that of another ranking page.
  fetchTag_ = kFetchPrefix + std::to_string(manager->getUniqueNumber());
  fetching_ = manager->asynHttpGetTask(fetchTag_, this, url, makeRef<PageNumber>(page));
  // A task that could not even start fails like one that found no server.
  if (!fetching_) didReceiveResponseData(fetchTag_, 0, "", nullptr);
}

// Cancels the request before leaving, so that a late answer does not change the page while it goes
// away.
void RankingScene::backClicked() {
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(fetchTag_);
  fetching_ = false;
  goback(this, TouchPhase::Ended);
}

void RankingScene::didReceiveResponseData(const std::string&, int code, const std::string& data, void* context) {
  fetching_ = false;
  // A void pointer carries no type to check, so the context is first turned back into RefCounted
  // and then tested with dynamic_cast. It is null when startFetchData reports a task that did not
  // start; lastPage_ + 1 is then the same page.
  const auto* asked = static_cast<RefCounted*>(context) ? dynamic_cast<PageNumber*>(static_cast<RefCounted*>(context))
                                                        : nullptr;
  const int page = asked ? asked->value : lastPage_ + 1;
  // Page 0 starts the list afresh, even when its answer turns out to be a failure.
  if (page == 0) {
    own_.reset();
    rows_.clear();
  }
  RankingAnswer answer = parseRankingAnswer(code, data, localized("ME"));
  if (answer.hasMore) hasMore_ = *answer.hasMore;
  // The own entry comes with every page; it is shown once, as last reported.
  if (answer.own) own_ = answer.own;
  const std::size_t added = answer.rows.size();
  for (auto& row : answer.rows) rows_.push_back(std::move(row));
  // After page 0, a page 1 without rows leaves lastPage_ at 0, so the next request asks for page 1
  // again.
  if (added > 0) lastPage_ = page;
  rebuildItems();

  wait_->setVisible(false);
  if (wait_->spinner()) wait_->spinner()->stopAnimating();
  loading_->setVisible(false);
  // Moving the list here must not count as the player scrolling to its end.
  quietScroll_ = true;
  if (page == 0 || added > 0) table_->reloadData();
  if (page == 0) {
    // Kept as the measure for later pages: their row height is derived from it.
    firstPageHeight_ = table_->innerSize().height;
  } else if (added > 0) {
    // The rows seen before stay in view above the new ones.
    const float h = firstPageHeight_ / kRowsPerPage;
    // At offset 0 the last new row would be at the bottom edge. With a first page 4000 high, h is
    // 200; 20 new rows give 100 - 4000 = -3900, which leaves the upper half of the first new row
    // in view as a hint that more follows.
    table_->setContentOffset({0, h / 2 - static_cast<float>(added) * h});
  }
  quietScroll_ = false;
  if (answer.succeeded) {
    error_->setVisible(false);
    // The own entry counts as content, so a list with nothing else is still shown.
    table_->setVisible(!items_.empty());
    if (items_.empty()) {
      error_->setText(localized("RANKING_PAGE_EMPTY_TEXT"));
      error_->setVisible(true);
    }
    return;
  }
  // When a later page fails, the rows already loaded stay and only a passing notice appears. A
  // failed first page falls through and replaces the list with the error text.
  if (page != 0 && !items_.empty()) {
    const Size visible = Engine::current()->visibleSize();
    notice_->showText(localized("REGISTER_SCENE_FAILURE"), {visible.width / 2, visible.height / 2}, false);
    return;
  }
  table_->setVisible(false);
  error_->setText(localized("GOT_NETWORK_DATA_ERROR"));
  error_->setVisible(true);
}

// Table indexes are indexes into items_, so this must run after any change to own_ or rows_ and
// before the table reloads.
void RankingScene::rebuildItems() {
  items_.clear();
  if (own_) items_.push_back(own_);
  items_.insert(items_.end(), rows_.begin(), rows_.end());
}

void RankingScene::tableScrolled() {
  if (quietScroll_ || fetching_ || !hasMore_ || !table_->isVisible()) return;
  // The offset rises towards 0 at the end of the list: -5 is near enough to load more, -6 is not.
  if (table_->contentOffset().y < -kLoadMoreSlack) return;
  // The inner size equals the view while the list is shorter than it: that is its end too.
  fetching_ = true;
  loading_->setVisible(true);
  // fetching_ is already set while this callback waits, so further scroll events do not schedule
  // it again. The callback clears it first because startFetchData returns at once when it is set.
  scheduleOnce("ranking.more", [this](float) {
    fetching_ = false;
    startFetchData();
  }, 0);
}

Size RankingScene::cellSizeForTable(TableView& table) { return {table.contentSize().width, kRowHeight}; }

std::size_t RankingScene::numberOfCellsInTableView(TableView&) { return items_.size(); }

Ref<TableViewCell> RankingScene::tableCellAtIndex(TableView& table, std::size_t index) {
  Ref<TableCell> row;
  // A reused cell still holds the texts and icon of its former row, so the steps below set them
  // all again.
  if (auto reused = table.dequeueCell()) row = Ref<TableCell>(dynamic_cast<TableCell*>(reused.get()));
  if (!row) {
    row = TableCell::createCell(table.contentSize().width, kRowHeight, TableCellRanking);
    if (!row) return nullptr;
    // Scripts and tree dumps find the parts by name.
    row->numberLabel->setName("rank");
    row->titleLabel->setName("name");
    row->valueLabel->setName("value");
  }
  if (index >= items_.size()) return row;
  const RankingItem& item = *items_[index];
  row->index = static_cast<int>(index);
  row->numberLabel->setText(item.rank);
  const std::string head = "head-" + std::to_string(item.headIndex);
  // The icon's name doubles as a record of the head it was last set for, so a reused cell with the
  // same head skips loading the picture.
  if (row->iconSprite && row->iconSprite->name() != head) {
    if (auto picture = Sprite::create(getImagePathWidthName(account::headImageName(item.headIndex))))
      row->iconSprite->setFrame(picture->frame());
    // Tree dumps tell the icons apart by name.
    row->iconSprite->setName(head);
  }
  // Names come from other players: shown as text (already on one line), cut short when too long,
  // with a margin so that an exact fit is not wrapped after all.
  setTextFitting(*row->titleLabel, item.title, row->titleLabel->boxSize().width - kTitleMargin);
  row->valueLabel->setText(std::to_string(item.level));
  return row;
}

}  // namespace vorlane
