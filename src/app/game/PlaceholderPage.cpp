/*
 * Builds a scene of plain colour layers and labels and hangs listeners on it: one on the tile to
 * drag it, one on the background to count taps, one on the scene for the back key. What the touch
 * listeners must remember sits in shared pointers captured by their lambdas, so it outlives this
 * call.
 */
#include "app/game/PlaceholderPage.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Label.h"

namespace vorlane {

using namespace engine;

Ref<Scene> PlaceholderPage::createScene() {
  auto scene = Scene::create();
  const Size visible = Engine::current()->visibleSize();

  auto background = ColorLayer::create({237, 237, 237, 255}, visible);
  background->setName("background");
  scene->addChild(background);

  auto title = Label::create("Vorlane", 160, {51, 51, 51, 255});
  title->setBold(true);
  title->setName("title");
  title->setPosition(visible.width / 2, visible.height * 0.7f);
  scene->addChild(title);

  auto taps = Label::create("Taps: 0", 64, {102, 102, 102, 255});
  taps->setName("taps");
  taps->setPosition(visible.width / 2, visible.height * 0.6f);
  scene->addChild(taps);

  auto tile = ColorLayer::create({56, 164, 129, 255}, {240, 320});
  tile->setName("tile");
  tile->setPosition(visible.width / 2 - 120, visible.height * 0.3f);
  scene->addChild(tile, 1);

  // The tile follows the finger; a touch anywhere else counts as a tap.
  auto drag = TouchListener::create();
  drag->swallowsTouches = true;
  auto grabbed = std::make_shared<Point>();
  Node* tileNode = tile.get();
  // The offset from finger to tile is stored at the grab, so the tile does not jump: a tile at
  // (600, 700) grabbed at (650, 720) stores (-50, -20), and moving to (700, 800) puts it at (650,
  // 780).
  drag->onBegan = [tileNode, grabbed](const Touch& t) {
    if (!tileNode->hitTest(t.location)) return false;
    *grabbed = tileNode->position() - t.location;
    return true;
  };
  drag->onMoved = [tileNode, grabbed](const Touch& t) { tileNode->setPosition(t.location + *grabbed); };
  drag->onEnded = drag->onMoved;
  tile->addTouchListener(drag);

  auto count = std::make_shared<int>(0);
  auto tapListener = TouchListener::create();
  Label* tapsLabel = taps.get();
  // The touch has to be claimed here for its release to be reported and counted.
  tapListener->onBegan = [](const Touch&) { return true; };
  tapListener->onEnded = [tapsLabel, count](const Touch&) { tapsLabel->setText("Taps: " + std::to_string(++*count)); };
  background->addTouchListener(tapListener);

  // The back key on the only page ends the program, as popping the last page does.
  auto keys = KeyListener::create();
  keys->onKeyReleased = [](int code) {
    if (code == engine::keys::kBack) Engine::current()->pages().pop();
  };
  scene->addKeyListener(keys);
  return scene;
}

}  // namespace vorlane
