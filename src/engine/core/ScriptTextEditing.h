#pragma once
// Script commands for text fields, added to the standard set by the program runner:
//   edit KEY [shift]   an editing key: left, right, up, down, home, end, delete, backspace,
//                      selectall, copy, cut, paste; "shift" extends the selection
//   clipboard TEXT     puts TEXT (the rest of the line) on the clipboard

#include "engine/core/Script.h"

namespace vorlane::engine {

void addTextEditingCommands(ScriptCommands& commands);

}  // namespace vorlane::engine
