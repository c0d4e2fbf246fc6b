// The window backend's translation of SDL events, on SDL's dummy video driver (no display).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdl/WindowTarget.h"

namespace vorlane::engine {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window = WindowTarget::open("test", 360, 640, error);
    ASSERT_TRUE(window) << error;
    engine.setFrameSize(window->pixelWidth(), window->pixelHeight());
    page = Scene::create();
    engine.pages().run(page);
  }
  void key(SDL_EventType type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }
  void mouse(SDL_EventType type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void pump() { window->pumpEvents(engine, {}); }

  Engine engine;
  std::unique_ptr<WindowTarget> window;
  Ref<Scene> page;
};

TEST_F(WindowTest, EscapeAndBackspaceAreTheBackKeyUnlessTextIsTyped) {
  std::vector<int> released;
  int erased = 0;
  auto keys = KeyListener::create();
  keys->onKeyReleased = [&](int code) { released.push_back(code); };
  keys->onText = [](const std::string&) {};
  keys->onTextBackspace = [&] { ++erased; };
  page->addKeyListener(keys);

  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_BACKSPACE);
  key(SDL_KEYUP, SDLK_a);  // not a key the game knows
  pump();
  EXPECT_EQ(released, (std::vector<int>{keys::kBack, keys::kBack}));

  engine.setTextInputActive(true);
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  key(SDL_KEYUP, SDLK_BACKSPACE);
  pump();
  EXPECT_EQ(erased, 1);
  EXPECT_EQ(released.size(), 2u) << "Backspace deletes text while typing";
}

TEST_F(WindowTest, TheMouseIsTheFingerInDesignPixels) {
  std::vector<Point> seen;
  auto l = TouchListener::create();
  l->onBegan = [&](const Touch& t) { return seen.push_back(t.location), true; };
  l->onMoved = [&](const Touch& t) { seen.push_back(t.location); };
  l->onEnded = [&](const Touch& t) { seen.push_back(t.location); };
  page->addTouchListener(l);

  mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: not a touch
  mouse(SDL_MOUSEBUTTONDOWN, 0, 640);
  mouse(SDL_MOUSEMOTION, 180, 320);
  mouse(SDL_MOUSEBUTTONUP, 360, 0);
  pump();
  ASSERT_EQ(seen.size(), 3u);
  const float s = 2560.0f / 640;  // design pixels per window pixel
  EXPECT_NEAR(seen[0].x, 0, 1e-3);
  EXPECT_NEAR(seen[0].y, 0, 1e-3);
  EXPECT_NEAR(seen[1].x, 180 * s, 1e-2);
  EXPECT_NEAR(seen[1].y, 1280, 1e-2);
  EXPECT_NEAR(seen[2].x, 1440, 1e-2);
  EXPECT_NEAR(seen[2].y, 2560, 1e-2);
}

TEST_F(WindowTest, TheWheelScrollsWhatIsUnderThePointer) {
  std::vector<std::pair<Point, Point>> seen;
  auto l = TouchListener::create();
  l->onScroll = [&](Point at, Point delta) { return seen.push_back({at, delta}), true; };
  page->setContentSize({1440, 2560});
  page->addTouchListener(l);

  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;  // away from the player
  e.wheel.mouseX = 180;
  e.wheel.mouseY = 160;
  SDL_PushEvent(&e);
  e.wheel.y = -2;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_PushEvent(&e);
  pump();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].first.x, 720, 1e-2);
  EXPECT_NEAR(seen[0].first.y, 1920, 1e-2);
  EXPECT_NEAR(seen[0].second.y, -kWheelNotch, 1e-3) << "away shows what lies above";
  EXPECT_NEAR(seen[1].second.y, -2 * kWheelNotch, 1e-3) << "a flipped wheel turns the other way";
}

TEST_F(WindowTest, MinimisingCancelsTheTouchAndSendsTheGameToTheBackground) {
  std::vector<std::string> log;
  auto l = TouchListener::create();
  l->onBegan = [&](const Touch&) { return log.push_back("began"), true; };
  l->onCancelled = [&](const Touch&) { log.push_back("cancelled"); };
  page->addTouchListener(l);
  WindowTarget::Hooks hooks{[&] { log.push_back("background"); }, [&] { log.push_back("foreground"); }};
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  window->pumpEvents(engine, hooks);
  EXPECT_EQ(log, (std::vector<std::string>{"began", "cancelled", "background", "foreground"}));
}

TEST_F(WindowTest, ClosingTheWindowAsksTheEngineToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  pump();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace vorlane::engine
