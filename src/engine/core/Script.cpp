/*
 * Plays a text script against the engine, one command per line. loadText() splits the text and
 * checks the arguments of each line as it is read; tick() then runs lines until one has to wait,
 * one fails or the script ends. A command is a pair of functions, check and run, and run relies on
 * check having accepted the line. A command that spans several ticks keeps its progress in the
 * line state, which tick() clears before the next line.
 */
#include "engine/core/Script.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "engine/core/TreeDump.h"

namespace vorlane::engine {
namespace {

// Answers an empty string when the line is good, else the message to show. The count is tested
// first, so after an empty answer the first minCount arguments exist and parse.
std::string checkNumbers(const ScriptLine& line, std::size_t minCount, std::size_t maxCount) {
  if (line.args.size() < minCount || line.args.size() > maxCount) {
    if (minCount == maxCount) return "'" + line.command + "' takes " + std::to_string(minCount) + " numbers";
    return "'" + line.command + "' takes " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
  }
  for (const auto& word : line.args) {
    double v;
    if (!parseScriptNumber(word, v)) return "'" + word + "' is not a number";
  }
  return {};
}

// Needs an index below the argument count. Checks therefore call it only after checkNumbers() has
// answered with an empty string.
double number(const ScriptLine& line, std::size_t i) {
  double v = 0;
  parseScriptNumber(line.args[i], v);
  return v;
}

// Arguments are split at white space, so a file name with a blank in it counts as two and is
// refused.
std::string checkOnePath(const ScriptLine& line) {
  if (line.args.size() != 1) return "'" + line.command + "' takes one file name";
  return {};
}

// Time to wait: due when the virtual clock has moved on by `seconds`, with slack for the
// float frame steps.
bool elapsed(ScriptContext& ctx, const ScriptLineState& state, double seconds) {
  // A wait of 0.5 seconds that has reached 0.4999995 counts as due, so rounding does not cost an
  // extra frame.
  return ctx.engine.now() - state.startTime + 1e-6 >= seconds;
}

ScriptCommand waitCommand() {
  return {[](const ScriptLine& line) {
            std::string error = checkNumbers(line, 1, 1);
            if (error.empty() && number(line, 0) < 0) return std::string("'wait' needs a time of at least 0");
            return error;
          },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState& state) {
            // The start is taken when the line first runs, not when it is loaded, so the time
            // counts from the moment the script gets here. A wait of 0 is done in the same tick.
            if (!state.started) {
              state.started = true;
              state.startTime = ctx.engine.now();
            }
            return elapsed(ctx, state, number(line, 0)) ? ScriptStep::done() : ScriptStep::again();
          }};
}

// "settle [SECONDS]": waits in real time (at most SECONDS, 10 by default) while the virtual
// clock stands still, until no background work is in flight, then runs what it posted. Fails
// when work is still running at the deadline.
ScriptCommand settleCommand() {
  return {[](const ScriptLine& line) {
            std::string error = checkNumbers(line, 0, 1);
            if (error.empty() && !line.args.empty() && number(line, 0) <= 0)
              return std::string("'settle' needs a time above 0");
            return error;
          },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            const double seconds = line.args.empty() ? 10 : number(line, 0);
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::milliseconds(static_cast<long>(seconds * 1000));
            // This blocks the calling thread. The deadline is looked at only while work is in
            // flight, so a settle that finds none succeeds however short its limit.
            while (BackgroundWork::inFlight() > 0) {
              if (std::chrono::steady_clock::now() > deadline)
                return ScriptStep::failed("settle: background work still running");
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Draining here lets the next script line, which may run in this same tick, see the
            // results of the work.
            ctx.engine.mainThreadQueue().drain();
            return ScriptStep::done();
          }};
}

// The touch begins and ends within one tick, so it is never held across ticks.
ScriptCommand tapCommand() {
  return {[](const ScriptLine& line) { return checkNumbers(line, 2, 2); },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            Point p{static_cast<float>(number(line, 0)), static_cast<float>(number(line, 1))};
            ctx.engine.touchBegan(p);
            ctx.engine.touchEnded(p);
            return ScriptStep::done();
          }};
}

