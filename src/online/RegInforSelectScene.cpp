/*
 * Shows the head icons in a three-column grid and hands the chosen one back through an item shared
 * with the opener. layoutPage builds header and grid, both at the start and after a resize. A tap
 * ends in iconClicked, which fills the item, posts the opener's notification and leaves the page.
 */
#include "online/RegInforSelectScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "online/AccountSession.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "widgets/ImageButton.h"

namespace vorlane {

using namespace engine;

Ref<Scene> RegInforSelectScene::createScene(RegInforItem* item, RegInforSelectType type, std::string notificationName) {
  return makePageScene(create(item, type, std::move(notificationName)));
}

Ref<RegInforSelectScene> RegInforSelectScene::create(RegInforItem* item, RegInforSelectType type,
                                                     std::string notificationName) {
  // Without an item there is nowhere to write the choice, so no page is made.
  if (!item || type != RegInforSelectHead) return nullptr;
  auto page = makeRef<RegInforSelectScene>(item, std::move(notificationName));
  if (!page->init()) return nullptr;
  return page;
}

bool RegInforSelectScene::init() { return SceneBase2::init(SceneSwitchSlideFromLeft) && layoutPage(); }

void RegInforSelectScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  // The header and the three columns of icons follow the window's width.
  if (header_) header_->removeFromParent();
  // layoutPage adds a fresh header and grid, so the old ones must go first or both sets would
  // show.
  if (grid_) grid_->removeFromParent();
  layoutPage();
}

bool RegInforSelectScene::layoutPage() {
  const Size visible = Engine::current()->visibleSize();
  header_ = HeaderLayer::create();
  if (!header_) return false;
  header_->setTitle(LocalizableUtil::getInstance()->getStringForKey("REGISTER_SCENE_HEAD"));
  header_->setPosition(0, visible.height - header_->contentSize().height);
  header_->setBackSelector([this] { goback(this, TouchPhase::Ended); });
  addChild(header_, 10);

  const float headerY = header_->position().y;
  grid_ = Node::create();
  grid_->setName("head-grid");
  addChild(grid_);
  for (int i = 0; i < kHeadIconCount; ++i) {
    auto icon = Sprite::create(getImagePathWidthName(account::headImageName(i)));
    // A picture that fails to load leaves its place empty; the other icons keep their positions
    // and indexes.
    if (!icon) continue;
    const Size size = icon->contentSize();
    // Columns are centred in thirds of the width, and rows run down from the header. At width 1080
    // with icons 200 high, icon 4 is in column 1, row 1: x = 1.5 * 360 = 540, y = headerY - 100 -
    // 300 - 100.
    const Point centre{(0.5f + static_cast<float>(i % 3)) * visible.width / 3,
                       headerY - kRowGap - static_cast<float>(i / 3) * (size.height + kRowGap) - size.height / 2};
    icon->setPosition(centre);
    grid_->addChild(icon);
    if (auto button = ImageButton::createButton(size, "", "", [this, i] { iconClicked(i); }, i)) {
      button->setPosition(centre);
      button->setName("head-" + std::to_string(i));
      grid_->addChild(button, 1);
    }
  }
  return true;
}

void RegInforSelectScene::iconClicked(int index) {
  // The item is filled before the notification goes out, so a listener already reads the new
  // choice.
  item_->headIndex = index;
  item_->headImage = account::headImageName(index);
  // Holds the page until goback has run, even if a listener lets go of it.
  Ref<RegInforSelectScene> keep(this);
  if (!notificationName_.empty()) Engine::current()->notifications().post(notificationName_);
  goback(this, TouchPhase::Ended);
}

}  // namespace vorlane
