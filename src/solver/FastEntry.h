#pragma once
// The fast solver on a solver instance: it reads deals and layouts exactly as the described
// search does, and leaves its answer in the instance's state record, so every caller of the
// described search can use it the same way.

#include "solver/AiRobot.h"
#include "solver/FastSolver.h"
#include "table/Endgame.h"

namespace vorlane {

// The instance's working position as a fast table.
fast::Table fastTableFromWorkingPosition(const engineglobal& g);

// Status 0 solved, 1 no solution (proven, or not found within the limits: `detail` tells),
// -1 the layout was rejected. The moves are left in robot.global().results.
int solveFast(AiRobot& robot, int number, const fast::Limits& limits, fast::Answer* detail = nullptr);
int solveFast(AiRobot& robot, const Endgame& layout, const fast::Limits& limits,
              fast::Answer* detail = nullptr);

// Solves the instance's working position (as left by a deal or a layout read).
int solveFastWorkingPosition(AiRobot& robot, const fast::Limits& limits, fast::Answer* detail);

}  // namespace vorlane
