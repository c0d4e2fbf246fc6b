// vorlane-cli: command-line tools over the portable core.
#include <cstring>
#include <iostream>

#include "app/cli/CliVerb.h"
#include "vorlane/BuildConfig.h"

namespace {

void printHelp(std::ostream& out) {
  out << "vorlane-cli " << VORLANE_VERSION << ": command-line tools for Vorlane\n\n"
      << "usage: vorlane-cli VERB [ARGS...]   (vorlane-cli VERB --help for a verb's options)\n\n"
      << "verbs:\n";
  // Verbs are listed in the order they registered, which between source files is the order of
  // static initialisation.
  for (const auto& verb : vorlane::cli::registeredCliVerbs()) {
    out << "  " << verb.usage << "\n      " << verb.summary << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    // A missing verb is a usage error, so the help goes to stderr with status 2; asked-for help
    // goes to stdout with status 0.
    printHelp(argc < 2 ? std::cerr : std::cout);
    return argc < 2 ? vorlane::cli::kExitBadInput : vorlane::cli::kExitOk;
  }
  for (const auto& verb : vorlane::cli::registeredCliVerbs()) {
    // name is a char pointer; the std::string makes this compare the text rather than two
    // addresses.
    if (verb.name == std::string(argv[1])) {
      // Program and verb name are dropped: "vorlane-cli deal 7" passes on just "7".
      return verb.run(vorlane::cli::VerbArgs(argv + 2, argv + argc));
    }
  }
  return vorlane::cli::badInput(std::string("unknown verb '") + argv[1] + "' (try --help)");
}
