#pragma once
// The shell's pages that the script command "open" reaches the way the play page's header and
// menu do: "open settings", "open theme", "open help" and "open about". The command itself is
// registered with the online pages' (OnlineScriptCommands.h), so one "open" knows every page.

#include <string>

namespace vorlane::engine {
class Engine;
}

namespace vorlane {

bool isShellPageName(const std::string& name);
// Opens the named shell page; answers why it could not, or nothing.
std::string openShellPage(engine::Engine& engine, const std::string& name);

}  // namespace vorlane
