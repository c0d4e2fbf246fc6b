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
    // Has to come before the window is opened, because SDL picks its video driver when video
    // starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    bool noDisplay = false;
    window = WindowTarget::open("test", {360, 640, true, {}}, error, noDisplay);
    ASSERT_TRUE(window) << error;
    // The engine scales between window pixels and design pixels from this size, so it must be set
    // before any pointer position is translated.
    engine.setFrameSize(window->pixelWidth(), window->pixelHeight());
    page = Scene::create();
    engine.pages().run(page);
  }
  // Only puts the event into SDL's queue. Nothing reaches the engine until pump is called, so a
  // test can queue several events and have them handled in order.
  void key(SDL_EventType type, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void mouse(SDL_EventType type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button events keep their coordinates in different members,
    // so they must be written to the one that matches the type.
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

  // Declared first and so destroyed last, after the window and the page that work with it.
  Engine engine;
  std::unique_ptr<WindowTarget> window;
  Ref<Scene> page;
};

TEST_F(WindowTest, EscapeAndBackspaceAreTheBackKeyUnlessTextIsTyped) {
  std::vector<int> released;
  int erased = 0;
  auto keys = KeyListener::create();
  keys->onKeyReleased = [&](int code) { released.push_back(code); };
  // Does nothing with the text; the test counts only backspaces and released keys.
  keys->onText = [](const std::string&) {};
  keys->onTextBackspace = [&] { ++erased; };
  page->addKeyListener(keys);

  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_BACKSPACE);
  key(SDL_KEYUP, SDLK_a);  // not a key the game knows
  pump();
  // One back for Escape and one for Backspace, both on release. The Escape press adds nothing, and
  // the letter has no code here.
  EXPECT_EQ(released, (std::vector<int>{keys::kBack, keys::kBack}));

  engine.setTextInputActive(true);
  // In text input the press deletes and the release is silent. A back key sent on this release
  // would close the page the player is typing on.
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  key(SDL_KEYUP, SDLK_BACKSPACE);
  pump();
  EXPECT_EQ(erased, 1);
  EXPECT_EQ(released.size(), 2u) << "Backspace deletes text while typing";
}

TEST_F(WindowTest, TheMouseIsTheFingerInDesignPixels) {
  std::vector<Point> seen;
  auto l = TouchListener::create();
  // The comma expression records the point and then returns true, which claims the touch so that
  // its movement and end arrive as well.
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
  // The scale is 4. SDL counts y from the top and the engine from the bottom, so the window point
  // (180, 320) becomes (720, (640 - 320) * 4) = (720, 1280), and (0, 640) becomes the origin.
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
  // The wheel goes to what lies under the pointer, so the page is given the full design size.
  page->setContentSize({1440, 2560});
  page->addTouchListener(l);

  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;  // away from the player
  e.wheel.mouseX = 180;
  // The pointer's place in design pixels is 180 * 4 = 720 and (640 - 160) * 4 = 1920.
  e.wheel.mouseY = 160;
  SDL_PushEvent(&e);
  // The event was copied into the queue by the push, so it can be changed and used again with the
  // same pointer position.
  e.wheel.y = -2;
  // With this flag SDL reports the turn with its sign reversed: -2 stands for two notches away
  // from the player, so the result has the same sign as in the first event.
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
  // Leaves a touch held down, so that minimising has something to cancel.
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  // Calls pumpEvents directly, because the fixture's pump passes empty hooks.
  window->pumpEvents(engine, hooks);
  // The touch is cancelled before the background hook runs, so the game is not put aside with a
  // finger still down.
  EXPECT_EQ(log, (std::vector<std::string>{"began", "cancelled", "background", "foreground"}));
}

TEST_F(WindowTest, DesktopShortcutsReachThePageAsKeysUnlessTextIsTyped) {
  std::vector<int> released;
  auto keys = KeyListener::create();
  keys->onKeyReleased = [&](int code) { released.push_back(code); };
  keys->onText = [](const std::string&) {};
  page->addKeyListener(keys);
  // Each key has two expected codes, one for play and one while text is typed, with kNone for no
  // key at all. Ctrl+Z is an undo in play and nothing in a text field, Ctrl+A the other way round.
  // Shift with Right is a plain Right in play and extends the selection while typing.
  const struct {
    SDL_Keycode key;
    Uint16 mod;
    int playing, typing;
  } cases[] = {
      {SDLK_z, KMOD_LCTRL, keys::kUndo, keys::kNone},
      {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, keys::kRedo, keys::kNone},
      {SDLK_y, KMOD_RCTRL, keys::kRedo, keys::kNone},
      {SDLK_n, KMOD_RCTRL, keys::kNewGame, keys::kNone},
      {SDLK_h, KMOD_NONE, keys::kHint, keys::kNone},
      {SDLK_F1, KMOD_NONE, keys::kHelp, keys::kNone},
      {SDLK_z, KMOD_NONE, keys::kNone, keys::kNone},
      {SDLK_a, KMOD_LCTRL, keys::kNone, keys::kSelectAll},
      {SDLK_HOME, KMOD_NONE, keys::kNone, keys::kHome},
      {SDLK_END, KMOD_LSHIFT, keys::kNone, keys::kShiftEnd},
      {SDLK_LEFT, KMOD_NONE, keys::kLeft, keys::kLeft},
      {SDLK_RIGHT, KMOD_LSHIFT, keys::kRight, keys::kShiftRight},
      {SDLK_DELETE, KMOD_NONE, keys::kNone, keys::kDelete},
  };
  for (bool typing : {false, true}) {
    engine.setTextInputActive(typing);
    for (const auto& c : cases) {
      released.clear();
      // Only the release is sent, so the modifiers must be read from the release when no press
      // came before it.
      key(SDL_KEYUP, c.key, c.mod);
      pump();
      const int expected = typing ? c.typing : c.playing;
      EXPECT_EQ(released, expected == keys::kNone ? std::vector<int>{} : std::vector<int>{expected})
          << SDL_GetKeyName(c.key) << " mod " << c.mod << (typing ? " while typing" : "");
    }
  }
}

