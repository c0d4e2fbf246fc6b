#pragma once
// The game as the program runner sees it. The runner creates the engine, the renderer and the
// target, then calls these on the main thread.

#include "engine/core/LaunchOptions.h"

namespace vorlane::engine {

class Engine;
class ScriptCommands;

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
};

}  // namespace vorlane::engine
