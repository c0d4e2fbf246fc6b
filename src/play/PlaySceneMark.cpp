// The winnability mark in the status bar and the way back to the last winnable position.
//
// After every move has landed the page asks the winnability worker about the table; the mark
// says "checking" until the answer comes. The worker never holds up a move or a frame: a newer
// move supersedes the check in flight, and the answer of an older table is dropped. When the
// mark (or a hint) finds the game lost, a button under the status bar undoes, through the
// normal history, back to the newest position the solver still wins.

#include "play/PlayScene.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/Engine.h"
#include "solver/EngineWrapper.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "table/BoardModel.h"
#include "table/TableSettings.h"
#include "widgets/TextButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr const char* kMarkSettingChanged = "KSettingWinnabilityMarkChanged";
constexpr float kMarkTickSeconds = 0.1f;
// The two buttons that float in the gap between the status bar and the table.
constexpr float kFloatingButtonWidth = 620;
constexpr float kFloatingButtonHeight = 52;
constexpr float kFloatingButtonBelowStatusBar = 31;
constexpr Color kMarkWinnable{120, 230, 140, 255};
constexpr Color kMarkLost{255, 120, 100, 255};
constexpr Color kMarkOther{235, 235, 235, 255};
constexpr Color kBackButtonColour{253, 119, 81, 235};

// The positions along the history, oldest first, without the one on the table: each undo of a
// copy of the table gives the one before.
std::vector<Endgame> positionsBefore(const BoardModel& board) {
  Endgame start;
  Endgame current;
  board.getOriginalEndgames(start);
  board.getEndgamesFromBoard(current);
  BoardModel copy(TableSize{1440, 2000}, nullptr, nullptr);
  std::vector<Endgame> positions;
  if (!copy.updateBoardWith(FeatureNormal, start, current, board.history(), false).startedPlay()) return positions;
  while (copy.withdraw()) {
    copy.finishAllMoves();
    Endgame layout;
    copy.getEndgamesFromBoard(layout);
    positions.push_back(std::move(layout));
  }
  return {positions.rbegin(), positions.rend()};
}

}  // namespace

void PlayScene::buildMark() {
  if (feature_ == FeatureBrowse || !statusBar_) return;
  const Size visible = Engine::current()->visibleSize();
  const float height = kStatusBarHeight * scale_;
  markLabel_ = Label::create("", 36 * scale_, kMarkOther);
  markLabel_->setName("mark");
  markLabel_->setPosition(visible.width * 0.29f, height / 2);
  markLabel_->setVisible(false);
  statusBar_->addChild(markLabel_);

  backButton_ = TextButton::createButton({kFloatingButtonWidth * scale_, kFloatingButtonHeight * scale_}, localized("MARK_BACK_TO_WINNABLE"),
                                         kBackButtonColour, kit::kWhite, 36 * scale_,
                                         [this](Node*) { backToLastWinnable(); });
  backButton_->setName("backtowinnable");
  backButton_->setPosition(visible.width / 2, statusBar_->position().y - kFloatingButtonBelowStatusBar * scale_);
  backButton_->setVisible(false);
  addChild(backButton_, 6);

  finishButton_ = TextButton::createButton({kFloatingButtonWidth * scale_, kFloatingButtonHeight * scale_}, localized("FINISH_BY_ITSELF"),
                                           {74, 171, 140, 235}, kit::kWhite, 36 * scale_, [this](Node*) {
                                             if (board_ && board_->model().finishByItself()) offerFinish(false);
                                           });
  finishButton_->setName("finish");
  finishButton_->setPosition(visible.width / 2, statusBar_->position().y - kFloatingButtonBelowStatusBar * scale_);
  finishButton_->setVisible(false);
  addChild(finishButton_, 6);

  readMarkSetting();
  Engine::current()->notifications().addObserver(this, kMarkSettingChanged,
                                                 [this](const Notification&) { readMarkSetting(); });
  schedule("play.aftermoves", [this](float) { afterMovesTick(); }, kMarkTickSeconds);
}

void PlayScene::makeChecker() {
  checker_ = std::make_unique<WinnabilityChecker>(EngineWrapper::defaultPoster(), WinnabilityBudget{});
  // Scripts wait for the worker as for any work on another thread.
  checker_->setWorkHooks([] { BackgroundWork::begin(); }, [] { BackgroundWork::end(); });
  checker_->setAnswerHandler([this](unsigned, Winnability verdict) { setMark(verdict, false); });
}

