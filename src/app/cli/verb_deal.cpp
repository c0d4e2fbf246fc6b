// vorlane-cli deal N: prints numbered deal N as layout text, one column per line.
#include <iostream>

#include "app/cli/CliArgs.h"
#include "app/cli/CliVerb.h"
#include "solver/EngineWrapper.h"

namespace vorlane::cli {
namespace {

// Bad arguments are turned away before anything is dealt, so standard output holds either the help
// text or card lines. parseInt yields no value for text it cannot take as a number, and the
// message then quotes that text.
int runDeal(const VerbArgs& args) {
  if (wantsHelp(args)) {
    std::cout << "usage: vorlane-cli deal N\n"
                 "Prints the 8 columns of numbered deal N (any 32-bit signed integer), one line\n"
                 "per column, bottom card first, card codes separated by single spaces.\n";
    return kExitOk;
  }
  if (args.empty()) return badInput("deal: missing deal number (usage: deal N)");
  if (args.size() > 1) return badInput("deal: expected one deal number, got " + std::to_string(args.size()) + " arguments");
  const auto number = parseInt(args[0]);
  if (!number) return badInput("deal: '" + args[0] + "' is not a deal number from -2147483648 to 2147483647");

  const Endgame layout = EngineWrapper::getLayoutForGameNum(*number);
  for (const auto& column : layout) {
    for (std::size_t k = 0; k < column.size(); ++k) {
      // The space goes before each card but the first, so no line ends in one: three cards print
      // two spaces, and an empty column prints an empty line.
      if (k > 0) std::cout << ' ';
      std::cout << column[k];
    }
    std::cout << '\n';
  }
  // A write the stream has seen fail turns the exit status to kExitBadInput, although the
  // arguments were fine.
  return std::cout.good() ? kExitOk : kExitBadInput;
}

}  // namespace
}  // namespace vorlane::cli

VORLANE_CLI_VERB(deal, "deal N", "print numbered deal N as layout text", vorlane::cli::runDeal)