// "wheel X Y NOTCHES": the mouse wheel at a point, rolled towards the player (positive, the
// list shows what lies below) or away (negative).
ScriptCommand wheelCommand() {
  return {[](const ScriptLine& line) { return checkNumbers(line, 3, 3); },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            Point p{static_cast<float>(number(line, 0)), static_cast<float>(number(line, 1))};
            // Notches are scaled to a scroll distance, vertical only. Fractions pass the check, so
            // 0.5 scrolls half of kWheelNotch.
            ctx.engine.scrollWheel(p, {0, static_cast<float>(number(line, 2)) * kWheelNotch});
            return ScriptStep::done();
          }};
}

// Takes a start point, an end point and an optional time, 0.3 seconds by default. The first run
// begins the touch, later runs move it along a straight line by the share of time gone, and the
// last one ends it. From 100,200 to 300,200 over 0.3 seconds, the touch is at 200,200 after 0.15.
ScriptCommand dragCommand() {
  return {[](const ScriptLine& line) {
            std::string error = checkNumbers(line, 4, 5);
            if (error.empty() && line.args.size() == 5 && number(line, 4) < 0)
              return std::string("'drag' needs a time of at least 0");
            return error;
          },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState& state) {
            Point from{static_cast<float>(number(line, 0)), static_cast<float>(number(line, 1))};
            Point to{static_cast<float>(number(line, 2)), static_cast<float>(number(line, 3))};
            double seconds = line.args.size() == 5 ? number(line, 4) : 0.3;
            if (!state.started) {
              state.started = true;
              state.startTime = ctx.engine.now();
              ctx.engine.touchBegan(from);
              // With a time of 0 the run goes straight on to the final move, because elapsed() is
              // true at once; the division by seconds is then never reached.
              if (seconds > 0) return ScriptStep::again();
            }
            if (!elapsed(ctx, state, seconds)) {
              float t = static_cast<float>((ctx.engine.now() - state.startTime) / seconds);
              ctx.engine.touchMoved(from + (to - from) * t);
              return ScriptStep::again();
            }
            // The last interpolated point usually falls short of the target, so the exact end is
            // sent before the touch is lifted.
            ctx.engine.touchMoved(to);
            ctx.engine.touchEnded(to);
            return ScriptStep::done();
          }};
}

// An unknown name gives kNone, which the check of 'key' turns into an error, so run never sends
// it.
int keyCode(const std::string& name) {
  if (name == "back") return keys::kBack;
  if (name == "enter") return keys::kEnter;
  return keys::kNone;
}

ScriptCommand keyCommand() {
  return {[](const ScriptLine& line) {
            if (line.args.size() != 1 || keyCode(line.args[0]) == keys::kNone)
              return std::string("'key' takes one of: back, enter");
            return std::string();
          },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            int code = keyCode(line.args[0]);
            ctx.engine.keyPressed(code);
            ctx.engine.keyReleased(code);
            return ScriptStep::done();
          }};
}

ScriptCommand typeCommand() {
  return {[](const ScriptLine& line) {
            return line.rest.empty() ? std::string("'type' needs the text to type") : std::string();
          },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            // The text comes from rest, not from args, so blanks between words are kept as
            // written.
            ctx.engine.textTyped(line.rest);
            return ScriptStep::done();
          }};
}

ScriptCommand shotCommand() {
  return {checkOnePath, [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            // The callback may be unset, and then the line fails. When set, it answers with an
            // error text, empty on success.
            if (!ctx.screenshot) return ScriptStep::failed("no screen to take a shot of");
            std::string error = ctx.screenshot(line.args[0]);
            return error.empty() ? ScriptStep::done() : ScriptStep::failed(error);
          }};
}

ScriptCommand dumpCommand() {
  return {checkOnePath, [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            std::ofstream out(line.args[0], std::ios::binary | std::ios::trunc);
            out << dumpEngine(ctx.engine) << '\n';
            // Closing writes out what is still buffered and records a failure in the stream, so
            // the one test below covers opening, writing and closing.
            out.close();
            if (!out) return ScriptStep::failed("cannot write " + line.args[0]);
            return ScriptStep::done();
          }};
}

