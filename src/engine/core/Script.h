#pragma once
// Scripted input: one command a line, run on the engine's virtual clock so a script replays
// exactly. Coordinates are design pixels with the origin bottom-left. Lines that are empty or
// start with '#' are skipped. The standard commands:
//   wait SECONDS                  let time pass
//   tap X Y                       touch down and up at a point
//   drag X1 Y1 X2 Y2 [SECONDS]    touch down, move in a straight line (default 0.3 s), up
//   key back|enter                press and release a key
//   type TEXT                     typed text (the rest of the line)
//   shot FILE.png                 screenshot of what is on screen
//   dump FILE.json                the scene tree
//   quit                          end the program
// The program can add its own commands before the script is read (the program runner adds
// "background" and "foreground"; the game may add more).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vorlane::engine {

class Engine;

struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;  // split at white space
  std::string rest;               // everything after the command, as written
};

// What a command may change while it runs over several frames.
struct ScriptLineState {
  bool started = false;
  double startTime = 0;
};

// A command's step answers: done (go on with the next line), continue (call again next frame),
// or an error message.
struct ScriptStep {
  enum class Kind { Done, Continue, Failed } kind = Kind::Done;
  std::string message;
  static ScriptStep done() { return {}; }
  static ScriptStep again() { return {Kind::Continue, {}}; }
  static ScriptStep failed(std::string message) { return {Kind::Failed, std::move(message)}; }
};

struct ScriptContext {
  Engine& engine;
  // Writes a PNG of the current frame; answers an error message, empty on success.
  std::function<std::string(const std::string& path)> screenshot;
};

struct ScriptCommand {
  // Checks the arguments when the script is read; answers an error message, empty when fine.
  std::function<std::string(const ScriptLine&)> check;
  std::function<ScriptStep(ScriptContext&, const ScriptLine&, ScriptLineState&)> run;
};

class ScriptCommands {
 public:
  // The standard command set above.
  static ScriptCommands standard();
  void add(const std::string& name, ScriptCommand command) { commands_[name] = std::move(command); }
  const ScriptCommand* find(const std::string& name) const;

 private:
  std::map<std::string, ScriptCommand> commands_;
};

// Parses a number that must fill the whole word and be finite.
bool parseScriptNumber(const std::string& word, double& value);

class ScriptRunner {
 public:
  enum class State { Running, Finished, Failed };

  explicit ScriptRunner(ScriptCommands commands) : commands_(std::move(commands)) {}

  // Reads and checks every line; answers "FILE:LINE: reason" for the first bad one.
  [[nodiscard]] std::string load(const std::string& path);
  [[nodiscard]] std::string loadText(const std::string& text, const std::string& sourceName);

  // Runs commands until one needs time to pass; call once per frame before the engine steps.
  State tick(ScriptContext& context);
  State state() const { return state_; }
  // The error of a failed run, naming the line.
  const std::string& error() const { return error_; }

 private:
  ScriptCommands commands_;
  std::string source_;
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  ScriptLineState lineState_;
  State state_ = State::Running;
  std::string error_;
};

}  // namespace vorlane::engine
