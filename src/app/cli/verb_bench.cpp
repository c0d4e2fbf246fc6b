// vorlane-cli bench: solves every deal of a range and reports counts, times and memory.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <iostream>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/cli/CliArgs.h"
#include "app/cli/CliVerb.h"
#include "solver/AiRobot.h"

namespace vorlane::cli {
namespace {

constexpr const char* kUsage =
    "usage: vorlane-cli bench --from A --to B [--speed] [--threads T]\n"
    "Solves every numbered deal from A to B (each on a fresh solver) and prints how many were\n"
    "solved, the numbers that were not, the processor time in total and per deal (median, 99th\n"
    "percentile, maximum), the mean answer length and the peak memory. --threads T solves on\n"
    "T threads at once (default 1).\n";

struct DealRecord {
  int status = 0;
  int moves = 0;
  double seconds = 0;
  long storeBytes = 0;  // the solver's store at the end of the run
};

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) ;
  return sorted[std::min(sorted.size() - 1, index == 0 ? 0 : index - 1)];
}

int runBench(const VerbArgs& args) {
  if (wantsHelp(args)) {
    std::cout << kUsage;
    return kExitOk;
  }
  std::optional<int> from, to;
  int threads = 1;
  bool speed = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--speed") {
      speed = true;
      continue;
    }
    if (arg != "--from" && arg != "--to" && arg != "--threads") {
      return badInput("bench: unknown option '" + arg + "' (try bench --help)");
    }
    if (i + 1 >= args.size()) return badInput("bench: " + arg + " needs a value");
    const auto value = parseInt(args[++i]);
    if (!value) return badInput("bench: '" + args[i] + "' is not a number for " + arg);
    if (arg == "--from") from = value;
    if (arg == "--to") to = value;
    if (arg == "--threads") {
      if (*value < 1 || *value > 256) return badInput("bench: --threads must be from 1 to 256");
      threads = *value;
    }
  }
  if (!from || !to) return badInput("bench: --from A and --to B are both needed");
  if (*from > *to) return badInput("bench: --from must not be above --to");

  const long long count = static_cast<long long>(*to) - *from + 1;
  std::vector<DealRecord> records(static_cast<std::size_t>(count));
  std::atomic<long long> next{0};
  auto work = [&] {
    for (long long k = next++; k < count; k = next++) {
      const int number = static_cast<int>(*from + k);
      const double start = threadCpuSeconds();
      auto robot = std::make_unique<AiRobot>();
      DealRecord& r = records[static_cast<std::size_t>(k)];
      r.status = robot->solve(number, speed);
      r.moves = static_cast<int>(robot->global().results.size());
      r.storeBytes = static_cast<long>(robot->global().store_bytes);
      robot.reset();
      r.seconds = threadCpuSeconds() - start;
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  long long solved = 0;
  double total = 0;
  double moveSum = 0;
  std::vector<double> times;
  std::vector<int> unsolved;
  times.reserve(records.size());
  std::size_t hardest = 0, biggest = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const DealRecord& r = records[k];
    total += r.seconds;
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
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  std::cout << fmt::format("mode: {}, deals {} to {}, threads {}\n", speed ? "speed" : "best", *from,
                           *to, threads);
  std::cout << fmt::format("solved: {} of {}\n", solved, count);
  std::cout << "not solved:";
  if (unsolved.empty()) std::cout << " none";
  for (std::size_t k = 0; k < unsolved.size() && k < 1000; ++k) std::cout << ' ' << unsolved[k];
  if (unsolved.size() > 1000) std::cout << " ... (" << unsolved.size() << " in all)";
  std::cout << '\n';
  std::cout << fmt::format("processor time: {:.3f} s\n", total);
  std::cout << fmt::format("per deal: median {:.3f} ms, 99th percentile {:.3f} ms, max {:.3f} ms (deal {})\n",
                           percentile(times, 0.5) * 1e3, percentile(times, 0.99) * 1e3,
                           times.back() * 1e3, *from + static_cast<long long>(hardest));
  std::cout << fmt::format("mean answer length: {:.2f} moves\n", solved ? moveSum / static_cast<double>(solved) : 0.0);
  std::cout << fmt::format("largest store: {:.1f} MiB (deal {})\n",
                           static_cast<double>(records[biggest].storeBytes) / (1024.0 * 1024.0),
                           *from + static_cast<long long>(biggest));
  std::cout << fmt::format("peak memory (resident, whole process): {:.1f} MiB\n",
                           static_cast<double>(usage.ru_maxrss) / 1024.0);
  return kExitOk;
}

}  // namespace
}  // namespace vorlane::cli

VORLANE_CLI_VERB(bench, "bench --from A --to B [--speed] [--threads T]",
                 "solve a range of numbered deals and report counts, times and memory",
                 vorlane::cli::runBench)
