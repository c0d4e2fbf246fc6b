/*
 * Builds two script commands, each from a pair of functions: a check that returns an error text,
 * or an empty string when the arguments are right, and a step that acts on the page. The step
 * looks up the running page each time it is called and answers done, failed or again, where again
 * has it called once more later. One command changes the game on the table, the other only reads
 * the model and writes a file.
 */
#include "play/PlayScriptCommands.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "play/PlayScene.h"
#include "play/PlayScriptControls.h"
#include "table/LayoutText.h"

namespace vorlane {

using namespace engine;

namespace {

// A deal number written out in decimal digits and nothing else: "1e3" or "7.0" name no deal.
std::optional<int> parseDealNumber(const std::string& text) {
  // strtol would skip leading blanks and take a sign, so " 7" and "+7" are refused here first;
  // "007" passes and gives 7.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  // An overflow shows in errno, which also covers platforms where long has 32 bits and the upper
  // bound can't be exceeded. "0" fails the lower bound.
  if (errno != 0 || *end != '\0' || number < 1 || number > 2147483647L) return std::nullopt;
  return static_cast<int>(number);
}

// Null also when the page has no board yet, so callers may use board() untested.
PlayScene* showingPlayPage(Engine& engine) {
  PlayScene* page = PlayScene::findIn(engine.runningPage());
  return page != nullptr && page->board() != nullptr ? page : nullptr;
}

ScriptCommand dealCommand() {
  return {[](const ScriptLine& line) -> std::string {
            if (line.args.size() != 1 || !parseDealNumber(line.args[0]))
              return "'deal' takes one deal number from 1 to 2147483647";
            return {};
          },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            PlayScene* page = showingPlayPage(ctx.engine);
            if (page == nullptr) return ScriptStep::failed("deal: the card table is not showing");
            // On a first start the page deals the first puzzle once the packs are unpacked; the
            // scripted deal comes after that one, never before it to be replaced.
            if (page->waitingForPuzzles()) return ScriptStep::again();
            // Dereferenced without a test: this relies on the check above having accepted the
            // line.
            if (!page->dealForScript(*parseDealNumber(line.args[0])))
              return ScriptStep::failed("deal: no deal numbered " + line.args[0]);
            return ScriptStep::done();
          }};
}

ScriptCommand layoutCommand() {
  return {[](const ScriptLine& line) -> std::string {
            return line.args.size() == 1 ? std::string() : "'layout' takes one file name";
          },
          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            PlayScene* page = showingPlayPage(ctx.engine);
            if (page == nullptr) return ScriptStep::failed("layout: the card table is not showing");
            Endgame layout;
            page->board()->model().getEndgamesFromBoard(layout);
            // Opening empties an existing file before anything is written.
            std::ofstream out(line.args[0], std::ios::binary | std::ios::trunc);
            out << formatLayoutText(layout);
            // Closed before the test, so that a write failing only when the buffer is flushed is
            // reported too.
            out.close();
            if (!out) return ScriptStep::failed(line.args[0] + ": cannot be written");
            return ScriptStep::done();
          }};
}

}  // namespace

void addPlayScriptCommands(ScriptCommands& commands) {
  commands.add("deal", dealCommand());
  commands.add("layout", layoutCommand());
  addPlayControlScriptCommands(commands);
}

}  // namespace vorlane
