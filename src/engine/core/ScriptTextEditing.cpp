/*
 * Adds two script commands: one passes editing keys to the engine, the other fills the clipboard.
 * Each is a pair of functions, where the check refuses bad arguments as the script is read, so the
 * run step uses them without testing again. Both answer done on their first step and keep no state
 * between frames.
 */
#include "engine/core/ScriptTextEditing.h"

#include <optional>

#include "engine/core/Clipboard.h"
#include "engine/core/Engine.h"

namespace vorlane::engine {
namespace {

// Kept out of the key table because it goes to textBackspace() instead of editKey().
constexpr const char* kBackspace = "backspace";

// Names match exactly, case included. The check and the run step both look names up here, so they
// agree on what is a key.
std::optional<EditKey> editKeyNamed(const std::string& name) {
  static const struct {
    const char* name;
    EditKey key;
  } kKeys[] = {{"left", EditKey::Left},   {"right", EditKey::Right},         {"up", EditKey::Up},
               {"down", EditKey::Down},   {"home", EditKey::Home},           {"end", EditKey::End},
               {"delete", EditKey::Delete}, {"selectall", EditKey::SelectAll}, {"copy", EditKey::Copy},
               {"cut", EditKey::Cut},     {"paste", EditKey::Paste}};
  for (const auto& k : kKeys)
    if (name == k.name) return k.key;
  return std::nullopt;
}

}  // namespace

void addTextEditingCommands(ScriptCommands& commands) {
  commands.add("edit", {[](const ScriptLine& line) {
                          const bool shift = line.args.size() == 2 && line.args[1] == "shift";
                          // "edit left shift" passes; "edit left up" fails because the second word
                          // is not "shift".
                          if (line.args.empty() || line.args.size() > 2 || (line.args.size() == 2 && !shift) ||
                              (line.args[0] != kBackspace && !editKeyNamed(line.args[0])))
                            return std::string(
                                "'edit' takes a key (left, right, up, down, home, end, delete, backspace, "
                                "selectall, copy, cut, paste) and optionally 'shift'");
                          return std::string();
                        },
                        [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                          if (line.args[0] == kBackspace) {
                            ctx.engine.textBackspace();
                          } else {
                            // The dereference relies on the check having refused unknown names,
                            // and a second argument can only be "shift".
                            ctx.engine.editKey(*editKeyNamed(line.args[0]), line.args.size() == 2);
                          }
                          return ScriptStep::done();
                        }});
  commands.add("clipboard", {[](const ScriptLine& line) {
                               return line.rest.empty() ? std::string("'clipboard' needs the text") : std::string();
                             },
                             [](ScriptContext&, const ScriptLine& line, ScriptLineState&) {
                               // Uses the rest of the line, not the split words, so spacing inside
                               // the text survives.
                               clipboard().setText(line.rest);
                               return ScriptStep::done();
                             }});
}

}  // namespace vorlane::engine
