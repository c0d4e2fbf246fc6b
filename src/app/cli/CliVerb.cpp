/*
 * Holds the verb list that registration fills and lookups read.
 */
#include "app/cli/CliVerb.h"

#include <iostream>

namespace vorlane::cli {
namespace {
// The function-local static is built on first use, so static initialisers in other files can
// register in whatever order they run.
std::vector<CliVerb>& verbs() {
  static std::vector<CliVerb> all;
  return all;
}
}  // namespace

bool registerCliVerb(const CliVerb& verb) {
  verbs().push_back(verb);
  return true;
}

const std::vector<CliVerb>& registeredCliVerbs() { return verbs(); }

int badInput(const std::string& message) {
  std::cerr << "vorlane-cli: " << message << '\n';
  return kExitBadInput;
}

}  // namespace vorlane::cli
