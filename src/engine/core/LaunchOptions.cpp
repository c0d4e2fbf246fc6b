/*
 * Turns the argument strings into a LaunchOptions value, stopping at the first error, and also
 * builds the help text. Parsing does not store its result: the process-wide copy holds defaults
 * until setCurrentLaunchOptions() is called. That copy has no lock, so it should be set before
 * other threads read it.
 */
#include "engine/core/LaunchOptions.h"

#include <charconv>

namespace vorlane::engine {
namespace {

// Splits at the first 'x', so "800x600" gives 800 and 600, while "800x600x2" fails on its second
// part. The outputs can change even when the answer is false: "800x" writes the width before the
// empty height is refused.
bool parseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops quietly at the first character it cannot use, so the end check is what
    // refuses "12a". A number too large for int is caught by ec.
    return ec == std::errc() && end == s.data() + s.size();
  };
  std::string_view all(text);
  if (!number(all.substr(0, x), width) || !number(all.substr(x + 1), height)) return false;
  // Keeps the frame buffer below 64 megapixels and the design scale meaningful.
  return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

}  // namespace

LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptionsResult result;
  LaunchOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves i onto it, so the loop's own ++i steps past it. With
    // "--size 800x600 --verbose", i goes from 0 to 1 here and the loop goes on at 2. An empty
    // argument counts as missing, but one that starts with dashes is accepted as a value.
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        result.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--offscreen") o.offscreen = true;
    else if (arg == "--verbose") o.verbose = true;
    else if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--version") o.version = true;
    else if (arg == "--size") {
      const std::string* v = value("--size");
      // value() has already filled in the error.
      if (!v) return result;
      if (!parseSize(*v, o.width, o.height)) {
        result.error = "--size wants WIDTHxHEIGHT in pixels, 16 to 8192 each, not '" + *v + "'";
        return result;
      }
      o.sizeGiven = true;
    } else if (arg == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return result;
      o.dataDir = *v;
    } else if (arg == "--script") {
      const std::string* v = value("--script");
      if (!v) return result;
      o.script = *v;
    } else if (arg == "--server") {
      const std::string* v = value("--server");
      if (!v) return result;
      // rfind with position 0 can match only at the start, which makes it a prefix test. It is
      // case-sensitive.
      if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
        result.error = "--server wants an http:// or https:// URL, not '" + *v + "'";
        return result;
      }
      o.serverUrl = *v;
    } else {
      result.error = "unknown option '" + arg + "' (see --help)";
      return result;
    }
  }
  // A repeated option simply overwrites the earlier value, so the last one wins.
  return result;
}

std::string launchUsage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --offscreen        run without a window (screenshots and scripts)\n"
         "  --size WxH         window or target size in pixels (offscreen default 720x1280;\n"
         "                     the window otherwise opens as it was left, or to fit the screen)\n"
         "  --data-dir DIR     where settings and saved games live\n"
         "                     (default $XDG_DATA_HOME/vorlane, else ~/.local/share/vorlane)\n"
         "  --script FILE      run scripted input: wait, tap, drag, key, type, shot, dump, quit\n"
         "  --server URL       game server base URL\n"
         "  --verbose          write debug lines to standard error\n"
         "  --version          the version\n"
         "  --help             this text\n"
         "\n"
         "Keys: Ctrl+N new game, Ctrl+Z undo, H hint, F1 rules, F11 full screen, Escape back,\n"
         "Ctrl+Q quit (the game in play is kept).\n";
}

}  // namespace vorlane::engine

namespace vorlane::engine {
namespace {
LaunchOptions& storedOptions() {
  // Built on first use, so callers do not depend on the order in which globals of different source
  // files are initialised.
  static LaunchOptions options;
  return options;
}
}  // namespace
const LaunchOptions& currentLaunchOptions() { return storedOptions(); }
void setCurrentLaunchOptions(const LaunchOptions& options) { storedOptions() = options; }
}  // namespace vorlane::engine
