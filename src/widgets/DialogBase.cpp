/*
 * Sets up a screen-sized touch-blocking layer and puts it on a page or takes it off. A derived
 * dialog calls init first, since that sets the content size it lays itself out by.
 */
#include "widgets/DialogBase.h"

#include "engine/core/Engine.h"

namespace vorlane {

using namespace engine;

bool DialogBase::init(Color maskColour) {
  Engine* engine = Engine::current();
  if (!engine) return false;
  setContentSize(engine->visibleSize());
  setPosition(engine->visibleOrigin());
  mask_ = ColorLayer::create(maskColour, engine->visibleSize());
  addChild(mask_, -1);
  setZOrder(kDialogDepth);

  auto swallow = TouchListener::create();
  swallow->swallowsTouches = true;
  swallow->onBegan = [](const Touch&) { return true; };
  addTouchListener(swallow);
  return true;
}

void DialogBase::showOn(Node& page) { page.addChild(Ref<Node>(this), kDialogDepth); }

bool DialogBase::showOnRunningPage() {
  Engine* engine = Engine::current();
  Scene* page = engine ? engine->runningPage() : nullptr;
  if (!page) return false;
  showOn(*page);
  return true;
}

void DialogBase::close() {
  // The page may hold the last reference; this one delays destruction until the function returns.
  Ref<DialogBase> keep(this);
  removeFromParent();
}

}  // namespace vorlane
