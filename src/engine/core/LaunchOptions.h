#pragma once
// The game program's command line.

#include <string>
#include <vector>

namespace vorlane::engine {

struct LaunchOptions {
  bool offscreen = false;
  int width = 720, height = 1280;
  bool sizeGiven = false;  // --size was on the command line: the window takes it over the saved one
  std::string dataDir;    // empty: the default writable root
  std::string script;     // empty: no script
  std::string serverUrl;  // the program runner fills in the build's default when not given
  bool verbose = false;
  bool help = false;
  bool version = false;
};

struct [[nodiscard]] LaunchOptionsResult {
  LaunchOptions options;
  std::string error;  // one line, empty when the command line was fine
};

LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& args);
std::string launchUsage(const std::string& program);

}  // namespace vorlane::engine

namespace vorlane::engine {
// The options the program was started with (the server URL and data directory among them),
// for code that needs them later. Set once by the program runner at start-up.
const LaunchOptions& currentLaunchOptions();
void setCurrentLaunchOptions(const LaunchOptions& options);
}  // namespace vorlane::engine
