#pragma once
// Runs the game program: reads the command line, sets the file roots, makes the engine, the
// renderer and the target (a window, or the offscreen frame with --offscreen), launches the
// application, runs the frame loop at 60 Hz with the script if one was given, and shuts down.
// Besides the standard script commands it offers "background" and "foreground", which call the
// application's hooks as minimising and restoring the window do. Exit status: 0 after a normal end, 1 when launching or a script command failed, 2 for a bad
// command line or a malformed script.

#include <string>
#include <vector>

namespace vorlane::engine {

class Application;

int runApplication(Application& app, const std::string& program, const std::vector<std::string>& args);

}  // namespace vorlane::engine
