// The answer page: its header, the solve behind a waiting panel, stepping and copying the answer.

#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/HostBridge.h"
#include "play/AnswerText.h"
#include "play/MenuLayer.h"
#include "solver/EngineWrapper.h"
#include "storage/Utility.h"
#include "widgets/ImageButton.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/StatusLayers.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

// Runs the answer page: a header and waiting panel go up, a solver request is started for
// browseLayout_, and its callback either lays out the board with the found moves or shows an error
// panel. browseEngine_ marks the one request whose answer is still wanted, and answerMoves_ stays
// empty until a solution has been shown, so copying does nothing before then. The solver callback
// also serves the separate timing request in breakEngine_, told apart by its context pointer. On a
// page with a game in play, the answer button takes the current layout and pushes a new browse
// page for it.
void PlayScene::setNormalHeaderBar() {
  const Size visible = Engine::current()->visibleSize();
  answerHeader_ = PageHeaderLayer::createHeader([this] { mainHeadDelegateGoback(); },
                                                localized("BREAK_PUZZLE_ANSWER_PAGE_TITLE"));
  if (!answerHeader_) return;
  answerHeader_->setName("answerheader");
  // The y position is the header's lower edge: a 1920 high view with a 120 high header gives 1800,
  // so the header ends flush with the top.
  answerHeader_->setPosition(0, visible.height - answerHeader_->contentSize().height);
  if (ImageButton* menu = answerHeader_->AddRightImageButton_1("menu-normal-btn.png", "menu-normal-btn-press.png",
                                                               [this] { showPopupMenu(); })) {
    menu->setName("answermenu");
  }
  addChild(answerHeader_, 4);
}

// Both panels share the centre and depth 6, above the header's 4. The waiting panel is left
// visible from the start, while the error panel stays hidden until showAnswerError gives it its
// text.
void PlayScene::buildAnswerPanels() {
  const Size visible = Engine::current()->visibleSize();
  const Point centre{visible.width / 2, visible.height / 2};
  waitLayer_ = WaitLayer::createLayer(localized("BREAK_WAIT_LAYER_TEXT"));
  if (waitLayer_) {
    waitLayer_->setName("answerwait");
    waitLayer_->setPosition(centre);
    addChild(waitLayer_, 6);
  }
  errorLayer_ = ErrorLayer::createLayer(localized("BREAK_ERROR_NO_SOLUTION"));
  if (errorLayer_) {
    errorLayer_->setName("answererror");
    errorLayer_->setPosition(centre);
    errorLayer_->setVisible(false);
    addChild(errorLayer_, 6);
  }
}

void PlayScene::showAnswerError(const char* key) {
  if (!errorLayer_) return;
  errorLayer_->setText(localized(key));
  errorLayer_->setVisible(true);
}

// The flag is set before the reference is dropped, since afterwards this page can no longer reach
// the request. With browseEngine_ empty, a late answer also fails the context comparison in
// didSolveFinishedWith.
void PlayScene::cancelBrowseEngine() {
  if (!browseEngine_) return;
  browseEngine_->cancelled = true;
  browseEngine_.reset();
}

void PlayScene::startSolveTheEndgame(float) {
  cancelBrowseEngine();
  browseEngine_ = EngineWrapper::createWithEndgame(browseLayout_, false, this);
  // A true result means the answer arrives later through didSolveFinishedWith, so the waiting
  // panel stays up.
  if (browseEngine_ && browseEngine_->solve()) return;
  // No worker could start: nothing will ever answer, so the panel must not keep waiting.
  browseEngine_.reset();
  logError("the answer page could not start the solver");
  if (waitLayer_) waitLayer_->setVisible(false);
  showAnswerError("BREAK_ERROR_FAIL");
}

