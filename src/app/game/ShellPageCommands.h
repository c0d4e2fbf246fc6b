#pragma once
// Script commands that open the shell's pages the way the play page's header and menu do:
// "open settings", "open theme", "open help" and "open about".

namespace vorlane::engine {
class ScriptCommands;
}

namespace vorlane {

void addShellPageCommands(engine::ScriptCommands& commands);

}  // namespace vorlane
