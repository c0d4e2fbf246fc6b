/*
 * Creates the state record and the solver objects around it, and passes each solving or layout
 * request on to main_.
 */
#include "solver/AiRobot.h"

#include "solver/msdealsub.h"
#include "solver/pat.h"
#include "solver/patmain.h"
#include "solver/patsearch.h"
#include "solver/pattree.h"

namespace vorlane {

// Each helper gets this while later members are still null, so its constructor may use global()
// but not a helper built after it.
AiRobot::AiRobot()
    : global_(std::make_unique<engineglobal>()),
      pat_(std::make_unique<pat>(this)),
      search_(std::make_unique<patsearch>(this)),
      tree_(std::make_unique<pattree>(this)),
      main_(std::make_unique<patmain>(this)),
      deal_(std::make_unique<msdealsub>(this)) {}

AiRobot::~AiRobot() = default;

int AiRobot::solve(int number, bool speed) { return main_->solve(number, speed); }

int AiRobot::solve(const Endgame& layout, bool speed) { return main_->solve(layout, speed); }

Endgame AiRobot::getLayoutForGameNum(int number) { return main_->getLayoutForGameNum(number); }

}  // namespace vorlane
