/*
 * Builds a strip of picture buttons and passes their presses to the delegate. The type given at
 * construction decides which buttons exist; their places are worked out in the strip's own
 * unscaled units, and the strip is then scaled as a whole. Showing and hiding is a fade followed
 * by a callback that settles visibility, reopens the toolbar for the next fade and tells the
 * delegate, in that order.
 */
#include "play/ToolbarLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "shell/ImagePath.h"

namespace vorlane {

using namespace engine;

Ref<ToolbarLayer> ToolbarLayer::create(ToolbarType type, ToolbarLayerDelegate* delegate, float width) {
  return makeRef<ToolbarLayer>(type, delegate, width);
}

ToolbarLayer::ToolbarLayer(ToolbarType type, ToolbarLayerDelegate* delegate, float width)
    : type_(type), delegate_(delegate) {
  setName("toolbar");
  setCascadesOpacity(true);
  Size visible = Engine::current()->visibleSize();
  if (width > 0) visible.width = width;
  // Narrow screens shrink the strip and wide ones do not stretch it: 720 gives 0.5 and a height of
  // 103, while anything from 1440 up gives 1.
  const float s = visible.width < 1440 ? visible.width / 1440 : 1.0f;
  setContentSize({visible.width, kHeight * s});

  if (auto picture = Sprite::create(getImagePathWidthName("tb_back.png"))) {
    back_ = picture;
  } else {
    // Without its picture the strip still holds the buttons where they belong.
    back_ = Layer::create();
    back_->setContentSize({1440, kHeight});
    back_->setAnchorPoint({0.5f, 0.5f});
  }
  back_->setScale(s);
  back_->setPosition(visible.width / 2, kHeight * s / 2);
  back_->setCascadesOpacity(true);
  addChild(back_);
  const float w = back_->contentSize().width > 0 ? back_->contentSize().width : 1440;
  const float middle = back_->contentSize().height > 0 ? back_->contentSize().height / 2 : kHeight / 2;

  struct Item {
    const char* name;
    const char* picture;
    const char* pressed;
    // A pointer to a delegate method lets one table describe each button and its effect. The
    // tables are static and hold no instance, so the delegate is supplied at the moment of the
    // press.
    void (ToolbarLayerDelegate::*action)();
  };
  static const Item playing[4] = {
      {"restart", "tb_restart.png", "tb_restart_press.png", &ToolbarLayerDelegate::toolbarLayerRestart},
      {"hint", "tb_hint.png", "tb_hint_press.png", &ToolbarLayerDelegate::toolbarLayerHint},
      {"undo", "tb_undo.png", "tb_undo_press.png", &ToolbarLayerDelegate::toolbarLayerUndo},
      {"answer", "tb_answer.png", "tb_answer_press.png", &ToolbarLayerDelegate::toolbarLayerAnswer},
  };
  static const Item answer[2] = {
      {"prev", "tb_prev.png", "tb_prev_press.png", &ToolbarLayerDelegate::toolbarLayerPrevStep},
      {"next", "tb_next.png", "tb_next_press.png", &ToolbarLayerDelegate::toolbarLayerNextStep},
  };
  const auto put = [&](int i, const Item& item, float x) {
    // The action is copied into the callback because the callback outlives this constructor, while
    // put() and its references do not.
    buttons_[i] = ImageButton::createButton({kButtonSide, kButtonSide}, item.picture, item.pressed,
                                            [this, action = item.action] {
                                              if (delegate_) (delegate_->*action)();
                                            });
    buttons_[i]->setName(item.name);
    buttons_[i]->setPosition(x, middle);
    back_->addChild(buttons_[i]);
  };
  if (type == ToolbarPlaying) {
    // The step between button centres is one gap plus one button. At a width of 1440 the gap is
    // 536 / 3, about 178.7, so the centres run from 203 to 1237 and the last button ends at 1320,
    // the side margin away from the edge.
    const float d = (w - 2 * kSideMargin - 4 * kButtonSide) / 3 + kButtonSide;
    for (int i = 0; i < 4; ++i) put(i, playing[i], kSideMargin + kButtonSide / 2 + d * i);
    // Index 2 is undo in the table above; reordering the table would move the long press to
    // another button.
    buttons_[2]->setLongPressSelector([this] {
      if (delegate_) delegate_->toolbarLayerRedo();
    });
  } else if (type == ToolbarAnswer) {
    // Two buttons split the strip into three equal gaps.
    const float gap = (w - 2 * kButtonSide) / 3;
    put(0, answer[0], gap + kButtonSide / 2);
    put(1, answer[1], w - gap - kButtonSide / 2);
  }

  // A touch on the strip while it shows is the toolbar's, also between the buttons.
  auto touches = TouchListener::create();
  touches->swallowsTouches = true;
  // Opacity is tested as well because a fade-in makes the toolbar visible while it is still fully
  // transparent.
  touches->onBegan = [this](const Touch& touch) {
    return isVisible() && opacity() > 0 && worldRect().contains(touch.location);
  };
  addTouchListener(touches);
}

bool ToolbarLayer::showOrHideToolbar(bool& willShow) {
  if (fading_) return false;
  // A toolbar that has faded out was also made invisible, so it has to be visible again before a
  // fade-in can be seen.
  setVisible(true);
  willShow = opacity() == 0;
  fading_ = true;
  runAction(Sequence::create({willShow ? Ref<Action>(FadeIn::create(kFadeSeconds))
                                       : Ref<Action>(FadeOut::create(kFadeSeconds)),
                              CallBack::create([this] { fadInOutFinishedResp(); })}));
  return true;
}

// The direction is read from the final opacity. fading_ is cleared before the delegate is told, so
// the delegate may start the next fade from inside its callback.
void ToolbarLayer::fadInOutFinishedResp() {
  const bool shown = opacity() > 0;
  setVisible(shown);
  fading_ = false;
  if (delegate_) delegate_->showOrHideToolbarFinished(shown);
}

}  // namespace vorlane
