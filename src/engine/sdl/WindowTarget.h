#pragma once
// The desktop window: shows the renderer's frame through one SDL streaming texture and turns
// SDL's mouse, keyboard, text and window events into engine input. On high-DPI screens the
// frame has the drawable's pixel size, not the window's.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/render/Frame.h"

namespace vorlane::engine {

class Engine;

class WindowTarget {
 public:
  struct Hooks {
    std::function<void()> enteredBackground;  // the window was minimised
    std::function<void()> enteredForeground;  // the window was restored
  };

  // What the window opens as: the command line's size when it gave one, else the placement the
  // player left when it still fits a screen, else a portrait window fitting the screen.
  struct Request {
    int width = 720, height = 1280;
    bool sizeGiven = false;
    WindowPlacement saved;
  };
  // The smallest window the pages are laid out for.
  static constexpr int kMinWidth = 480, kMinHeight = 640;
  // A first window takes this share of the usable screen height.
  static constexpr float kFirstHeightShare = 0.85f;

  // Opens the window; none (with the reason in `error`) when SDL video cannot start, and then
  // `noDisplay` tells whether there was no display at all.
  static std::unique_ptr<WindowTarget> open(const std::string& title, const Request& request, std::string& error,
                                            bool& noDisplay);
  // The size a window opens at on a usable screen area of `usableWidth` x `usableHeight`.
  static void firstSize(int usableWidth, int usableHeight, int& width, int& height);
  ~WindowTarget();
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  // Drawable size in pixels.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  // Handles every pending event; a close request asks the engine to quit.
  void pumpEvents(Engine& engine, const Hooks& hooks);
  void present(const Frame& frame);
  // Shows a PNG picture as the window's icon; false when it cannot be read.
  bool setIcon(const std::string& pngPath);
  // The placement to keep for the next start: the windowed size and place, and whether the
  // window is full screen.
  WindowPlacement placement() const;
  void toggleFullScreen();
  bool fullScreen() const;
  // True once after the window was uncovered or resized: its picture must be presented again
  // even though the scene did not change.
  bool takeExposed() { return std::exchange(exposed_, false); }

 private:
  WindowTarget() = default;
  void updateSizes();
  void rememberWindowed();
  void handleKey(Engine& engine, const SDL_KeyboardEvent& key, bool down);
  Point toDesign(Engine& engine, int windowX, int windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
  bool mouseDown_ = false;
  bool textInput_ = false;
  bool exposed_ = true;
  WindowPlacement windowed_;  // the last size and place while not full screen
  std::unordered_map<SDL_Keycode, int> chordsHeld_;  // Ctrl shortcuts pressed and not yet released
};

}  // namespace vorlane::engine
