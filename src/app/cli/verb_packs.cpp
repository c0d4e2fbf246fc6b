// vorlane-cli packs build --out DIR: solves, grades and seals the puzzle packs.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include <fmt/format.h>

#include "app/cli/CliArgs.h"
#include "app/cli/CliVerb.h"
#include "packbuilder/PackBuilder.h"
#include "storage/Utility.h"

namespace vorlane::cli {
namespace {

constexpr const char* kUsage =
    "usage: vorlane-cli packs build --out DIR [--threads T] [--entries N] [--pool FILE]\n"
    "Writes the sealed puzzle packs DIR/puzzle0.dat (file 0 of every level and of the stages)\n"
    "and DIR/puzzle14.dat (files 1 to 4). Numbered deals from 1 up are solved in best mode,\n"
    "every answer is replayed on the dealt table, and the deals are graded by difficulty:\n"
    "five equal bands make the levels easy to master, and the 15000 stages climb through them.\n"
    "  --threads T  solver threads (default: every core)\n"
    "  --entries N  entries per file (default 3000; smaller for trial packs)\n"
    "  --pool FILE  graded-pool file: read when it exists instead of solving, else written\n";

// Fills one PackBuildOptions from the arguments, hands it to buildPacks, and prints the figures
// that come back as a table. Bad arguments return before the build starts, so they cost no solving
// time.
int runPacks(const VerbArgs& args) {
  if (wantsHelp(args)) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (args.empty() || args[0] != "build") return badInput("packs: expected 'build' (try packs --help)");
  packbuilder::PackBuildOptions options;
  // hardware_concurrency may answer 0 when the core count is unknown; the maximum keeps at least
  // one thread. --threads overrides this below.
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Starts at 1 because args[0] is the word 'build'. Each round takes a name and its value, so i
  // moves two places; an option given twice keeps its last value.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) return badInput("packs: " + name + " needs a value");
    const std::string& value = args[++i];
    if (name == "--out") {
      options.outDirectory = value;
    } else if (name == "--pool") {
      options.poolFile = value;
    } else if (name == "--threads" || name == "--entries") {
      const auto number = parseInt(value);
      if (!number || *number < 1 || (name == "--entries" && *number > 3000) || *number > 1024)
        return badInput("packs: " + name + " '" + value + "' is out of range");
      (name == "--threads" ? options.threads : options.sizes.entriesPerFile) = *number;
    } else {
      return badInput("packs: unknown option '" + name + "'");
    }
  }
  // Checked after the loop because options may come in any order; an empty DIR is refused the same
  // way as a missing one.
  if (options.outDirectory.empty()) return badInput("packs: --out DIR is required");
  // The same call the seal verb makes without --key, so the unseal verb without --key is its
  // counterpart for these files.
  options.seal = [](const std::string& archive) { return Utility::encrptData(archive); };
  // Progress goes to standard error, which leaves standard output with just the summary and the
  // table.
  options.progress = [](const std::string& line) { std::cerr << "packs: " << line << '\n'; };

  // A steady clock does not jump when the system time is changed, so the elapsed seconds stay true
  // on a long build.
  const auto start = std::chrono::steady_clock::now();
  auto result = packbuilder::buildPacks(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!result) {
    std::cerr << "vorlane-cli: packs: " << result.message << '\n';
    return kExitBadInput;
  }
  std::cout << fmt::format("packs written to {} in {:.1f} s with {} threads ({} candidates tried, {} not shipped)\n",
                           options.outDirectory.string(), seconds, options.threads, result.candidatesSolved,
                           result.candidatesRefused);
  // The widths must match the row format below: 'range' is 8 wide because a row fills it with 3
  // for the minimum, a dash and 4 for the maximum, so 5 and 12 print as '  5-12  '.
  std::cout << fmt::format("{:<18} {:>6} {:>11} {:>8} {:>7} {:>7} {:>6} {:>7} {:>6} {:>9}\n", "list", "deals",
                           "difficulty", "range", "moves", "buried", "cellmv", "cells", "tight", "solver ms");
  for (const auto& f : result.figures) {
    std::cout << fmt::format("{:<18} {:>6} {:>11.1f} {:>3}-{:<4} {:>7.1f} {:>7.1f} {:>6.1f} {:>7.2f} {:>6.2f} {:>9.1f}\n",
                             f.name, f.count, f.difficulty, f.minDifficulty, f.maxDifficulty, f.playingMoves,
                             f.buried, f.cellMoves, f.meanCells, f.tightness, f.solverMillis);
  }
  return kExitOk;
}

}  // namespace
}  // namespace vorlane::cli

VORLANE_CLI_VERB(packs, "packs build --out DIR [--threads T] [--entries N] [--pool FILE]",
                 "solve, grade and seal the puzzle packs", vorlane::cli::runPacks)
