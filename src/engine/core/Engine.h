#pragma once
// The engine: frame loop, virtual clock, page stack, input, notification centre, main-thread
// queue and the services the renderer plugs in (pictures and text measurement). One engine
// exists at a time; Engine::current() finds it for nodes that need the visible size, pictures
// or text sizes.
//
// One frame (step): drain the main-thread queue, run the engine's own scheduled calls, then for
// every node of the pages on screen its scheduled calls and then its actions, then advance a
// running page transition. Time is virtual: it moves only by step() and advance(), so tests and
// scripts replay exactly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/PageStack.h"
#include "engine/core/TextMeasurer.h"
#include "engine/core/Texture.h"
#include "engine/core/Timers.h"

namespace vorlane::engine {

class Engine {
 public:
  static constexpr Size kDesignSize{1440, 2560};

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  // --- Screen ---------------------------------------------------------------------------------
  // The target's pixel size. The design height is fixed at 2560; the visible width follows the
  // target's aspect ratio.
  void setFrameSize(int pixelWidth, int pixelHeight);
  int framePixelWidth() const { return frameWidth_; }
  int framePixelHeight() const { return frameHeight_; }
  Size visibleSize() const { return visibleSize_; }
  Point visibleOrigin() const { return {0, 0}; }
  // Device pixels per design pixel.
  float pixelScale() const { return static_cast<float>(frameHeight_) / kDesignSize.height; }
  // Converts a point of the target (pixels, origin top-left) to design pixels (origin bottom-left).
  Point designPointFromPixels(float px, float py) const;

  // --- Time -----------------------------------------------------------------------------------
  float frameInterval() const { return frameInterval_; }
  void setFrameInterval(float seconds);
  // Virtual seconds since the engine started.
  double now() const { return now_; }
  std::uint64_t frameCount() const { return frames_; }
  // One frame of dt seconds.
  void step(float dt);
  // Whole frames of the frame interval covering `seconds` (rounded to the nearest frame).
  void advance(double seconds);
  // Frame loop pause (the application in the background): while paused, step() only moves the
  // clock on; no queued function, scheduled call, action or transition runs.
  void setPaused(bool paused) { paused_ = paused; }
  bool isPaused() const { return paused_; }

  // --- Parts ----------------------------------------------------------------------------------
  PageStack& pages() { return *pages_; }
  Scene* runningPage() const { return pages_->top(); }
  NotificationCenter& notifications() { return notifications_; }
  MainThreadQueue& mainThreadQueue() { return queue_; }
  // Scheduled calls that belong to no node.
  Timers& timers() { return timers_; }

  TextureSource* textures() const { return textures_; }
  void setTextureSource(TextureSource* source) { textures_ = source; }
  TextMeasurer& textMeasurer() { return measurer_ ? *measurer_ : estimate_; }
  void setTextMeasurer(TextMeasurer* measurer) { measurer_ = measurer; }

  // --- Input (from the backend or a script), in design pixels -------------------------------
  void touchBegan(Point p);
  void touchMoved(Point p);
  void touchEnded(Point p);
  void touchCancelled();
  // The mouse wheel at `p`: the front-most scrolling node under it moves its content by `delta`
  // (TouchListener::onScroll). Something in front that takes touches and is not part of that
  // node, such as an open dialog, keeps the wheel from reaching it.
  void scrollWheel(Point p, Point delta);
  bool touchActive() const { return touchActive_; }
  // The mouse without a button held: where it rests (for tooltips), and when it left the window.
  void pointerMoved(Point p);
  void pointerLeft();
  // The tooltip showing, if any (a node on the running page).
  Node* tooltip() const { return tooltip_.get(); }
  // Gives the nodes that set no tooltip of their own one of the game's choosing (the widget
  // kit names its buttons); empty text: none.
  using TooltipSource = std::function<std::string(const Node&)>;
  void setTooltipSource(TooltipSource source) { tooltipSource_ = std::move(source); }
  static constexpr float kTooltipDelay = 0.6f;
  void keyPressed(int code);
  void keyReleased(int code);
  void textTyped(const std::string& text);
  void textBackspace();
  void editKey(EditKey key, bool extendSelection = false);
  // While on, the backend turns Backspace into text deletion instead of the back key, and the
  // back key reaches only the listeners that take text (an edit box ends editing with it).
  void setTextInputActive(bool active) { textInputActive_ = active; }
  bool textInputActive() const { return textInputActive_; }

  // --- Ending ---------------------------------------------------------------------------------
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  struct Claim {
    Ref<TouchListener> listener;
    Ref<Node> node;
  };
  template <typename Listener>
  struct Target {
    Ref<Listener> listener;
    Ref<Node> node;
  };
  std::vector<Target<TouchListener>> touchTargets() const;
  std::vector<Target<KeyListener>> keyTargets() const;
  void deliver(TouchPhase phase, Point p);
  void hideTooltip();
  void showTooltipIfResting();

  Engine* previous_ = nullptr;
  int frameWidth_ = 720, frameHeight_ = 1280;
  Size visibleSize_ = kDesignSize;
  float frameInterval_ = 1.0f / 60;
  double now_ = 0;
  std::uint64_t frames_ = 0;
  bool paused_ = false;
  bool quit_ = false;

  MainThreadQueue queue_;
  NotificationCenter notifications_;
  Timers timers_;
  std::unique_ptr<PageStack> pages_;
  TextureSource* textures_ = nullptr;   // non-owning: the renderer owns its picture cache
  TextMeasurer* measurer_ = nullptr;    // non-owning
  EstimatingTextMeasurer estimate_;

  bool touchActive_ = false;
  Touch touch_;
  std::vector<Claim> claims_;
  bool textInputActive_ = false;

  bool pointerInside_ = false;
  Point pointer_;
  double pointerRestSince_ = 0;
  Ref<Node> tooltip_;
  Ref<Node> tooltipOwner_;
  TooltipSource tooltipSource_;
};

}  // namespace vorlane::engine