void PlayScene::updatBrowseBoardWith(const std::vector<HintResult*>& hints) {
  if (!board_) buildBoard();
  std::vector<Move> moves;
  moves.reserve(hints.size());
  // Null records are skipped, so the move list can be shorter than the hints.
  for (const HintResult* hint : hints) {
    if (hint) moves.push_back(moveFromHint(*hint));
  }
  const LoadResult shown = board_->model().updateBrowserWithMoves(browseLayout_, moves);
  if (!shown.startedPlay()) {
    // The solver took a layout the table cannot lay out: there is nothing to step through.
    logError("the answer's layout cannot be laid out: " + shown.message);
    board_->setVisible(false);
    showAnswerError("BREAK_ERROR_FAIL");
    return;
  }
  // A toolbar that already exists is kept, and one is added only once there is an answer to step
  // through.
  if (!toolbar_) setToolbar(ToolbarAnswer);
  // Stored last: a layout that was refused above leaves the copy command with its previous list.
  answerMoves_ = std::move(moves);
}

void PlayScene::didSolveFinishedWith(int status, const std::vector<HintResult*>& results, void* context) {
  if (context == nullptr) return;
  // The context must be the very request still held; an answer from a cancelled or replaced one
  // matches neither field and is ignored.
  if (browseEngine_ && context == browseEngine_.get()) {
    // The records belong to the request: it stays alive until this call is over.
    const std::shared_ptr<EngineWrapper> answered = std::move(browseEngine_);
    if (waitLayer_) waitLayer_->setVisible(false);
    if (status == kStatusSolved) {
      updatBrowseBoardWith(results);
    } else {
      showAnswerError(status == kStatusNoSolution ? "BREAK_ERROR_NO_SOLUTION" : "BREAK_ERROR_FAIL");
    }
    return;
  }
  if (!breakEngine_ || context != breakEngine_.get()) return;
  // Milliseconds from the start of the request to this callback, whatever the status: started at
  // 5000 and answered at 5340 gives 340. It replaces the default set before the request began.
  breakTime_ = static_cast<int>(Utility::getMillSecond() - breakStartTime_);
  breakEngine_.reset();
}

void PlayScene::toolbarLayerAnswer() {
  if (feature_ == FeatureBrowse || !board_) return;
  // A won game has nothing left to answer: not even the button's sound.
  if (board_->model().isGameOver()) return;
  Endgame layout;
  board_->model().getEndgamesFromBoard(layout);
  if (layout.size() == 10) {
    noteAnswerForStats();
    auto scene = createBrowseScene(layout);
    // The page is pushed only if the new scene really contains a play scene; otherwise the player
    // stays here and just hears the button.
    if (findIn(scene.get()) != nullptr) {
      Engine::current()->pages().push(scene, PageTransition::slideInFromRight(kSlideSeconds));
    }
  }
  playSound("btn");
}

void PlayScene::toolbarLayerPrevStep() {
  if (board_) board_->model().prevMove();
}

void PlayScene::toolbarLayerNextStep() {
  if (board_) board_->model().nextMove();
}

void PlayScene::showPopupMenu() {
  if (!answerHeader_) return;
  std::vector<Ref<SdMenuItem>> items;
  items.push_back(SdMenuItem::create(localized("MENU_TITLE_COPY_ANSWER"),
                                     [this](const std::string& payload) { popupMenuCopyAnswer(payload); }));
  // The arrow points up at the menu button from the header's lower edge.
  const Point button = answerHeader_->getAnchorPosForRight_1();
  // The button's offset is relative to the header, so the header's x is added: a header at 0 and a
  // button at 980 give 980.
  const Point anchor{answerHeader_->position().x + button.x, answerHeader_->position().y};
  if (auto menu = MenuLayer::create(std::move(items), this, MenuDropDown, anchor)) {
    menu->showOn(*this);
    menu->show();
  }
  playSound("btn");
}

void PlayScene::popupMenuCopyAnswer(const std::string&) {
  if (answerMoves_.empty()) return;
  const AnswerTexts texts{localized("COPY_ANSWER_MOVE_TO"), localized("COPY_ANSWER_TO_TEMP"),
                          localized("COPY_ANSWER_TO_EMPTY"), localized("COPY_ANSWER_TO_OUT"),
                          localized("COPY_ANSWER_EXPLAIN")};
  HostBridge::copyString(buildAnswerText(answerMoves_, texts));
  // The host gives no word on whether the clipboard took it.
  requestShowNotifyDlgWithText(localized("COPY_ANSWER_SUCCEED"));
}

}  // namespace vorlane
