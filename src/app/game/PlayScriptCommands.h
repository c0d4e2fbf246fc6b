#pragma once
// Script commands of the play page's own: what scripts need before the keys and menu entries
// behind them exist, and settings that no page sets yet.
//   redo                 the last undone move again (as Ctrl+Shift+Z, Ctrl+Y or holding undo)
//   daily                today's deal of the day on the play page
//   statistics           opens the statistics page
//   setting KEY VALUE    an on/off setting ("KSetting..."), announced as the settings page does

#include "engine/core/Script.h"

namespace vorlane {

void addPlayScriptCommands(engine::ScriptCommands& commands);

}  // namespace vorlane
