/*
 * Builds three status views from shared helpers: statusLabel makes the text, and
 * addSpinnerWithText places it under a running spinner. The helpers that read the screen size use
 * Engine::current() without a check, so each init tests it first and fails when there is no
 * engine.
 */
#include "widgets/StatusLayers.h"

#include "engine/core/Engine.h"
#include "shell/LocalizableUtil.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {
Size statusBoxSize() {
  const Size visible = Engine::current()->visibleSize();
  return {visible.width / 2, visible.height / 3};
}

// The label comes back without a position or a parent; the caller sets both.
Ref<Label> statusLabel(const std::string& text, float wrapWidth) {
  auto label = Label::create(text, kStatusFontSize, kit::kAccentGreen);
  label->setAlignment(HAlign::Centre);
  label->setWrapWidth(wrapWidth);
  return label;
}

// A started spinner at `centre` with the text under it; the spinner is none without its pictures.
Ref<ActivityIndicator> addSpinnerWithText(Node& box, Point centre, Ref<Label>& label, const std::string& text) {
  auto spinner = ActivityIndicator::create();
  if (spinner) {
    spinner->setPosition(centre);
    box.addChild(spinner);
    spinner->startAnimating();
  }
  // Wraps at the screen's width, not the box's, which is half as wide in a WaitLayer.
  label = statusLabel(text, Engine::current()->visibleSize().width);
  // Heights grow upwards, so the drop is subtracted: a spinner at 320 has its text centred at 220.
  label->setPosition(centre.x, centre.y - kStatusTextDrop);
  box.addChild(label);
  return spinner;
}
}  // namespace

Ref<WaitLayer> WaitLayer::createLayer(const std::string& text) {
  auto layer = makeRef<WaitLayer>();
  if (!layer->init(text)) return nullptr;
  return layer;
}

bool WaitLayer::init(const std::string& text) {
  if (!Engine::current()) return false;
  const Size size = statusBoxSize();
  setContentSize(size);
  // label_ is filled through the reference parameter. spinner_ may be null, and the text is still
  // shown.
  spinner_ = addSpinnerWithText(*this, {size.width / 2, size.height / 2}, label_, text);
  return true;
}

Ref<ErrorLayer> ErrorLayer::createLayer(const std::string& text) {
  auto layer = makeRef<ErrorLayer>();
  if (!layer->init(text)) return nullptr;
  return layer;
}

bool ErrorLayer::init(const std::string& text) {
  if (!Engine::current()) return false;
  const Size size = statusBoxSize();
  setContentSize(size);
  // Here the wrap width is the box's own, so lines break within its sides.
  label_ = statusLabel(text, size.width);
  label_->setPosition(size.width / 2, size.height / 2);
  addChild(label_);
  return true;
}

// Needs the label that init creates, which is there in a layer obtained from createLayer.
void ErrorLayer::setText(const std::string& text) { label_->setText(text); }

Ref<LoadingLayer> LoadingLayer::create() {
  auto layer = makeRef<LoadingLayer>();
  if (!layer->init()) return nullptr;
  return layer;
}

// Starts with no size, as the visible size is read only in init, which then sets it.
LoadingLayer::LoadingLayer() : ColorLayer({0, 0, 0, 0}, {0, 0}) {}

bool LoadingLayer::init() {
  Engine* engine = Engine::current();
  if (!engine) return false;
  const Size visible = engine->visibleSize();
  setContentSize(visible);
  const std::string text = LocalizableUtil::getInstance()->getStringForKey("LOADING_DATA_TEXT");
  spinner_ = addSpinnerWithText(*this, {visible.width / 2, visible.height / 2}, label_, text);
  return true;
}

}  // namespace vorlane
