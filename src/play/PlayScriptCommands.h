#pragma once
// The play page's own script commands, for end-to-end tests and demos:
//   deal N       deals numbered deal N (1 to 2147483647) on the play page that is showing,
//                once the page has its first game (on a first start, after the packs unpacked)
//   layout FILE  writes the table's live layout as layout text
// and those of PlayScriptControls.h (redo, the deal of the day, statistics, tapping by name...).

namespace vorlane::engine {
class ScriptCommands;
}

namespace vorlane {

void addPlayScriptCommands(engine::ScriptCommands& commands);

}  // namespace vorlane