ScriptCommand quitCommand() {
  return {[](const ScriptLine& line) {
            return line.args.empty() ? std::string() : std::string("'quit' takes no arguments");
          },
          [](ScriptContext& ctx, const ScriptLine&, ScriptLineState&) {
            ctx.engine.requestQuit();
            return ScriptStep::done();
          }};
}

}  // namespace

// Accepts a word only when all of it is a finite number, and leaves value untouched otherwise.
// "12px" stops at the p, "1e999" overflows and sets errno, and "inf" parses but is not finite; all
// three are refused.
bool parseScriptNumber(const std::string& word, double& value) {
  if (word.empty()) return false;
  // strtod sets errno on a range error but does not clear it on success, so an older error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

ScriptCommands ScriptCommands::standard() {
  ScriptCommands commands;
  commands.add("wait", waitCommand());
  commands.add("settle", settleCommand());
  commands.add("tap", tapCommand());
  commands.add("drag", dragCommand());
  commands.add("wheel", wheelCommand());
  commands.add("key", keyCommand());
  commands.add("type", typeCommand());
  commands.add("shot", shotCommand());
  commands.add("dump", dumpCommand());
  commands.add("quit", quitCommand());
  return commands;
}

// The pointer leads into this table and must not outlive it.
const ScriptCommand* ScriptCommands::find(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::string ScriptRunner::load(const std::string& path) {
  FileRead read = FileAccess::readPath(path);
  // When the file cannot be read, the lines loaded earlier stay in place.
  if (!read) return read.message;
  return loadText(read.bytes, path);
}

// Answers an empty string on success, else the source name, line number and message of the first
// bad line, where loading stops.
std::string ScriptRunner::loadText(const std::string& text, const std::string& sourceName) {
  source_ = sourceName;
  lines_.clear();
  next_ = 0;
  state_ = State::Running;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the number matches the line in the script file.
    ++number;
    // Files with Windows line ends leave a carriage return here, which would make "quit" an
    // unknown command and end up in typed text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    ScriptLine line;
    line.number = number;
    // For "type Hello  World" the command is "type", rest is "Hello  World" with both blanks, and
    // args holds the two words.
    std::size_t end = raw.find_first_of(" \t", start);
    line.command = raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end != std::string::npos) {
      std::size_t restStart = raw.find_first_not_of(" \t", end);
      if (restStart != std::string::npos) line.rest = raw.substr(restStart);
    }
    std::istringstream words(line.rest);
    for (std::string w; words >> w;) line.args.push_back(w);
    const ScriptCommand* command = commands_.find(line.command);
    if (!command) return sourceName + ":" + std::to_string(number) + ": unknown command '" + line.command + "'";
    if (command->check) {
      std::string error = command->check(line);
      if (!error.empty()) return sourceName + ":" + std::to_string(number) + ": " + error;
    }
    lines_.push_back(std::move(line));
  }
  return {};
}

// Runs as many lines as it can in one call: a finished line is followed at once by the next. On
// Continue, next_ and the line state stay as they are, so the next tick runs the same line again.
ScriptRunner::State ScriptRunner::tick(ScriptContext& context) {
  // Quitting is tested before each line, so once it is requested no further line runs, and the
  // state stays Running rather than Finished.
  while (state_ == State::Running && !context.engine.quitRequested()) {
    if (next_ >= lines_.size()) {
      state_ = State::Finished;
      break;
    }
    const ScriptLine& line = lines_[next_];
    const ScriptCommand* command = commands_.find(line.command);
    ScriptStep step = command->run(context, line, lineState_);
    if (step.kind == ScriptStep::Kind::Continue) break;
    if (step.kind == ScriptStep::Kind::Failed) {
      state_ = State::Failed;
      error_ = source_ + ":" + std::to_string(line.number) + ": " + step.message;
      break;
    }
    ++next_;
    // Without this reset a second wait would find started already set and count from the first
    // one's start, so two waits of 1 second would take only 1 in all.
    lineState_ = {};
  }
  return state_;
}

}  // namespace vorlane::engine
