/*
 * Drives a build from deal numbers to two sealed packs and a table of averages. buildPacks takes
 * its pool from readPoolFile when that file holds enough deals, and otherwise from solvePool,
 * which solves batches until the pool is full. The pool is then split into plain deals for
 * planPacks and a map of grades by deal number, which figuresOf uses afterwards to look up each
 * planned deal. A failure in planning or writing ends the build with its message and with ok still
 * false.
 */
#include "PackBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace vorlane::packbuilder {
namespace {

ListFigures figuresOf(const std::string& name, const std::vector<GradedDeal>& list,
                      const std::map<int, DealGrade>& grades) {
  ListFigures figures;
  figures.name = name;
  figures.count = static_cast<int>(list.size());
  // An empty list returns here with zero figures, which keeps front() valid and the division below
  // away from zero.
  if (list.empty()) return figures;
  figures.minDifficulty = list.front().difficulty;
  figures.maxDifficulty = list.front().difficulty;
  for (const auto& deal : list) {
    // The lookup throws for a number that is not in the map. buildPacks fills the map from the
    // same pool that it hands to the plan, so planned deals are found.
    const auto& grade = grades.at(deal.dealNumber);
    figures.difficulty += deal.difficulty;
    figures.playingMoves += grade.playingMoves;
    figures.buried += grade.buriedLowCards;
    figures.cellMoves += grade.cellMoves;
    figures.meanCells += grade.meanCellsInUse;
    figures.beforeFoundation += grade.movesBeforeFoundation;
    figures.tightness += grade.tightness;
    figures.solverMillis += static_cast<double>(deal.solverTicks) * 1000.0 / CLOCKS_PER_SEC;
    figures.minDifficulty = std::min(figures.minDifficulty, deal.difficulty);
    figures.maxDifficulty = std::max(figures.maxDifficulty, deal.difficulty);
  }
  // The sums collected above become averages in place. A new summed field has to be added to this
  // list too, or it stays a total.
  for (double* value : {&figures.difficulty, &figures.playingMoves, &figures.buried, &figures.cellMoves,
                        &figures.meanCells, &figures.beforeFoundation, &figures.tightness, &figures.solverMillis})
    *value /= figures.count;
  return figures;
}

void say(const PackBuildOptions& options, const std::string& text) {
  if (options.progress) options.progress(text);
}

// Solves numbered deals from 1 up until `needed` of them are shippable.
std::vector<PoolDeal> solvePool(const PackBuildOptions& options, int needed, int& tried, int& refused) {
  std::vector<PoolDeal> pool;
  int next = 1;
  while (static_cast<int>(pool.size()) < needed) {
    // A little more than the shortfall, since a few deals are refused.
    const int batch = (needed - static_cast<int>(pool.size())) * 101 / 100 + 16;
    // With 90000 deals needed and an empty pool, the batch is 90000 * 101 / 100 + 16 = 90916. The
    // added 16 keeps a batch from being empty when the shortfall is small.
    std::vector<int> numbers;
    for (int i = 0; i < batch; ++i) numbers.push_back(next++);
    const int reportEvery = std::max(1, batch / 20);
    // This callback runs on the worker threads, so options.progress can be entered by several of
    // them at once.
    auto solved = solveDeals(numbers, options.threads, [&](int done) {
      if (done % reportEvery == 0) say(options, "solved " + std::to_string(done) + " of " + std::to_string(batch));
    });
    // Results come back in the order of the numbers, whichever worker finished first, so the pool
    // fills with the lowest shippable numbers and does not depend on the thread count.
    for (auto& deal : solved) {
      ++tried;
      if (!deal.solved) {
        ++refused;
        say(options, "deal " + std::to_string(deal.dealNumber) + " not shipped: " + deal.failure);
        continue;
      }
      // Solved deals beyond the needed count are dropped here but have already been added to
      // tried.
      if (static_cast<int>(pool.size()) < needed)
        pool.push_back({{deal.dealNumber, deal.grade.difficulty, deal.solverTicks}, deal.grade});
    }
  }
  return pool;
}

}  // namespace

bool writePoolFile(const std::filesystem::path& path, const std::vector<PoolDeal>& pool) {
  std::ofstream out(path, std::ios::trunc);
  for (const auto& entry : pool) {
    const auto& g = entry.grade;
    char mean[32];
    // Four decimals are enough for the report. The difficulty is stored as its own field, so it is
    // not worked out again from this rounded mean.
    std::snprintf(mean, sizeof mean, "%.4f", g.meanCellsInUse);
    out << entry.deal.dealNumber << ',' << entry.deal.difficulty << ',' << entry.deal.solverTicks << ','
        << g.playingMoves << ',' << g.buriedLowCards << ',' << g.cellMoves << ',' << mean << ','
        << g.movesBeforeFoundation << ',' << g.tightness << ',' << g.peakFreeCells << '\n';
  }
  // Closing flushes the buffer, so a write that fails only at that point still shows in the stream
  // state returned below.
  out.close();
  return static_cast<bool>(out);
}

