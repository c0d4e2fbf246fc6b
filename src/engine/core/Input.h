#pragma once
// Touches and keys. The mouse (or a script) is the one finger; touches arrive in design pixels.
// A touch listener on a node claims a touch by answering true from onBegan and then receives
// its moves and its end; a swallowing listener keeps the touch from listeners behind it.

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

namespace vorlane::engine {

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct Touch {
  Point location;          // where the finger is now, in design pixels of the screen
  Point previousLocation;  // where it was at the previous event
  Point startLocation;     // where it went down
};

class TouchListener : public RefCounted {
 public:
  static Ref<TouchListener> create() { return makeRef<TouchListener>(); }

  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;
  // The mouse wheel over the node: `delta` is how far the content should move, in design pixels
  // (positive y moves it up, showing what lies below). Answers whether the node took the wheel.
  std::function<bool(Point location, Point delta)> onScroll;
  bool swallowsTouches = false;
  bool enabled = true;
};

// One notch of the mouse wheel moves a list this far, in design pixels.
inline constexpr float kWheelNotch = 160;

// Key codes. The device back key is 6: Escape and Backspace both produce it.
namespace keys {
inline constexpr int kNone = 0;
inline constexpr int kBack = 6;
inline constexpr int kEnter = 35;
inline constexpr int kLeft = 26, kRight = 27, kUp = 28, kDown = 29;
// Text editing.
inline constexpr int kHome = 40, kEnd = 41, kDelete = 42, kSelectAll = 43;
inline constexpr int kShiftLeft = 44, kShiftRight = 45, kShiftHome = 46, kShiftEnd = 47;
// The desktop's game shortcuts (Ctrl+Z, Ctrl+N, H, F1, Ctrl+Shift+Z or Ctrl+Y), delivered like
// any key to the page.
inline constexpr int kUndo = 60, kNewGame = 61, kHint = 62, kHelp = 63, kRedo = 64;
}  // namespace keys

// Editing keys of a focused text field (arrows, Home, End, Delete and the clipboard shortcuts),
// delivered with key repeat while text input is on. Extending keeps the selection's anchor.
enum class EditKey { Left, Right, Up, Down, Home, End, Delete, SelectAll, Copy, Cut, Paste };

class KeyListener : public RefCounted {
 public:
  static Ref<KeyListener> create() { return makeRef<KeyListener>(); }

  std::function<void(int code)> onKeyPressed;
  std::function<void(int code)> onKeyReleased;
  // Typed text (UTF-8) and deletion, delivered while text input is switched on.
  std::function<void(const std::string& text)> onText;
  std::function<void()> onTextBackspace;
  std::function<void(EditKey key, bool extendSelection)> onEditKey;
  bool enabled = true;
};

}  // namespace vorlane::engine
