#pragma once
// The desktop window: shows the renderer's frame through one SDL streaming texture and turns
// SDL's mouse, keyboard, text and window events into engine input. On high-DPI screens the
// frame has the drawable's pixel size, not the window's.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Frame.h"

namespace vorlane::engine {

class Engine;

class WindowTarget {
 public:
  struct Hooks {
    std::function<void()> enteredBackground;  // the window was minimised
    std::function<void()> enteredForeground;  // the window was restored
  };

  // Opens the window; none (with the reason in `error`) when SDL video cannot start.
  static std::unique_ptr<WindowTarget> open(const std::string& title, int width, int height, std::string& error);
  ~WindowTarget();
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  // Drawable size in pixels.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  // Handles every pending event; a close request asks the engine to quit.
  void pumpEvents(Engine& engine, const Hooks& hooks);
  void present(const Frame& frame);
  // True once after the window was uncovered or resized: its picture must be presented again
  // even though the scene did not change.
  bool takeExposed() { return std::exchange(exposed_, false); }

 private:
  WindowTarget() = default;
  void updateSizes();
  Point toDesign(Engine& engine, int windowX, int windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
  bool mouseDown_ = false;
  bool textInput_ = false;
  bool exposed_ = true;
};

}  // namespace vorlane::engine
