/*
 * Shows a text that fades in, holds and fades out. The static showText puts a notice on the
 * running page, then calls the member showText, which rebuilds the label and starts one fade
 * sequence for each part. Each sequence ends in partFaded, which counts the parts down and, if
 * asked, removes the layer after the last. A notice from create alone shows nothing until the
 * member showText is called.
 */
#include "widgets/InforNotifyLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "shell/ImagePath.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

Ref<InforNotifyLayer> InforNotifyLayer::create() {
  auto layer = makeRef<InforNotifyLayer>();
  if (!layer->init()) return nullptr;
  return layer;
}

Ref<InforNotifyLayer> InforNotifyLayer::showText(const std::string& text) {
  Engine* engine = Engine::current();
  Scene* page = engine ? engine->runningPage() : nullptr;
  if (!page) return nullptr;
  auto notice = create();
  if (!notice) return nullptr;
  page->addChild(notice, kDialogDepth);
  const Size visible = engine->visibleSize();
  notice->showText(text, engine->visibleOrigin() + Point{visible.width / 2, visible.height / 2}, true);
  return notice;
}

bool InforNotifyLayer::init() {
  Engine* engine = Engine::current();
  if (!engine) return false;
  maxTextWidth_ = engine->visibleSize().width / 2;
  // A missing picture leaves the text alone on screen, which still tells the player.
  background_ = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("infor-notify-back.png"));
  if (background_) {
    background_->setOpacity(0);
    addChild(background_);
  }
  setContentSize({0, 0});
  return true;
}

void InforNotifyLayer::showText(const std::string& text, Point centre, bool autoRemove) {
  // The new number disowns callbacks of an earlier cycle, so none of them can count down the fades
  // started below.
  ++cycle_;
  autoRemove_ = autoRemove;
  stopAllActions();
  if (background_) background_->stopAllActions();
  if (label_) label_->removeFromParent();

  label_ = Label::create(text, kFontSize, kit::kWhite);
  label_->setAlignment(HAlign::Centre);
  // Short texts keep their natural width so the box fits closely: a 300 wide text under the limit
  // gives a box of 360.
  if (label_->contentSize().width > maxTextWidth_) label_->setWrapWidth(maxTextWidth_);
  label_->setOpacity(0);
  const Size textSize = label_->contentSize();
  const Size size{textSize.width + 2 * kPadding, textSize.height + 2 * kPadding};
  setContentSize(size);
  // The layer is placed by its bottom-left corner, so half the size is taken off to bring its
  // middle to `centre`.
  setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
  label_->setPosition(size.width / 2, size.height / 2);
  addChild(label_, 1);

  // Parts of a stopped cycle never report back, so the count starts afresh; fadeCycle then raises
  // it to 2, or to 1 without a background.
  fading_ = 0;
  if (background_) {
    background_->setContentSize(size);
    background_->setPosition(size.width / 2, size.height / 2);
    background_->setOpacity(0);
    fadeCycle(*background_);
  }
  fadeCycle(*label_);
}

void InforNotifyLayer::fadeCycle(Node& node) {
  ++fading_;
  const unsigned cycle = cycle_;
  // The notice is owned by its page; the call-back runs only while the node and so the notice live.
  InforNotifyLayer* self = this;
  node.runAction(Sequence::create({FadeIn::create(kFadeSeconds), Delay::create(kHoldSeconds),
                                   FadeOut::create(kFadeSeconds),
                                   CallBack::create([self, cycle] { self->partFaded(cycle); })}));
}

void InforNotifyLayer::partFaded(unsigned cycle) {
  // A stale cycle returns before the decrement. With two parts the first call takes the count from
  // 2 to 1 and stops; the second reaches 0 and goes on.
  if (cycle != cycle_ || --fading_ > 0) return;
  if (autoRemove_) {
    Ref<InforNotifyLayer> keep(this);
    removeFromParent();
  }
}

}  // namespace vorlane