TEST_F(WindowTest, AShortcutKeepsItsMeaningWhenCtrlIsLetGoBeforeTheLetter) {
  std::vector<int> released;
  auto keys = KeyListener::create();
  keys->onKeyReleased = [&](int code) { released.push_back(code); };
  page->addKeyListener(keys);
  const struct {
    SDL_Keycode key;
    Uint16 mod;
    int code;
  } cases[] = {
      {SDLK_n, KMOD_LCTRL, keys::kNewGame},
      {SDLK_z, KMOD_RCTRL, keys::kUndo},
      {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, keys::kRedo},
      {SDLK_y, KMOD_LCTRL, keys::kRedo},
  };
  for (const auto& c : cases) {
    released.clear();
    // The press carries the modifiers and the release does not, as when Ctrl is let go first. The
    // code sent on release has to come from what was held at the press.
    key(SDL_KEYDOWN, c.key, c.mod);
    key(SDL_KEYUP, c.key, KMOD_NONE);
    pump();
    EXPECT_EQ(released, std::vector<int>{c.code}) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
  // Only the chord's own release counts, once: a later plain press of the letter is no shortcut.
  released.clear();
  // The N chord was used up by its own release above. If it were remembered, this plain release
  // would start a new game.
  key(SDL_KEYUP, SDLK_n, KMOD_NONE);
  pump();
  EXPECT_TRUE(released.empty());
}

TEST_F(WindowTest, CtrlQQuitsAndF11SwitchesFullScreenKeepingTheWindowedPlacement) {
  const WindowPlacement before = window->placement();
  EXPECT_TRUE(before.known());
  EXPECT_FALSE(before.fullScreen);
  // Full screen switches on the press, so no release is needed here.
  key(SDL_KEYDOWN, SDLK_F11);
  pump();
  EXPECT_TRUE(window->placement().fullScreen);
  // The placement goes on reporting the windowed width in full screen, so that the window can
  // later return to it.
  EXPECT_EQ(window->placement().width, before.width) << "the size kept is the windowed one";
  key(SDL_KEYDOWN, SDLK_F11);
  pump();
  EXPECT_FALSE(window->placement().fullScreen);
  EXPECT_FALSE(engine.quitRequested());
  // Quitting only sets a request on the engine; the window stays open and the test can go on.
  key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL);
  pump();
  EXPECT_TRUE(engine.quitRequested());
}

TEST(WindowFirstSize, APortraitWindowFitsTheUsableScreen) {
  // For 1920x1080 the height is 0.85 * 1080 = 918 and the width 918 * 9 / 16 = 516.4, cut to 516.
  // For 1366x768 the height is 652, whose width of about 367 is raised to 480, so the shape is no
  // longer 9:16. For 800x2000 the height of 1700 would need a width of 956, more than the screen
  // has. The width becomes 720, which is 90 % of 800, and the height 720 * 16 / 9 = 1280.
  const struct {
    int usableWidth, usableHeight, width, height;
  } cases[] = {
      {1920, 1080, 516, 918},   // 85 % of the height, 9:16
      {1920, 1040, 497, 884},   // a panel takes 40 pixels
      {3840, 2160, 1032, 1836}, // a 4K screen: as large again
      {1366, 768, 480, 652},    // never below the smallest window the pages are laid out for
      {800, 2000, 720, 1280},   // a tall narrow screen: the width decides
  };
  for (const auto& c : cases) {
    int width = 0, height = 0;
    WindowTarget::firstSize(c.usableWidth, c.usableHeight, width, height);
    EXPECT_EQ(width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(height, c.height) << c.usableWidth << "x" << c.usableHeight;
    // Holds for every case, including the one where the minimum width overrides the shape.
    EXPECT_LE(height, c.usableHeight);
    EXPECT_LE(width, c.usableWidth);
  }
}

TEST_F(WindowTest, ClosingTheWindowAsksTheEngineToQuit) {
  SDL_Event e{};
  // The event SDL sends when the last window is closed; it ends in the same request as Ctrl+Q.
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  pump();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace vorlane::engine
