#pragma once
// The game as the program runner sees it. The runner creates the engine, the renderer and the
// target, then calls these on the main thread.

#include <string>

#include "engine/core/LaunchOptions.h"

namespace vorlane::engine {

class Engine;
class ScriptCommands;

// Where the desktop window is and how large (in window points); width 0 means unknown.
struct WindowPlacement {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool fullScreen = false;
  bool known() const { return width > 0 && height > 0; }
};

class Application {
 public:
  virtual ~Application() = default;

  // Once, after the engine, renderer and file roots are ready: show the first page. Answer
  // false to stop the program (with exit status 1).
  virtual bool didFinishLaunching(Engine& engine, const LaunchOptions& options) = 0;
  virtual void didEnterBackground(Engine&) {}
  virtual void willEnterForeground(Engine&) {}
  // Once, when the frame loop has ended and before the engine is destroyed: release what holds
  // on to the engine (its queue, its pages).
  virtual void willTerminate(Engine&) {}
  // Adds the game's own script commands before a script is read.
  virtual void addScriptCommands(ScriptCommands&) {}
  virtual const char* windowTitle() const { return "Vorlane"; }
  // The window's icon, a PNG resource.
  virtual std::string windowIconFile() const { return "image/icon.png"; }
  // The window was resized: the pages are laid out again for the new visible size.
  virtual void didChangeVisibleSize(Engine&) {}
  // The window the player left last time, asked before the window opens; unknown on a first
  // start. Told the window's placement when the program ends.
  virtual WindowPlacement savedWindowPlacement() { return {}; }
  virtual void windowPlacementChanged(const WindowPlacement&) {}
};

}  // namespace vorlane::engine
