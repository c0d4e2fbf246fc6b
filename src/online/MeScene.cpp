/*
 * Shows the stored account on a panel above a two-row menu and refills that panel whenever the
 * account changes. init lays out the parts, subscribes to two notifications and fills the panel; a
 * login, a new head icon or a resize later fills it again through updatePageData, which reads the
 * stored account afresh each time. The head choice travels in the shared headChoice_ object: it is
 * handed to the selection page, and headIconChanged compares it with currentHeadIndex_ before it
 * saves and sends anything.
 */
#include "online/MeScene.h"

#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "online/AccountSession.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "content/TableCell.h"
#include "online/OnlinePages.h"
#include "online/RegInforSelectScene.h"
#include "online/ScoreUtility.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "widgets/ImageButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {
constexpr const char* kUpdateHeadPrefix = "HttpUpdateHeadTask";

std::string localized(const std::string& key) { return LocalizableUtil::getInstance()->getStringForKey(key); }
}  // namespace

Ref<Scene> MeScene::createScene() { return makePageScene(create()); }

Ref<MeScene> MeScene::create() {
  auto page = makeRef<MeScene>();
  if (!page->init()) return nullptr;
  return page;
}

MeScene::~MeScene() {
  // The observers registered in init capture this page, so they must be gone before it is. Both
  // the engine and the request manager may already be absent here, and neither is created just for
  // the clean-up.
  if (Engine* engine = Engine::current()) engine->notifications().removeAllObservers(this);
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(updateHeadTag_);
}

bool MeScene::init() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  Engine* engine = Engine::current();
  if (!layoutParts()) return false;
  // Subscribed only after layoutParts has succeeded, because both handlers lead to updatePageData,
  // which uses panel_ without a null check.
  engine->notifications().addObserver(this, kLoginSucceedNotification, [this](const Notification&) { updatePageData(); });
  engine->notifications().addObserver(this, kChangeHeadIconNotification,
                                      [this](const Notification&) { headIconChanged(); });
  updatePageData();
  return true;
}

void MeScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  // The header, the panel and the list are as wide as the window they were made for.
  for (Node* part : std::initializer_list<Node*>{header_.get(), panel_.get(), table_.get()}) {
    if (part != nullptr) part->removeFromParent();
  }
  // layoutParts makes an empty panel, so the account has to be filled in again after it.
  if (layoutParts()) updatePageData();
}

// Stacks the page from the top down, with y counted from the bottom. For a visible height of 1920
// and a header 160 high, the header sits at 1760, the panel's lower edge at 1270, and the list
// gets the remaining 1270.
bool MeScene::layoutParts() {
  const Size visible = Engine::current()->visibleSize();
  header_ = HeaderLayer::create();
  if (!header_) return false;
  header_->setTitle(localized("MENU_TITLE_ME"));
  header_->setPosition(0, visible.height - header_->contentSize().height);
  header_->setBackSelector([this] { backClicked(); });
  addChild(header_, 10);

  const float panelBottom = header_->position().y - kPanelHeight;
  panel_ = Node::create();
  panel_->setContentSize({visible.width, kPanelHeight});
  panel_->setPosition(0, panelBottom);
  panel_->setName("me-panel");
  addChild(panel_);

  // Must be filled before reloadData, since the row count is the size of this vector. The order is
  // also fixed by tableCellTouched, which picks the page by row index.
  entries_ = {localized("ME_PAGE_LIST_ITEM_SAVED_GAME"), localized("ME_PAGE_LIST_ITEM_FEEDBACK")};
  table_ = TableView::create(this, {visible.width, panelBottom});
  table_->setDelegate(this);
  table_->setName("me-list");
  addChild(table_);
  table_->reloadData();
  return true;
}

