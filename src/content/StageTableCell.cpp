#include "content/StageTableCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScrollView.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"

namespace vorlane {

using namespace engine;

namespace {

// Where the five stages stand on each picture, in picture pixels with y up; by row mod 3.
constexpr Point kSlotPlaces[3][StageTableCell::kSlots] = {
    {{652, 296}, {302, 789}, {919, 1316}, {1136, 1832}, {555, 2264}},
    {{808, 206}, {822, 798}, {766, 1454}, {823, 1979}, {358, 2366}},
    {{1016, 240}, {1046, 812}, {552, 1240}, {621, 1886}, {1057, 2363}},
};
constexpr const char* kFlagPictures[3] = {"flag-win.png", "flag-fight.png", "flag-lock.png"};
constexpr Color kLabelColours[3] = {StageTableCell::kWonText, StageTableCell::kCurrentText,
                                    StageTableCell::kLockedText};
// The flag's foot stands this far below its place; the number hangs this far below it.
constexpr float kFlagDrop = 54;
constexpr float kLabelGap = 15;
constexpr float kButtonGap = 10;

}  // namespace

std::string fillNumbers(const std::string& format, std::initializer_list<int> numbers) {
  // The texts come from the string tables: only "%d" is filled in, nothing is ever taken as a
  // format of its own.
  std::string text;
  auto next = numbers.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 2, "%d") == 0 && next != numbers.end()) {
      text += std::to_string(*next++);
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

Ref<StageTableCell> StageTableCell::createCell(GuankaItemDelegate* delegate) {
  auto cell = makeRef<StageTableCell>(delegate);
  if (!cell->init()) return nullptr;
  return cell;
}

bool StageTableCell::init() {
  for (int i = 0; i < 3; ++i) {
    backgrounds_[static_cast<std::size_t>(i)] =
        loadImageFrame(getImagePathWidthName("gk-back" + std::to_string(i + 1) + ".png"));
    flags_[static_cast<std::size_t>(i)] = loadImageFrame(getImagePathWidthName(kFlagPictures[i]));
    if (!backgrounds_[static_cast<std::size_t>(i)] || !flags_[static_cast<std::size_t>(i)]) {
      logError("stage ladder: its pictures are missing");
      return false;
    }
  }
  const Size picture = backgrounds_[0].rect.size();
  // As wide as the screen, up to the picture's own width: a wide window shows the road as a
  // column rather than blowing it up.
  const float width = std::min(Engine::current()->visibleSize().width, kMaxWidth);
  const float scale = width / picture.width;
  setContentSize({width, picture.height * scale});

  picture_ = Node::create();
  picture_->setContentSize(picture);
  picture_->setScale(scale);
  addChild(picture_);
  background_ = Sprite::createWithFrame(backgrounds_[0]);
  background_->setPosition(picture.width / 2, picture.height / 2);
  picture_->addChild(background_, 0);

  const std::string sizing =
      fillNumbers(LocalizableUtil::getInstance()->getStringForKey("GUANKA_PAGE_ITEM_TITLE"), {99999});
  for (int slot = 0; slot < kSlots; ++slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.flag = Sprite::createWithFrame(flags_[FlagCurrent]);
    picture_->addChild(s.flag, 1);
    s.label = Label::create(sizing, kFontSize, kCurrentText);
    s.label->setBold(true);
    picture_->addChild(s.label, 2);
    // A touch area over the flag and its number, as large as the widest number takes.
    const Size flag = s.flag->contentSize(), label = s.label->contentSize();
    s.button = Node::create();
    s.button->setContentSize({std::max(flag.width, label.width), flag.height + kButtonGap + label.height});
    s.button->setIgnoresAnchorForPosition(false);
    s.button->setAnchorPoint({0.5f, 0.5f});
    s.button->setTag(slot);
    picture_->addChild(s.button, 3);
    installTouch(slot);
  }
  return true;
}

void StageTableCell::installTouch(int slot) {
  Node* button = slots_[static_cast<std::size_t>(slot)].button.get();
  auto listener = TouchListener::create();
  // The list behind scrolls with the same touch: the button only watches it.
  listener->swallowsTouches = false;
  StageTableCell* self = this;  // the row owns the button, which owns the listener
  listener->onBegan = [self, button](const Touch& t) {
    if (!button->isVisibleInTree() || !button->hitTest(t.location)) return false;
    self->touchStart_ = t.location;
    self->moved_ = false;
    return true;
  };
  listener->onMoved = [self](const Touch& t) {
    // As soon as the list takes the touch for a scroll, it opens nothing.
    const Point d = t.location - self->touchStart_;
    if (std::hypot(d.x, d.y) >= ScrollView::kDragThreshold) self->moved_ = true;
  };
  listener->onEnded = [self, slot, button](const Touch& t) {
    if (self->moved_ || !button->hitTest(t.location)) return;
    if (self->delegate_) self->delegate_->itemClicked(self->row_, slot);
  };
  button->addTouchListener(listener);
}

void StageTableCell::updateWith(int total, int current, int row) {
  row_ = row;
  const int variant = ((row % 3) + 3) % 3;
  background_->setFrame(backgrounds_[static_cast<std::size_t>(variant)]);
  const std::string format = LocalizableUtil::getInstance()->getStringForKey("GUANKA_PAGE_ITEM_TITLE");
  for (int slot = 0; slot < kSlots; ++slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    const int position = row * kSlots + slot;
    const bool shown = position >= 0 && position < total;
    s.flag->setVisible(shown);
    s.label->setVisible(shown);
    s.button->setVisible(shown);
    if (!shown) continue;
    const Flag flag = position < current ? FlagWon : position == current ? FlagCurrent : FlagLocked;
    s.flag->setFrame(flags_[flag]);
    // Named for scripts and tests: "stage.42" is the button of stage 42, "flag.42.won" its flag.
    static constexpr const char* kStates[3] = {"won", "current", "locked"};
    s.button->setName("stage." + std::to_string(position + 1));
    s.flag->setName("flag." + std::to_string(position + 1) + "." + kStates[flag]);
    s.label->setColor(kLabelColours[flag]);
    s.label->setText(fillNumbers(format, {position + 1}));
    const Point place = kSlotPlaces[variant][slot];
    const float flagHeight = s.flag->contentSize().height;
    s.flag->setPosition(place.x, place.y + flagHeight / 2 - kFlagDrop);
    const float labelHeight = s.label->contentSize().height;
    s.label->setPosition(place.x, place.y - kLabelGap - labelHeight / 2);
    // Centred on the flag and its number together.
    const float top = place.y + flagHeight - kFlagDrop, bottom = place.y - kLabelGap - labelHeight;
    s.button->setPosition(place.x, (top + bottom) / 2);
  }
}

}  // namespace vorlane
