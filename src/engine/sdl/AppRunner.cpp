/*
 * Takes the game from command line to exit status. Options and file roots are settled first, then
 * engine, script commands, window, renderer and application come up in that order, because each
 * needs some of what stands before it. Each full pass of the loop pumps window events, ticks the
 * script, steps the engine by one fixed interval, and draws and presents when there is a window. A
 * quit request, a stop signal, a failed script or the end of an offscreen script leaves the loop,
 * and all of these go through the same shutdown.
 */
#include "engine/sdl/AppRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTextEditing.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/WindowTarget.h"
#include "vorlane/BuildConfig.h"

namespace vorlane::engine {
namespace {

// Set by the signal handler and polled by the frame loop, so an interrupt lets the current pass
// finish and the shutdown after the loop still runs.
std::atomic<bool> g_stopSignal{false};
extern "C" void onStopSignal(int) { g_stopSignal = true; }

void sayError(const std::string& line) { std::fprintf(stderr, "vorlane: %s\n", line.c_str()); }

// Keeps the loop at the frame interval in real time (the window, or offscreen without a script).
class Pacer {
 public:
  explicit Pacer(float interval)
      : interval_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval))),
        next_(Clock::now()) {}
  // The deadline moves on from the last deadline, not from now, so a late frame is made up by
  // shorter sleeps. With a 16 ms interval, a first frame of 20 ms does not sleep and a second of 5
  // ms sleeps 7, ending at 32. Only when more than four intervals behind is the schedule
  // restarted.
  void wait() {
    next_ += interval_;
    auto now = Clock::now();
    if (next_ > now) std::this_thread::sleep_for(next_ - now);
    else if (now - next_ > interval_ * 4) next_ = now;  // fell far behind: do not race to catch up
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration interval_;
  Clock::time_point next_;
};

}  // namespace

