/*
 * Shows a looping animation on one child sprite and reports which frame is up. Creation collects
 * the frames, first from the shared frame cache and otherwise from single pictures, and fails if
 * neither gives a full set. Starting runs a tagged endless action on the sprite, and stopping
 * removes it by that tag. Visibility follows both the animating flag and the hide setting.
 */
#include "widgets/ActivityIndicator.h"

#include <string>

#include "engine/core/Actions.h"
#include "engine/core/SpriteFrameCache.h"
#include "shell/ImagePath.h"
#include "shell/LogError.h"

namespace vorlane {

using namespace engine;

namespace {
std::string frameName(int n) { return "spinner_" + std::to_string(n) + ".png"; }

// The sheet is read once per run; after that the frames come from the cache.
bool haveSheetFrames() {
  // Frame 1 stands for the whole sheet: once it is cached, the file is not read again.
  if (SpriteFrameCache::shared().frame(frameName(1))) return true;
  std::string error = SpriteFrameCache::shared().addSheet(getImagePathWidthName("spinner.json"));
  if (!error.empty()) LogError("spinner sheet: %s", error.c_str());
  return error.empty();
}
}  // namespace

Ref<ActivityIndicator> ActivityIndicator::create() {
  auto indicator = makeRef<ActivityIndicator>();
  if (!indicator->init()) return nullptr;
  return indicator;
}

bool ActivityIndicator::init() {
  frames_.clear();
  if (haveSheetFrames()) {
    for (int n = 1; n <= kFrameCount; ++n)
      if (SpriteFrame f = SpriteFrameCache::shared().frame(frameName(n))) frames_.push_back(f);
  }
  // Without the sheet the loose pictures of the same frames will do.
  if (static_cast<int>(frames_.size()) != kFrameCount) {
    // A partly filled list is thrown away whole, so index i is always the picture numbered i + 1.
    frames_.clear();
    for (int n = 1; n <= kFrameCount; ++n) {
      SpriteFrame f = loadImageFrame(getImagePathWidthName("spinner/" + frameName(n)));
      if (!f) return false;
      frames_.push_back(f);
    }
  }
  sprite_ = Sprite::createWithFrame(frames_.front());
  setContentSize(sprite_->contentSize());
  setAnchorPoint({0.5f, 0.5f});
  sprite_->setPosition(contentSize().width / 2, contentSize().height / 2);
  sprite_->setVisible(!hidesWhenStopped_);
  addChild(sprite_);
  return true;
}

void ActivityIndicator::startAnimating() {
  // A repeated start is ignored, otherwise a second cycle would run under the same tag.
  if (animating_ || !sprite_) return;
  animating_ = true;
  sprite_->setVisible(true);
  auto cycle = RepeatForever::create(FrameAnimation::create(frames_, kFrameSeconds));
  cycle->setTag(kAnimationTag);
  sprite_->runAction(cycle);
}

void ActivityIndicator::stopAnimating() {
  if (!sprite_) return;
  animating_ = false;
  sprite_->stopActionByTag(kAnimationTag);
  if (hidesWhenStopped_) sprite_->setVisible(false);
}

Size ActivityIndicator::getActivitySize() const { return sprite_ ? sprite_->contentSize() : Size{}; }

void ActivityIndicator::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // While animating, the new setting is only stored; stopAnimating applies it.
  if (sprite_ && !animating_) sprite_->setVisible(!hides);
}

int ActivityIndicator::shownFrame() const {
  if (!sprite_) return -1;
  const SpriteFrame& shown = sprite_->frame();
  // Frames cut from one sheet share a texture, so the rectangle has to match too.
  for (int i = 0; i < static_cast<int>(frames_.size()); ++i)
    if (frames_[i].texture == shown.texture && frames_[i].rect == shown.rect) return i;
  return -1;
}

}  // namespace vorlane
