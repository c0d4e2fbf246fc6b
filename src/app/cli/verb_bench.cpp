// vorlane-cli bench: solves every deal of a range and reports counts, times and memory.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/cli/CliArgs.h"
#include "app/cli/CliVerb.h"
#include "solver/AiRobot.h"
#include "solver/FastEntry.h"
#include "solver/MidGameLayouts.h"
#include "solver/SolveBudget.h"

namespace vorlane::cli {
namespace {

constexpr const char* kUsage =
    "usage: vorlane-cli bench --from A --to B [--speed | --budgeted | --fast [--improve MS]] [--midgame] [--threads T] [--slowest N]\n"
    "Solves every numbered deal from A to B (each on a fresh solver) and prints how many were\n"
    "solved, the numbers that were not, the processor time in total and per deal (median, 99th\n"
    "percentile, maximum), the mean answer length and the peak memory. The solvers are those of\n"
    "solve: the described search (--speed for its speed mode), the game's budgeted solve\n"
    "(--budgeted) or the fast solver (--fast, with --improve MS to shorten each answer).\n"
    "--midgame solves, for each deal, a table part of the way along an answer and a few moves\n"
    "off it instead of the dealt table (the tables are made before the timing starts).\n"
    "--threads T solves on T threads at once (default 1). --slowest N lists the N slowest deals.\n";

enum class Solver { kDescribed, kBudgeted, kFast };

// The fast solver has no speed variant here, since runBench refuses --speed together with --fast.
const char* modeName(Solver solver, bool speed) {
  switch (solver) {
    case Solver::kFast: return "fast";
    case Solver::kBudgeted: return speed ? "budgeted (speed)" : "budgeted";
    default: return speed ? "speed" : "best";
  }
}

// The result of one deal, kept at index (deal number - from). Only the thread that drew the deal
// writes its record, and the totals are read after all threads have joined, so no lock is needed.
struct DealRecord {
  // Zero counts as solved; every other value lands in the "not solved" list.
  int status = 0;
  bool proven = false;      // the fast solver showed there is no answer
  Answerer answeredBy = Answerer::kNone;  // the budgeted solve's answering search
  bool skipped = false;     // no mid-game table could be made
  int moves = 0;
  double seconds = 0;
  long storeBytes = 0;  // the solver's store at the end of the run
  long long positions = 0;
};

// Counts only the calling thread's processor time, so a difference makes sense only between two
// readings on the same thread. Waiting, or work on other threads, does not add to it.
double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Nearest-rank percentile; the values must already be in ascending order. With 5 values and p 0.5,
// ceil(2.5) is 3, so the third value, index 2, is the answer.
double percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) ;
  // A rank of 0 would wrap round when 1 is taken from the unsigned index, and the min keeps the
  // result inside the vector.
  return sorted[std::min(sorted.size() - 1, index == 0 ? 0 : index - 1)];
}