std::vector<PoolDeal> readPoolFile(const std::filesystem::path& path) {
  std::vector<PoolDeal> pool;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    PoolDeal entry;
    auto& g = entry.grade;
    char c1, c2, c3, c4, c5, c6, c7, c8, c9;
    long long ticks = 0;
    // The char variables only step over the separators. The order of fields must stay the same as
    // in writePoolFile, and a line with too few fields fails the whole chain.
    if (fields >> entry.deal.dealNumber >> c1 >> entry.deal.difficulty >> c2 >> ticks >> c3 >> g.playingMoves >> c4 >>
        g.buriedLowCards >> c5 >> g.cellMoves >> c6 >> g.meanCellsInUse >> c7 >> g.movesBeforeFoundation >> c8 >>
        g.tightness >> c9 >> g.peakFreeCells) {
      entry.deal.solverTicks = ticks;
      // The file holds the difficulty once, while the entry carries it in both the deal and the
      // grade.
      g.difficulty = entry.deal.difficulty;
      pool.push_back(entry);
    } else {
      return {};  // a damaged pool file is solved afresh
    }
  }
  return pool;
}

PackBuildResult buildPacks(const PackBuildOptions& options) {
  PackBuildResult result;
  const int needed = options.sizes.poolSize();
  std::vector<PoolDeal> pool;
  if (!options.poolFile.empty() && std::filesystem::exists(options.poolFile)) {
    pool = readPoolFile(options.poolFile);
    if (static_cast<int>(pool.size()) < needed) {
      say(options, "the pool file is short or damaged; solving afresh");
      pool.clear();
    } else {
      // A file made for larger sizes can serve a smaller build: its first entries are kept, in
      // file order.
      pool.resize(needed);
      say(options, "graded pool read from " + options.poolFile.string());
    }
  }
  // An empty pool stands both for no pool file and for one rejected above. When the file is used,
  // the two candidate counts stay at zero.
  if (pool.empty()) {
    pool = solvePool(options, needed, result.candidatesSolved, result.candidatesRefused);
    // A pool file that cannot be written is only reported, since the pool in memory is all the
    // rest of the build needs.
    if (!options.poolFile.empty() && !writePoolFile(options.poolFile, pool))
      say(options, "could not write the pool file " + options.poolFile.string());
  }

  std::vector<GradedDeal> graded;
  std::map<int, DealGrade> grades;
  for (const auto& entry : pool) {
    graded.push_back(entry.deal);
    grades[entry.deal.dealNumber] = entry.grade;
  }
  auto planned = planPacks(graded, options.sizes);
  if (!planned) {
    result.message = planned.message;
    return result;
  }
  const auto& plan = planned.plan;

  std::error_code ec;
  // The error code is not looked at here. If the directory is still missing, writing the first
  // pack fails and gives the message.
  std::filesystem::create_directories(options.outDirectory, ec);
  const auto contents = packContents(plan, options.sizes);
  if (auto written = writeSealedPack(options.outDirectory / "puzzle0.dat", contents.first, options.seal); !written) {
    result.message = written.message;
    return result;
  }
  if (auto written = writeSealedPack(options.outDirectory / "puzzle14.dat", contents.second, options.seal); !written) {
    result.message = written.message;
    return result;
  }

  const char* names[] = {"easy", "normal", "hard", "expert", "master"};
  for (int level = 0; level < 5; ++level) result.figures.push_back(figuresOf(names[level], plan.levels[level], grades));
  // With 15000 stages a fifth is 3000, so part 1 covers stages 3000 to 5999. Fewer than five
  // stages give 0 and no stretches, and a remainder after dividing by five is left out of the
  // figures.
  const int fifth = static_cast<int>(plan.stages.size()) / 5;
  for (int part = 0; part < 5 && fifth > 0; ++part) {
    std::vector<GradedDeal> stretch(plan.stages.begin() + part * fifth, plan.stages.begin() + (part + 1) * fifth);
    result.figures.push_back(figuresOf("stages " + std::to_string(part * fifth) + "-" +
                                           std::to_string((part + 1) * fifth - 1),
                                       stretch, grades));
  }
  result.ok = true;
  return result;
}

}  // namespace vorlane::packbuilder
