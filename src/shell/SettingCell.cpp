/*
 * Draws one settings row from a SettingItem and works out how tall that row must be. The child
 * nodes are made once in init with no size; updateCellWithItem then sizes, places and fills them
 * for the item at hand, so one cell can serve many rows. heightFor is used both by that layout and
 * by the table's size callback, which keeps the drawn row and its slot equally tall.
 */
#include "shell/SettingCell.h"

#include <algorithm>
#include <cmath>

#include "shell/ImagePath.h"

namespace vorlane {

using namespace engine;

namespace {
// Between the title and the switch, so a long title wraps before it reaches the picture.
constexpr float kTitleGap = 30;
constexpr float kDetailTopGap = 10;
constexpr float kDetailBottomGap = 10;
}  // namespace

Ref<SettingCell> SettingCell::createCell() {
  auto cell = makeRef<SettingCell>();
  if (!cell->init()) return nullptr;
  return cell;
}

bool SettingCell::init() {
  upper_ = ColorLayer::create(kUpperBackground, {0, 0});
  lower_ = ColorLayer::create(kLowerBackground, {0, 0});
  middleLine_ = ColorLayer::create(kit::kSeparatorGrey, {0, 0});
  bottomLine_ = ColorLayer::create(kit::kSeparatorGrey, {0, 0});
  addChild(upper_, 0);
  addChild(lower_, 0);
  addChild(middleLine_, 1);
  addChild(bottomLine_, 1);

  title_ = Label::create("", kTitleFontSize, kit::kTitleText);
  title_->setName("title");
  title_->setAnchorPoint({0, 0.5f});
  title_->setAlignment(HAlign::Left);
  addChild(title_, 2);

  detail_ = Label::create("", kDetailFontSize, kDetailText);
  detail_->setName("detail");
  detail_->setAnchorPoint({0, 1});
  detail_->setAlignment(HAlign::Left);
  addChild(detail_, 2);
  return true;
}

// The explanation gets only the lower half, so its height plus both gaps is doubled. Text 155 high
// needs 2 * (155 + 20) = 350, the minimum; text 200 high makes the row 440. The probe's font size
// and box width must match those of detail_, or the measured height would not fit the drawn text.
float SettingCell::heightFor(const SettingItem& item, float width) {
  if (!item.hasDetail()) return kRowHeight;
  auto probe = Label::create(item.detail, kDetailFontSize);
  probe->setBoxSize({width - 100, 0});
  const float needed = 2 * (probe->contentSize().height + kDetailTopGap + kDetailBottomGap);
  return std::max(kRowWithDetailHeight, std::ceil(needed));
}

void SettingCell::updateCellWithItem(SettingItem* item, float width) {
  if (item == nullptr) return;
  const float height = heightFor(*item, width);
  const bool twoParts = item->hasDetail();
  setContentSize({width, height});
  setName("setting" + std::to_string(static_cast<int>(item->id)));

  // The upper part holds the title and the switch; with an explanation it is the top half.
  const float upperHeight = twoParts ? height / 2 : height;
  upper_->setContentSize({width, upperHeight});
  upper_->setPosition(0, height - upperHeight);
  lower_->setVisible(twoParts);
  middleLine_->setVisible(twoParts);
  if (twoParts) {
    lower_->setContentSize({width, height / 2});
    lower_->setPosition(0, 0);
    middleLine_->setContentSize({width, kLineHeight});
    middleLine_->setPosition(0, height / 2 - kLineHeight / 2);
  }
  bottomLine_->setContentSize({width, kLineHeight});
  bottomLine_->setPosition(0, 0);

  const std::string picture =
      !item->isSwitch() ? "cell_arrow.png" : (item->value != 0 ? "switch-open.png" : "switch-close.png");
  // A reused cell still carries the last row's picture, which has to go before the new one is
  // added.
  if (accessory_) accessory_->removeFromParent();
  accessory_ = Sprite::create(getImagePathWidthName(picture));
  // The centre of the upper part, not of the row: a 350 high row with an explanation gives 350 -
  // 175 / 2 = 262.5.
  const float middle = height - upperHeight / 2;
  float accessoryWidth = 0;
  if (accessory_) {
    accessory_->setName(item->isSwitch() ? (item->value != 0 ? "switch-on" : "switch-off") : "arrow");
    accessoryWidth = accessory_->contentSize().width;
    accessory_->setPosition(width - kSideMargin - accessoryWidth / 2, middle);
    addChild(accessory_, 2);
  }

  title_->setText(item->label);
  // At width 1000 with a picture 120 wide, the title wraps at 1000 - 100 - 120 - 30 = 750. The
  // floor of 1 keeps a very narrow window from giving a zero or negative width.
  title_->setWrapWidth(std::max(1.0f, width - 2 * kSideMargin - accessoryWidth - kTitleGap));
  title_->setPosition(kSideMargin, middle);

  detail_->setVisible(twoParts);
  if (twoParts) {
    detail_->setText(item->detail);
    detail_->setBoxSize({width - 100, 0});
    detail_->setPosition(kSideMargin, height / 2 - kDetailTopGap);
  }
  // A reused cell may still have the pressed colour of the row it showed before.
  setHighlighted(false);
}

void SettingCell::setHighlighted(bool highlighted) {
  upper_->setColor(highlighted ? kPressedBackground : kUpperBackground);
}

}  // namespace vorlane
