#include "shell/SceneBase2.h"

#include "engine/core/Engine.h"

namespace vorlane {

using namespace engine;

namespace {
// The open-dialog tag the widget kit gives every modal dialog.
constexpr int kOpenDialogTag = 543235;

// The transition into the page below; none for types without one (3 and unknown types).
bool transitionFor(SceneSwitchType type, PageTransition& transition) {
  switch (type) {
    case SceneSwitchFade:
      transition = PageTransition::fade(SceneBase2::kFadeSeconds);
      return true;
    case SceneSwitchSlideFromLeft:
      transition = PageTransition::slideInFromLeft(SceneBase2::kSlideSeconds);
      return true;
    case SceneSwitchSlideFromTop:
      transition = PageTransition::slideInFromTop(SceneBase2::kSlideSeconds);
      return true;
    default:
      return false;
  }
}
}  // namespace

bool SceneBase2::init(SceneSwitchType switchType) {
  Engine* engine = Engine::current();
  if (!engine) return false;
  switchType_ = switchType;
  setContentSize(engine->visibleSize());
  pageBackground_ = ColorLayer::create(kPageBackground, engine->visibleSize());
  pageBackground_->setPosition(engine->visibleOrigin());
  addChild(pageBackground_, -1000);

  auto keys = KeyListener::create();
  // The page owns the listener, so the plain pointer never outlives it.
  SceneBase2* self = this;
  keys->onKeyReleased = [self](int code) { self->onKeyReleased(code); };
  addKeyListener(keys);
  return true;
}

void SceneBase2::menuCloseCallback(Node*) {
  if (Engine* engine = Engine::current()) engine->requestQuit();
}

void SceneBase2::goback(Node*, TouchPhase touchEvent) {
  if (touchEvent != TouchPhase::Ended) return;
  internalgoback();
}

void SceneBase2::internalgoback() {
  Engine* engine = Engine::current();
  if (!engine) return;
  PageStack& pages = engine->pages();
  const bool pageBelow = pages.pageBelow(1) != nullptr;
  PageTransition transition;
  if (transitionFor(switchType_, transition)) {
    // With nothing below there is nothing to bring in: the last page goes and the engine stops.
    pages.pop(pageBelow ? transition : PageTransition::none());
  } else if (switchType_ == SceneSwitchNone) {
    pages.pop();
  }
}

void SceneBase2::gobackByLevel(int levels) {
  Engine* engine = Engine::current();
  if (!engine || levels < 1) return;
  PageStack& pages = engine->pages();
  Scene* target = pages.pageBelow(levels);
  if (!target) return;
  PageTransition transition;
  if (transitionFor(switchType_, transition)) {
    (void)pages.popLevels(levels, transition);
  } else if (switchType_ == SceneSwitchNone) {
    (void)pages.popToLevel(pages.levelOf(target));
  }
}

Node* SceneBase2::openDialog() const {
  if (Node* dialog = childByTag(kOpenDialogTag)) return dialog;
  // Dialogs opened on the running page by code that does not know the page layer land on the
  // scene; they are as modal as the page's own.
  if (Node* scene = parent()) {
    Node* dialog = scene->childByTag(kOpenDialogTag);
    if (dialog && dialog != this) return dialog;
  }
  return nullptr;
}

void SceneBase2::onKeyReleased(int keyCode) {
  if (keyCode != keys::kBack) return;
  if (Node* dialog = openDialog()) {
    Ref<Node> keep(dialog);
    dialog->removeFromParent();
    return;
  }
  goback(this, TouchPhase::Ended);
}

void SceneBase2::visibleSizeDidChange() {
  Engine* engine = Engine::current();
  if (!engine) return;
  setContentSize(engine->visibleSize());
  if (pageBackground_) pageBackground_->setContentSize(engine->visibleSize());
}

Ref<Scene> makePageScene(const Ref<SceneBase2>& page) {
  if (!page) return nullptr;
  auto scene = Scene::create();
  scene->addChild(page);
  return scene;
}

}  // namespace vorlane
