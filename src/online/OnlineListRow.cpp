/*
 * Builds list rows of two kinds, one with a rank, head icon, name and value, the other with a
 * title and an arrow, and changes their title, head and highlight afterwards. Both factories run
 * initCommon first, because it stores the height and width by which the second step places its
 * parts. In a ranking row the rank and icon are placed from the left and the value from the right,
 * and the name gets the space between.
 */
#include "online/OnlineListRow.h"

#include "engine/core/Engine.h"
#include "online/AccountSession.h"
#include "shell/ImagePath.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {
constexpr float kMinTitleFontSize = 36;

Ref<Label> boxLabel(float fontSize, Size box, HAlign align) {
  auto label = Label::create("", fontSize, kit::kTitleText);
  label->setBoxSize(box);
  label->setAlignment(align, VAlign::Middle);
  return label;
}

// Measures with a throwaway label that has no box, which gives the unwrapped width.
float textWidth(const std::string& text, float fontSize) { return Label::create(text, fontSize)->contentSize().width; }
}  // namespace

Ref<OnlineListRow> OnlineListRow::createRankingRow(float width, float height) {
  auto row = makeRef<OnlineListRow>();
  if (!row->initCommon(width, height) || !row->initRanking()) return nullptr;
  return row;
}

Ref<OnlineListRow> OnlineListRow::createMenuRow(float width, float height) {
  auto row = makeRef<OnlineListRow>();
  if (!row->initCommon(width, height) || !row->initMenu()) return nullptr;
  return row;
}

bool OnlineListRow::initCommon(float width, float height) {
  // A size of zero or less makes the factory return null.
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  setContentSize({width, height});
  background_ = ColorLayer::create(kit::kWhite, {width, height});
  addChild(background_, -1);
  separator_ = ColorLayer::create(kit::kSeparatorGrey, {width - 80, 4});
  separator_->setPosition(40, 0);
  addChild(separator_);
  return true;
}

bool OnlineListRow::initRanking() {
  // The column is sized by a sample of five digits plus a little slack, so ranks line up on the
  // right whatever their length.
  const float numberWidth = textWidth("99999", kNumberFontSize) + 5;
  number_ = boxLabel(kNumberFontSize, {numberWidth, height_}, HAlign::Right);
  number_->setPosition(numberWidth / 2 + 20, height_ / 2);
  number_->setName("rank");
  addChild(number_);

  icon_ = Sprite::create(getImagePathWidthName(account::headImageName(-1)));
  if (!icon_) return false;
  // Records the picture just loaded, so setHead(-1) on a new row has nothing to do.
  headIndex_ = -1;
  icon_->setScale(kIconScale);
  const float iconWidth = icon_->contentSize().width * kIconScale;
  icon_->setPosition(number_->position().x + numberWidth / 2 + 80 + iconWidth / 2, height_ / 2);
  icon_->setName("head");
  addChild(icon_);

  const float visibleWidth = Engine::current() ? Engine::current()->visibleSize().width : width_;
  const float valueWidth = textWidth("00000000", kNumberFontSize) + 5;
  value_ = boxLabel(kNumberFontSize, {valueWidth, height_}, HAlign::Left);
  value_->setPosition(visibleWidth - 20 - valueWidth / 2, height_ / 2);
  value_->setName("value");
  addChild(value_);

  const float left = icon_->position().x + iconWidth / 2;
  const float right = value_->position().x - valueWidth / 2;
  // The lower limit of 1 keeps the box width positive when the row is too narrow to leave a gap.
  title_ = boxLabel(kTitleFontSize, {std::max(1.0f, right - left), height_}, HAlign::Centre);
  title_->setText(" ");
  title_->setPosition((left + right) / 2, height_ / 2);
  title_->setName("name");
  addChild(title_);
  return true;
}

bool OnlineListRow::initMenu() {
  if (auto arrow = Sprite::create(getImagePathWidthName("cell_arrow.png"))) {
    arrow->setPosition(width_ - 40 - arrow->contentSize().width / 2, height_ / 2);
    addChild(arrow);
  }
  title_ = boxLabel(kTitleFontSize, {width_ - 120, height_}, HAlign::Left);
  title_->setPosition(60 + (width_ - 120) / 2, height_ / 2);
  title_->setName("title");
  addChild(title_);
  return true;
}

void OnlineListRow::setHighlight() { background_->setColor(kHighlight); }

void OnlineListRow::resetHighlight() { background_->setColor(kit::kWhite); }

// Measures at the full title size, not the current one, so a row shrunk for a long text returns to
// full size for a short one. A text twice as wide as the box gets 0.95 / 2, or 47.5 percent, of
// the full size, unless that falls below kMinTitleFontSize.
void OnlineListRow::setTitle(const std::string& text) {
  if (!title_) return;
  const float box = title_->boxSize().width;
  const float natural = textWidth(text, kTitleFontSize);
  float size = kTitleFontSize;
  // A little under the exact fit: the wrapped layout must not find a line break after all.
  if (natural > box && natural > 0) size = std::max(kMinTitleFontSize, 0.95f * kTitleFontSize * box / natural);
  title_->setFontSize(size);
  title_->setText(text);
}

// Swaps the frame inside the existing sprite, so its place in the row stays. The index is updated
// only once the picture has loaded; after a failure the old head remains and the next call tries
// again. Menu rows have no icon and ignore the call.
void OnlineListRow::setHead(int headIndex) {
  if (!icon_ || headIndex == headIndex_) return;
  if (auto picture = Sprite::create(getImagePathWidthName(account::headImageName(headIndex)))) {
    icon_->setFrame(picture->frame());
    headIndex_ = headIndex;
  }
}

}  // namespace vorlane