// Works in phases: parse the options, make the mid-game tables if asked, solve all deals on the
// pool, then add up and print on this thread alone. Unsolved deals do not change the exit status;
// only bad options do.
int runBench(const VerbArgs& args) {
  if (wantsHelp(args)) {
    std::cout << kUsage;
    return kExitOk;
  }
  // Optional, so that a bound never given can be told from a bound of 0.
  std::optional<int> from, to;
  int threads = 1;
  int improveMs = 0;
  int slowest = 0;
  bool speed = false;
  bool midgame = false;
  Solver solver = Solver::kDescribed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--speed" || arg == "--fast" || arg == "--budgeted" || arg == "--midgame") {
      if (arg == "--speed") speed = true;
      if (arg == "--fast") solver = Solver::kFast;
      if (arg == "--budgeted") solver = Solver::kBudgeted;
      if (arg == "--midgame") midgame = true;
      continue;
    }
    if (arg != "--from" && arg != "--to" && arg != "--threads" && arg != "--improve" && arg != "--slowest") {
      return badInput("bench: unknown option '" + arg + "' (try bench --help)");
    }
    if (i + 1 >= args.size()) return badInput("bench: " + arg + " needs a value");
    // Steps i past the value, so the loop does not read it as an option; arg still refers to the
    // option's name.
    const auto value = parseInt(args[++i]);
    if (!value) return badInput("bench: '" + args[i] + "' is not a number for " + arg);
    if (arg == "--from") from = value;
    if (arg == "--to") to = value;
    if (arg == "--threads") {
      if (*value < 1 || *value > 256) return badInput("bench: --threads must be from 1 to 256");
      threads = *value;
    }
    if (arg == "--slowest") {
      if (*value < 0 || *value > 1000) return badInput("bench: --slowest takes 0 to 1000");
      slowest = *value;
    }
    if (arg == "--improve") {
      if (*value < 0 || *value > 3600000) return badInput("bench: --improve takes milliseconds from 0 to 3600000");
      improveMs = *value;
    }
  }
  // Checked after the loop, so the options may come in any order.
  if (!from || !to) return badInput("bench: --from A and --to B are both needed");
  if (*from > *to) return badInput("bench: --from must not be above --to");
  if (improveMs > 0 && solver != Solver::kFast) return badInput("bench: --improve goes with --fast");
  if (speed && solver == Solver::kFast) return badInput("bench: --speed and --fast exclude each other");

  // Both ends are included: 5 to 7 makes 3 deals. Widening before the subtraction keeps a range
  // wider than an int from overflowing.
  const long long count = static_cast<long long>(*to) - *from + 1;
  // Sized in full before any thread starts, since growing the vector would move records that other
  // threads are writing.
  std::vector<DealRecord> records(static_cast<std::size_t>(count));
  std::vector<std::optional<Endgame>> tables;
  if (midgame) tables.resize(static_cast<std::size_t>(count));
  // Calls job(k) once for each k below count and returns when all are done. Threads draw the next
  // index from a shared counter rather than fixed shares, so one slow deal does not hold up the
  // rest.
  auto runPool = [&](auto&& job) {
    std::atomic<long long> next{0};
    auto work = [&] {
      for (long long k = next++; k < count; k = next++) job(k);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: --threads 4 starts three more.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
  };
  // A pass of its own, so that making a table never falls inside a deal's timed span. An empty
  // optional marks a deal without a table.
  if (midgame) {
    runPool([&](long long k) {
      tables[static_cast<std::size_t>(k)] = midGameLayout(static_cast<int>(*from + k), 0);
    });
  }
  fast::Limits limits;
  limits.improveSeconds = improveMs / 1000.0;
  runPool([&](long long k) {
    const int number = static_cast<int>(*from + k);
    DealRecord& r = records[static_cast<std::size_t>(k)];
    if (midgame && !tables[static_cast<std::size_t>(k)]) {
      r.skipped = true;
      return;
    }
    // Null means the dealt table: the solvers below are then called with the deal number instead
    // of a layout.
    const Endgame* layout = midgame ? &*tables[static_cast<std::size_t>(k)] : nullptr;
    // The clock covers building and freeing the solver as well as the search, so the memory work
    // is part of a deal's time.
    const double start = threadCpuSeconds();
    auto robot = std::make_unique<AiRobot>();
    fast::Answer detail;
    Answerer by = Answerer::kNone;
    switch (solver) {
      case Solver::kFast:
        r.status = layout ? solveFast(*robot, *layout, limits, &detail) : solveFast(*robot, number, limits, &detail);
        r.proven = detail.outcome == fast::Outcome::kUnsolvable;
        break;
      case Solver::kBudgeted:
        r.status = layout ? solveWithinBudget(*robot, *layout, speed, kGameSolveBudget, nullptr, &by)
                          : solveWithinBudget(*robot, number, speed, kGameSolveBudget, nullptr, &by);
        r.answeredBy = by;
        break;
      default:
        r.status = layout ? robot->solve(*layout, speed) : robot->solve(number, speed);
        break;
    }
    // Everything needed from the solver is copied out here, before the reset below destroys it.
    r.moves = static_cast<int>(robot->global().results.size());
    r.storeBytes = static_cast<long>(robot->global().store_bytes);
    r.positions = robot->global().positions_generated;
    robot.reset();
    r.seconds = threadCpuSeconds() - start;
  });

  long long solved = 0, proven = 0, byFast = 0, bySpeed = 0, skipped = 0, positions = 0;
  double total = 0;
  double moveSum = 0;
  std::vector<double> times;
  std::vector<int> unsolved;
  times.reserve(records.size());
  // Both start at record 0 even if that one was skipped: its zeros give way to the first larger
  // value. Ties keep the lower deal number.
  std::size_t hardest = 0, biggest = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const DealRecord& r = records[k];
    if (r.skipped) {
      ++skipped;
      continue;
    }
    proven += r.proven;
    byFast += r.answeredBy == Answerer::kFastSolver;
    bySpeed += r.answeredBy == Answerer::kSpeedSearch;
    total += r.seconds;
    positions += r.positions;
    times.push_back(r.seconds);
    if (r.status == 0) {
      ++solved;
      moveSum += r.moves;
    } else {
      unsolved.push_back(static_cast<int>(*from + static_cast<long long>(k)));
    }
    if (r.seconds > records[hardest].seconds) hardest = k;
    if (r.storeBytes > records[biggest].storeBytes) biggest = k;
  }
  std::sort(times.begin(), times.end());
  // With every deal skipped there would be no last element for times.back() below; one zero makes
  // the time lines print 0.
  if (times.empty()) times.push_back(0);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  std::cout << fmt::format("mode: {}, {} {} to {}, threads {}{}\n", modeName(solver, speed),
                           midgame ? "mid-game tables of deals" : "deals", *from, *to, threads,
                           improveMs > 0 ? fmt::format(", improve {} ms", improveMs) : "");
  if (skipped > 0) std::cout << fmt::format("no mid-game table for {} deals\n", skipped);
  // Skipped deals were never tried, so they are left out of the total.
  std::cout << fmt::format("solved: {} of {}\n", solved, count - skipped);
  if (solver == Solver::kFast) std::cout << fmt::format("proven unsolvable: {}\n", proven);
  if (solver == Solver::kBudgeted) {
    std::cout << fmt::format("past the described search's budget: {} (the fast solver's answer), {} (then the speed mode's)\n",
                             byFast, bySpeed);
  }
  std::cout << "not solved:";
  if (unsolved.empty()) std::cout << " none";
  // Prints at most 1000 numbers; the full count follows when there are more.
  for (std::size_t k = 0; k < unsolved.size() && k < 1000; ++k) {
    std::cout << ' ' << unsolved[k];
    if (records[static_cast<std::size_t>(unsolved[k] - *from)].proven) std::cout << " (proven)";
  }
  if (unsolved.size() > 1000) std::cout << " ... (" << unsolved.size() << " in all)";
  std::cout << '\n';
  // Summed over all the solving threads, so with several of them it can exceed the time that
  // passed on the clock.
  std::cout << fmt::format("processor time: {:.3f} s\n", total);
  // 2 s over 4,000,000 positions prints as 500 ns each; no positions at all prints 0 rather than
  // dividing by zero.
  std::cout << fmt::format("positions: {} ({:.0f} ns each)\n", positions,
                           positions ? total * 1e9 / static_cast<double>(positions) : 0.0);
  std::cout << fmt::format("per deal: median {:.3f} ms, 99th percentile {:.3f} ms, max {:.3f} ms (deal {})\n",
                           percentile(times, 0.5) * 1e3, percentile(times, 0.99) * 1e3,
                           times.back() * 1e3, *from + static_cast<long long>(hardest));
  if (slowest > 0) {
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < records.size(); ++k) {
      if (!records[k].skipped) order.push_back(k);
    }
    const std::size_t shown = std::min(order.size(), static_cast<std::size_t>(slowest));
    // Only the first shown entries need to be in order, slowest first. shown is capped at the
    // deals tried, so asking for 10 out of 3 stays in range.
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                      [&](std::size_t a, std::size_t b) { return records[a].seconds > records[b].seconds; });
    std::cout << "slowest:";
    for (std::size_t k = 0; k < shown; ++k) {
      std::cout << fmt::format(" {} ({:.1f} ms)", *from + static_cast<long long>(order[k]), records[order[k]].seconds * 1e3);
    }
    std::cout << '\n';
  }
  // Averaged over solved deals only, since moveSum leaves the others out.
  std::cout << fmt::format("mean answer length: {:.2f} moves\n", solved ? moveSum / static_cast<double>(solved) : 0.0);
  std::cout << fmt::format("largest store: {:.1f} MiB (deal {})\n",
                           static_cast<double>(records[biggest].storeBytes) / (1024.0 * 1024.0),
                           *from + static_cast<long long>(biggest));
  // Linux gives ru_maxrss in KiB, so one division makes MiB. The peak also includes the records
  // and the mid-game tables, not just the solvers.
  std::cout << fmt::format("peak memory (resident, whole process): {:.1f} MiB\n",
                           static_cast<double>(usage.ru_maxrss) / 1024.0);
  return kExitOk;
}

}  // namespace
}  // namespace vorlane::cli

// The first argument serves as the verb's name and as part of the registration variable's name.
// The macro stands outside the namespaces and opens an unnamed one itself, hence the qualified
// runBench.
VORLANE_CLI_VERB(bench, "bench --from A --to B [--speed | --budgeted | --fast [--improve MS]] [--midgame] [--threads T] [--slowest N]",
                 "solve a range of numbered deals and report counts, times and memory",
                 vorlane::cli::runBench)
