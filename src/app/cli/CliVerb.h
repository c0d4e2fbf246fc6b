#pragma once
// The verbs of vorlane-cli. Each verb lives in its own verb_*.cpp and registers itself:
//
//   VORLANE_CLI_VERB(deal, "deal N", "print numbered deal N as layout text", runDeal);
//
// A verb's function gets the arguments after the verb name and answers the exit status:
// 0 success, 1 a solver "no solution", 2 bad input (after printing one line to stderr).

#include <string>
#include <vector>

namespace vorlane::cli {

enum ExitStatus : int { kExitOk = 0, kExitNoSolution = 1, kExitBadInput = 2 };

using VerbArgs = std::vector<std::string>;
using VerbFunction = int (*)(const VerbArgs& args);

struct CliVerb {
  const char* name;
  const char* usage;    // "deal N"
  const char* summary;  // one line for --help
  VerbFunction run;
};

bool registerCliVerb(const CliVerb& verb);
const std::vector<CliVerb>& registeredCliVerbs();

// Prints "vorlane-cli: <message>" on one line to stderr and answers kExitBadInput.
int badInput(const std::string& message);

}  // namespace vorlane::cli

#define VORLANE_CLI_VERB(id, usage, summary, function)         \
  namespace {                                                  \
  const bool kRegistered_##id = ::vorlane::cli::registerCliVerb( \
      {#id, usage, summary, function});                        \
  }