void PlayScene::readMarkSetting() {
  markEnabled_ = FcUserDefault::read(prefs::kSettingWinnabilityMark) != 0;
  if (markEnabled_ && !checker_) {
    makeChecker();
  }
  if (!markEnabled_ && checker_ && !searchingBack_) {
    checker_->cancel();
    markChecking_ = false;
  }
  markedLayout_.clear();
  if (markLabel_) markLabel_->setVisible(markEnabled_);
  if (!markEnabled_) showBackButton(false);
}

void PlayScene::setMark(Winnability mark, bool checking) {
  mark_ = mark;
  markChecking_ = checking;
  if (!markLabel_) return;
  if (checking) {
    markLabel_->setText(localized("MARK_CHECKING"));
    markLabel_->setColor(kMarkOther);
    return;
  }
  switch (mark) {
    case Winnability::Winnable:
      markLabel_->setText(localized("MARK_WINNABLE"));
      markLabel_->setColor(kMarkWinnable);
      break;
    case Winnability::Lost:
      markLabel_->setText(localized("MARK_LOST"));
      markLabel_->setColor(kMarkLost);
      break;
    case Winnability::Unknown:
      markLabel_->setText(localized("MARK_UNKNOWN"));
      markLabel_->setColor(kMarkOther);
      break;
  }
  showBackButton(mark == Winnability::Lost);
}

void PlayScene::showBackButton(bool show) {
  if (!backButton_) return;
  if (show && board_ && board_->model().history().empty()) show = false;
  backButton_->setVisible(show && !searchingBack_);
  if (show && finishButton_) finishButton_->setVisible(false);
}

void PlayScene::afterMovesTick() {
  if (!board_ || feature_ == FeatureBrowse) return;
  BoardModel& model = board_->model();
  // Only a table at rest: while cards travel its layout is not the one the history leads to.
  if (model.hasMoveInFlight() || !model.inputEnabled() || model.pendingWithdraws() > 0) return;
  Endgame layout;
  model.getEndgamesFromBoard(layout);
  if (layout.size() != 10) return;

  if (layout != finishOfferedFor_) {
    finishOfferedFor_ = layout;
    // A new position: the way back a hint offered was for the one before.
    showBackButton(false);
    const bool decided = !model.isGameOver() && model.canFinishByItself();
    if (decided && FcUserDefault::read(prefs::kSettingAutoFinish) != 0) {
      model.finishByItself();
      offerFinish(false);
    } else {
      offerFinish(decided);
    }
  }

  if (!markEnabled_ || !checker_ || searchingBack_ || layout == markedLayout_) return;
  markedLayout_ = layout;
  if (model.isGameOver()) {
    checker_->cancel();
    setMark(Winnability::Winnable, false);
    showBackButton(false);
    return;
  }
  showBackButton(false);
  setMark(Winnability::Unknown, true);
  checker_->check(layout);
}

void PlayScene::backToLastWinnable() {
  if (!board_ || searchingBack_) return;
  BoardModel& model = board_->model();
  if (model.history().empty() || model.hasMoveInFlight() || !model.inputEnabled()) return;
  if (!checker_) {
    makeChecker();
  }
  std::vector<Endgame> positions = positionsBefore(model);
  const std::size_t count = positions.size();
  if (count == 0) return;
  searchingBack_ = true;
  if (backButton_) backButton_->setVisible(false);
  if (markLabel_) {
    markLabel_->setVisible(true);
    markLabel_->setText(localized("MARK_SEARCHING_BACK"));
    markLabel_->setColor(kMarkOther);
  }
  checker_->setIndexHandler(
      [this, count](unsigned, std::optional<std::size_t> index) { didFindLastWinnable(index, count); });
  checker_->findLastWinnable(std::move(positions));
}

void PlayScene::didFindLastWinnable(std::optional<std::size_t> index, std::size_t positions) {
  searchingBack_ = false;
  if (markLabel_) markLabel_->setVisible(markEnabled_);
  if (!board_) return;
  BoardModel& model = board_->model();
  // The table has not changed meanwhile: input was kept for the search, but any move would
  // have superseded it with a check of its own.
  if (!index || model.history().size() != positions) {
    requestShowNotifyDlgWithText(localized("MARK_NO_WINNABLE_FOUND"));
    markedLayout_.clear();
    return;
  }
  const int steps = static_cast<int>(positions - *index);
  markedLayout_.clear();
  model.withdrawSteps(steps);
}

}  // namespace vorlane