// willTerminate() is reached only if didFinishLaunching() succeeded; each earlier return leaves
// without it.
int runApplication(Application& app, const std::string& program, const std::vector<std::string>& args) {
  LaunchOptionsResult parsed = parseLaunchOptions(args);
  // Tested before help and version, so a bad command line gives 2 even when it also asks for
  // those.
  if (!parsed.error.empty()) {
    sayError(parsed.error);
    return 2;
  }
  LaunchOptions& options = parsed.options;
  // Filled in before the options are published below, so whoever reads them there finds the
  // default too.
  if (options.serverUrl.empty()) options.serverUrl = VORLANE_DEFAULT_SERVER_URL;
  if (options.help) {
    std::fputs(launchUsage(program).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", program.c_str(), VORLANE_VERSION);
    return 0;
  }
  setDebugLogging(options.verbose);
  setCurrentLaunchOptions(options);

  FileAccess& files = FileAccess::shared();
  // Must come before ensureWritableRoot(), which would otherwise prepare another directory. The
  // absolute path keeps its meaning if the working directory changes.
  if (!options.dataDir.empty()) files.setWritableRoot(std::filesystem::absolute(options.dataDir));
  if (FileRead made = files.ensureWritableRoot(); !made)
    sayError("the data directory cannot be used, nothing will be saved: " + made.message);

  logDebug("resources from " + files.resourceRoot().string());

  Engine engine;
  ScriptCommands commands = ScriptCommands::standard();
  // Minimising and restoring the window, for scripts that test what the game saves and pauses.
  auto noArguments = [](const ScriptLine& line) {
    // An empty string accepts the line; anything else is the message for the user.
    return line.args.empty() ? std::string() : "'" + line.command + "' takes no arguments";
  };
  commands.add("background", {noArguments, [&app](ScriptContext& ctx, const ScriptLine&, ScriptLineState&) {
                                app.didEnterBackground(ctx.engine);
                                return ScriptStep::done();
                              }});
  commands.add("foreground", {noArguments, [&app](ScriptContext& ctx, const ScriptLine&, ScriptLineState&) {
                                app.willEnterForeground(ctx.engine);
                                return ScriptStep::done();
                              }});
  addTextEditingCommands(commands);
  // The mouse resting at a point with no button held, as for a tooltip.
  commands.add("hover", {[](const ScriptLine& line) {
                           // Parsed only to learn whether both arguments are numbers; the value is
                           // dropped and the step below parses again.
                           double v;
                           if (line.args.size() != 2 || !parseScriptNumber(line.args[0], v) ||
                               !parseScriptNumber(line.args[1], v))
                             return std::string("'hover' takes 2 numbers");
                           return std::string();
                         },
                         [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                           // Indexes the arguments without a test, relying on the check above
                           // having accepted the line.
                           double x = 0, y = 0;
                           parseScriptNumber(line.args[0], x);
                           parseScriptNumber(line.args[1], y);
                           ctx.engine.pointerMoved({static_cast<float>(x), static_cast<float>(y)});
                           return ScriptStep::done();
                         }});
  // The target resized to W x H pixels, as dragging the window's edge does.
  commands.add("resize", {[](const ScriptLine& line) {
                            double w = 0, h = 0;
                            if (line.args.size() != 2 || !parseScriptNumber(line.args[0], w) ||
                                !parseScriptNumber(line.args[1], h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                              return std::string("'resize' takes a width and a height in pixels, 16 to 8192");
                            return std::string();
                          },
                          [&app](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                            double w = 0, h = 0;
                            parseScriptNumber(line.args[0], w);
                            parseScriptNumber(line.args[1], h);
                            // Fractions are cut off, so 100.9 by 50.2 becomes 100 by 50.
                            ctx.engine.setFrameSize(static_cast<int>(w), static_cast<int>(h));
                            // Called here because the loop compares sizes only around the window's
                            // events, and the script ticks after that.
                            app.didChangeVisibleSize(ctx.engine);
                            return ScriptStep::done();
                          }});
  // The last chance to add commands: the set is moved into the runner below.
  app.addScriptCommands(commands);
  std::unique_ptr<ScriptRunner> script;
  if (!options.script.empty()) {
    script = std::make_unique<ScriptRunner>(std::move(commands));
    // Loaded before a window opens, so a malformed script ends the run without one appearing.
    if (std::string error = script->load(options.script); !error.empty()) {
      sayError(error);
      return 2;
    }
  }

  std::unique_ptr<WindowTarget> window;
  int width = options.width, height = options.height;
  if (!options.offscreen) {
    std::string error;
    bool noDisplay = false;
    WindowTarget::Request request{options.width, options.height, options.sizeGiven, app.savedWindowPlacement()};
    window = WindowTarget::open(app.windowTitle(), request, error, noDisplay);
    if (!window) {
      // A missing display gives 2, like a bad command line; other failures to open the window give
      // 1.
      if (noDisplay) {
        sayError("no display found (" + error + "); --offscreen runs the game without one");
        return 2;
      }
      sayError(error + " (use --offscreen to run without a window)");
      return 1;
    }
    if (!window->setIcon(files.fullPath(app.windowIconFile()).string()))
      logDebug("the window icon " + app.windowIconFile() + " cannot be read");
    // On a dense display the window can have more pixels than the size asked for, so the real
    // count replaces it.
    width = window->pixelWidth();
    height = window->pixelHeight();
  }
  // Size and renderer are in place before the application launches, so it can already lay out and
  // measure text. The renderer is declared after the engine and is therefore destroyed first,
  // while the engine it unplugs from still exists.
  engine.setFrameSize(width, height);
  Renderer renderer(engine);
  Frame frame(width, height);

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  if (!app.didFinishLaunching(engine, options)) {
    sayError("the game could not start");
    return 1;
  }

  // Offscreen, this is the only place that draws; the loop renders just for a window. The size
  // comes from the engine, so a scripted resize shows in the picture.
  ScriptContext context{engine, [&](const std::string& path) {
                          frame.resize(engine.framePixelWidth(), engine.framePixelHeight());
                          renderer.render(frame);
                          return frame.writePng(path);
                        }};
  WindowTarget::Hooks hooks{[&] { app.didEnterBackground(engine); }, [&] { app.willEnterForeground(engine); }};
  Pacer pacer(engine.frameInterval());
  // A script drives offscreen runs as fast as the machine goes: its time is virtual anyway.
  const bool paced = window || !script;
  int status = 0;

  while (!engine.quitRequested() && !g_stopSignal) {
    if (window) {
      const Size before = engine.visibleSize();
      window->pumpEvents(engine, hooks);
      const Size after = engine.visibleSize();
      // Told at most once per pass, however many resize events were pumped, and not at all if the
      // visible size came out the same.
      if (after.width != before.width || after.height != before.height) app.didChangeVisibleSize(engine);
    }
    // Once finished, a script in a window is no longer ticked, but the window stays open and
    // playable.
    if (script && script->state() == ScriptRunner::State::Running) {
      ScriptRunner::State state = script->tick(context);
      if (state == ScriptRunner::State::Failed) {
        sayError(script->error());
        status = 1;
        break;
      }
      // Offscreen, nothing else can happen once the script is over.
      if (state == ScriptRunner::State::Finished && !window) break;
      // A script command may have asked to quit; leave before another step runs.
      if (engine.quitRequested()) break;
    }
    // The step is the nominal interval whatever the real time spent, so paced and unpaced runs
    // advance alike.
    engine.step(engine.frameInterval());
    if (window) {
      frame.resize(window->pixelWidth(), window->pixelHeight());
      bool drew = renderer.render(frame);
      // Standing first, takeExposed() is called on every pass; behind `drew` it would be skipped
      // whenever something was drawn.
      if (window->takeExposed() || drew) window->present(frame);
    }
    if (paced) pacer.wait();
  }

  // Work queued by the last pass runs before the application shuts down; the second drain runs
  // what willTerminate() itself queued.
  engine.mainThreadQueue().drain();
  if (window) app.windowPlacementChanged(window->placement());
  app.willTerminate(engine);
  engine.mainThreadQueue().drain();
  return status;
}

}  // namespace vorlane::engine
