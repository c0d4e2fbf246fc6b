/*
 * Builds the strip of test controls and decides when it is seen. Taps go through iconTapped, which
 * counts them and flips the visibility; the two buttons hand the field's text unchanged to the
 * shared ServerTestUploads, which validates it and sends the request. The panel keeps no request
 * state of its own, so leaving the page has to cancel through that shared object.
 */
#include "online/ServerTestPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "online/ServerTestUploads.h"
#include "shell/ImagePath.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

Ref<ServerTestPanel> ServerTestPanel::create() {
  auto panel = makeRef<ServerTestPanel>();
  if (!panel->init()) return nullptr;
  return panel;
}

// The width of 1 is a placeholder until init can ask the engine for the screen's width.
ServerTestPanel::ServerTestPanel() : ColorLayer(kStripColour, {1, kHeight}) {}

bool ServerTestPanel::init() {
  Engine* engine = Engine::current();
  if (!engine) return false;
  const float width = engine->visibleSize().width;
  setContentSize({width, kHeight});
  setPosition(engine->visibleOrigin());
  setVisible(false);

  if (auto plain = Sprite::create(getImagePathWidthName("textfield_bg.png"))) {
    const Size picture = plain->contentSize();
    // The middle third stretches, so the picture's borders keep their size. Without the picture
    // the controls still work, just with no backdrop.
    const Rect centre{picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    if (auto back = NineSliceSprite::create(getImagePathWidthName("textfield_bg.png"), centre)) {
      back->setContentSize({width - 40, 200});
      back->setPosition(width / 2, 300);
      addChild(back);
    }
  }
  // The field fills the left half of the backdrop less a margin. On a 1440 wide screen it is 660
  // wide and starts at x = 360 - 330 = 30, inside a backdrop that runs from 20 to 1420.
  const Size fieldSize{(width - 40) / 2 - 40, 200};
  field_ = EditBox::create(fieldSize, 64);
  field_->setInputMode(EditBox::InputMode::Digits);
  // Six digits stay well within the nine that ServerTestUploads accepts.
  field_->setMaxLength(6);
  field_->setFontColor(kFieldText);
  field_->setPlaceholder("0");
  field_->setPosition(width / 4 - fieldSize.width / 2, 300 - fieldSize.height / 2);
  field_->setName("test-number");
  addChild(field_, 1);

  const auto button = [this](const char* title, Point centre, void (ServerTestPanel::*action)()) {
    auto made = TextButton::createButton({280, 160}, title, kit::kOkButtonBackground, kit::kOkButtonText, 70,
                                         [this, action](Node*) { (this->*action)(); });
    if (made) {
      made->setPosition(centre);
      made->setName(title);
      addChild(made, 1);
    }
    return made;
  };
  guanka_ = button("GuanKa", {180, 120}, &ServerTestPanel::guankaClicked);
  score_ = button("Score", {500, 120}, &ServerTestPanel::scoreClicked);
  // A missing button makes create() return null, so a panel that exists has both.
  return guanka_ && score_;
}

bool ServerTestPanel::iconTapped(std::time_t seconds) {
  bool toggled = false;
  // Times are whole seconds, so a difference of 1 still continues the run. Taps at 10, 10, 11, 11
  // and 12 bring the count to 1, 2, 3 and 4, and the fifth toggles. The count then returns to 0,
  // so the next toggle needs five fresh taps.
  if (seconds - lastTap_ > 1) {
    count_ = 1;
  } else if (count_ >= kTapsToToggle - 1) {
    count_ = 0;
    setVisible(!isVisible());
    toggled = true;
  } else {
    ++count_;
  }
  lastTap_ = seconds;
  return toggled;
}

void ServerTestPanel::guankaClicked() { ServerTestUploads::shared().guankaUpload(field_->value()); }

void ServerTestPanel::scoreClicked() { ServerTestUploads::shared().scoreUpload(field_->value()); }

void ServerTestPanel::onExit() {
  // The notice of a late answer would land on whatever page is showing by then.
  ServerTestUploads::shared().cancel();
  ColorLayer::onExit();
}

}  // namespace vorlane
