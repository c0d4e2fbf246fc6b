#pragma once
// Builds "puzzle0.dat" and "puzzle14.dat": solves candidate deals (numbered deals from 1 up)
// in best mode on all cores, keeps those whose answers replay to a win, grades them, plans the
// five levels and the stage ladder, and writes the sealed packs. The same solver gives the
// same pool, so the packs hold the same deals in the same order on every run; only the solver
// times may differ.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DealSolving.h"
#include "PackFiles.h"
#include "PackPlan.h"

namespace vorlane::packbuilder {

struct PackBuildOptions {
  std::filesystem::path outDirectory;
  int threads = 1;
  PackPlanSizes sizes;
  SealFunction seal;
  // Optional graded-pool file: read when it exists (no solving), written after solving.
  std::filesystem::path poolFile;
  std::function<void(const std::string&)> progress;  // may be empty
};

// Averages of one level or stretch of stages, for the build report.
struct ListFigures {
  std::string name;
  int count = 0;
  double difficulty = 0, playingMoves = 0, buried = 0, cellMoves = 0, meanCells = 0, beforeFoundation = 0,
         tightness = 0, solverMillis = 0;
  int minDifficulty = 0, maxDifficulty = 0;
};

struct [[nodiscard]] PackBuildResult {
  bool ok = false;
  std::string message;
  int candidatesSolved = 0;   // candidate deals tried (solved or not)
  int candidatesRefused = 0;  // of which not shipped (no answer, or an answer that does not replay)
  std::vector<ListFigures> figures;  // the five levels, then the stage ladder in fifths
  explicit operator bool() const { return ok; }
};

struct PoolDeal {
  GradedDeal deal;
  DealGrade grade;
};

PackBuildResult buildPacks(const PackBuildOptions& options);

// Graded-pool file: one line per deal, "deal,difficulty,ticks,playing,buried,cellmoves,
// meancells,before,tightness,peak".
bool writePoolFile(const std::filesystem::path& path, const std::vector<PoolDeal>& pool);
std::vector<PoolDeal> readPoolFile(const std::filesystem::path& path);

}  // namespace vorlane::packbuilder
