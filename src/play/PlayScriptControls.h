#pragma once
// Script commands that work the play page's controls and wait for its workers (part of the
// play page's script commands, PlayScriptCommands.h):
//   redo                 the last undone move again (as Ctrl+Shift+Z, Ctrl+Y or holding undo)
//   daily                today's deal of the day on the play page
//   statistics           opens the statistics page
//   setting KEY VALUE    an on/off setting ("KSetting..."), announced as the settings page does
//   settlepage           waits (in real time, up to 20 s) until the table rests and the page's
//                        solver work (a hint, the winnability mark) has answered: the workers
//                        run on real time, the script on the virtual clock
//   tapnode NAME         taps the middle of the visible node of that name (a button)
//   tapcard CODE         taps the middle of the card with that code ("TD")
//   restore FILE         plays the game kept in FILE (a saved game) on the play page

namespace vorlane::engine {
class ScriptCommands;
}

namespace vorlane {

void addPlayControlScriptCommands(engine::ScriptCommands& commands);

}  // namespace vorlane