void MeScene::updatePageData() {
  panel_->removeAllChildren();
  const Size size = panel_->contentSize();
  const std::string back = getImagePathWidthName("me-login-back.png");
  if (auto plain = Sprite::create(back)) {
    const Size picture = plain->contentSize();
    // The rectangle leaves out one unit along each edge of the picture: a 20 by 20 picture gives
    // {1, 1, 18, 18}.
    if (auto face = NineSliceSprite::create(back, {1, 1, picture.width - 2, picture.height - 2})) {
      face->setContentSize(size);
      face->setPosition(size.width / 2, size.height / 2);
      panel_->addChild(face, -1);
    }
  }

  const bool loggedIn = account::isLoggedIn();
  currentHeadIndex_ = loggedIn ? account::storedHeadIndex() : -1;
  // Brought back in line with the stored index on each rebuild, so that headIconChanged sees a
  // difference only after a new pick.
  headChoice_->headIndex = currentHeadIndex_;
  headChoice_->headImage = currentHeadIndex_ >= 0 ? account::headImageName(currentHeadIndex_) : std::string();
  auto icon = Sprite::create(getImagePathWidthName(account::headImageName(currentHeadIndex_)));
  // The text position and the button size both derive from the icon, so without it the panel keeps
  // just its background.
  if (!icon) return;
  const Size iconSize = icon->contentSize();
  icon->setPosition(60 + iconSize.width / 2, size.height / 2);
  icon->setName("head");
  panel_->addChild(icon);
  // With an icon 200 wide, its right edge is at 260 and the name starts at 314. The invitation
  // below undoes the 54 gap and uses 40 instead, starting at 300.
  const float textLeft = 60 + iconSize.width + 54;

  if (!loggedIn) {
    auto invite = Label::create(localized("ME_SCENE_LOGIN_TITLE"), 80, kit::kWhite);
    invite->setAnchorPoint({0, 0.5f});
    invite->setPosition(textLeft - 54 + 40, size.height / 2);
    invite->setName("login-invite");
    panel_->addChild(invite);
    // The button has the panel's size and lies one level above the icon and the text, so a tap
    // anywhere on the panel opens the register page.
    if (auto cover = ImageButton::createButton(size, "", "", [] { online::openRegisterPage(); })) {
      cover->setPosition(size.width / 2, size.height / 2);
      cover->setName("login-button");
      panel_->addChild(cover, 1);
    }
    return;
  }
  if (auto change = ImageButton::createButton(iconSize, "", "", [this] { openHeadPage(); })) {
    change->setPosition(icon->position());
    change->setName("head-button");
    panel_->addChild(change, 1);
  }
  auto name = Label::create(account::displayName(FcUserDefault::read(prefs::kUserName)), 88, kit::kWhite);
  name->setAnchorPoint({0, 0.5f});
  // A long name shrinks to stay on the panel.
  const float room = size.width - textLeft - 40;
  // The size scales with the room. For a room of 726, a name 1000 wide at size 88 drops to about
  // 64; one 2000 wide would drop to about 32, so the floor of 40 applies.
  if (name->contentSize().width > room) name->setFontSize(std::max(40.0f, 88 * room / name->contentSize().width));
  // Read after the possible shrinking, because the name and the score below it are both placed by
  // the final height.
  const float nameHeight = name->contentSize().height;
  name->setPosition(textLeft, size.height / 2 + nameHeight / 3);
  name->setName("name");
  panel_->addChild(name);
  auto score = Label::create(ScoreUtility::getInstance()->getScoreStr(), 50, kit::kWhite);
  score->setAnchorPoint({0, 1});
  // Anchored at its top edge, 10 below the name. With a name 90 high on the 490 panel, the name's
  // centre is at 275 and the score's top at 220.
  score->setPosition(textLeft, name->position().y - nameHeight / 2 - 10);
  score->setName("score");
  panel_->addChild(score);
}

void MeScene::openHeadPage() {
  online::pushPage(RegInforSelectScene::create(headChoice_.get(), RegInforSelectHead, kChangeHeadIconNotification));
}

// Picking the current icon again stops at the first check, with no save and no request. Otherwise
// the index is saved before the rebuild, because updatePageData takes it from the stored account
// and not from headChoice_.
void MeScene::headIconChanged() {
  const int chosen = headChoice_->headIndex;
  if (chosen == currentHeadIndex_) return;
  FcUserDefault::saveString(std::to_string(chosen), prefs::kHeadIndex.key, true);
  updatePageData();
  const std::string token = FcUserDefault::read(prefs::kUserToken);
  // Without a token there is no account to address on the server, so the change stays local.
  if (token.empty()) return;
  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  // A quick second pick replaces the request of the first, and the fresh number keeps their tags
  // apart.
  manager->cancelTask(updateHeadTag_);
  updateHeadTag_ = kUpdateHeadPrefix + std::to_string(manager->getUniqueNumber());
  const std::string url = getGlobalHostName() + "fcupdatehead.action?head=" + std::to_string(chosen) +
                          "&token=" + ExtendHttpProtocolAsyn::urlescape1(token) + "&t=fcuser";
  // A request that could not start leaves no tag behind.
  if (!manager->asynHttpGetTask(updateHeadTag_, this, url)) updateHeadTag_.clear();
}

void MeScene::backClicked() {
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(updateHeadTag_);
  goback(this, TouchPhase::Ended);
}

Size MeScene::cellSizeForTable(TableView& table) { return {table.contentSize().width, kRowHeight}; }

Ref<TableViewCell> MeScene::tableCellAtIndex(TableView& table, std::size_t index) {
  Ref<TableCell> row;
  // The cast gives null for a reused cell of another type, and the next line then makes a new row
  // just as it does when nothing was waiting for reuse.
  if (auto reused = table.dequeueCell()) row = Ref<TableCell>(dynamic_cast<TableCell*>(reused.get()));
  if (!row) row = TableCell::createCell(table.contentSize().width, kRowHeight, TableCellMenu);
  if (row && index < entries_.size()) {
    row->index = static_cast<int>(index);
    setTextFitting(*row->titleLabel, entries_[index], row->titleLabel->boxSize().width);
    // A reused row may still carry the highlight of its last touch.
    row->resetHighlight();
  }
  return row;
}

// Clears the highlight before the next page opens, so the row isn't left looking pressed. Index 0
// is the saved games and 1 the feedback, matching the order of entries_.
void MeScene::tableCellTouched(TableView&, TableViewCell& cell) {
  if (auto* row = dynamic_cast<TableCell*>(&cell)) row->resetHighlight();
  if (cell.index() == 0) online::openSavedGamesPage();
  if (cell.index() == 1) online::openFeedbackPage();
}

void MeScene::tableCellHighlight(TableView&, TableViewCell& cell) {
  if (auto* row = dynamic_cast<TableCell*>(&cell)) row->setHighlight();
}

void MeScene::tableCellUnhighlight(TableView&, TableViewCell& cell) {
  if (auto* row = dynamic_cast<TableCell*>(&cell)) row->resetHighlight();
}

}  // namespace vorlane
