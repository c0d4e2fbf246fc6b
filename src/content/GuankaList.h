#pragma once
// The stage ladder: 15000 stages, five to a row, climbing from stage 1 at the bottom. Won
// stages fly a won flag, the current one the fight flag, the rest are locked. A tap on an
// open stage asks the delegate to play it, with the ladder as the stage source for the next
// one; the buttons at the bottom go back, jump to a stage by number and lead to the stage
// ranking. The ladder follows wins ("KNotificationGuankaFinished") and logins.
//
// Only the rows on screen exist; they are reused as the ladder scrolls. The mouse wheel and
// the up and down arrow keys scroll it too.

#include <string>

#include "content/GuankaItem.h"
#include "content/StageTableCell.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TableView.h"
#include "play/InputDataLayerDelegate.h"
#include "shell/SceneBase2.h"
#include "widgets/ConfirmLayerDelegate.h"

namespace vorlane {

class GuankaList;

// What the ladder opens on pages above it.
class GuankaListDelegate {
 public:
  // The play page for stage `position`, with `list` as its stage source.
  virtual void guankaListOpenStage(GuankaList& list, int position) = 0;
  // The stage ranking.
  virtual void guankaListOpenRanking(GuankaList& list) = 0;
  // The registration page, for a player without an account who asked for the ranking.
  virtual void guankaListOpenRegistration(GuankaList& list) = 0;

 protected:
  ~GuankaListDelegate() = default;
};

class GuankaList : public SceneBase2,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate,
                   public GuankaItemDelegate,
                   public GuankaSourceDelegate,
                   public ConfirmLayerDelegate,
                   public InputDataLayerDelegate {
 public:
  static constexpr engine::Color kPageColour{131, 196, 174, 255};
  static constexpr int kTotalNumber = 15000;
  static constexpr int kFirstRankingDialogId = 74545;
  static constexpr float kButtonBottom = 56;
  static constexpr float kButtonGap = 65;
  static constexpr const char* kStageFinishedNotification = "KNotificationGuankaFinished";
  static constexpr const char* kLoginSucceedNotification = "KNotificationLoginSucceed";

  // `delegate` is not owned: the page that opened the ladder, which stays below it.
  static engine::Ref<engine::Scene> createScene(GuankaListDelegate* delegate);
  explicit GuankaList(GuankaListDelegate* delegate) : delegate_(delegate) {}
  ~GuankaList() override;
  const char* kind() const override { return "GuankaList"; }
  bool init();

  // GuankaSourceDelegate: the stage at `position`, none when it is locked.
  engine::Ref<GuankaItem> getGuankaAtIndex(int position) override;
  // GuankaItemDelegate.
  void itemClicked(int row, int slot) override;
  // InputDataLayerDelegate: the jump dialog's answer, a stage number from 1.
  void startJumpToGuankaList(int number) override;
  // ConfirmLayerDelegate: the first visit of the ranking without an account.
  void didDialogOKClicked(engine::RefCounted* context) override;
  void didDialogExitClicked(engine::RefCounted* context) override;
  void didNotifyGuankaFinished(const engine::Notification& notification);
  void loginSucceedObserver(const engine::Notification& notification);

  void gobackButtonClicked();
  void switchButtonClicked();
  void rankButtonClicked();

  // TableViewDataSource and TableViewDelegate. Table index 0 is the top row, the last stages.
  engine::Size cellSizeForTable(engine::TableView& table) override;
  engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, std::size_t index) override;
  std::size_t numberOfCellsInTableView(engine::TableView& table) override;
  void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}

  void onKeyReleased(int keyCode) override;
  // The window was resized: the column is centred and its rows made again for the new size.
  void visibleSizeDidChange() override;

  // What the ladder shows, for tests and the benchmark.
  int currentIndex() const { return currentIndex_; }
  int rowCount() const;
  engine::TableView& listView() const { return *listView_; }
  // The ladder row on screen, or none.
  StageTableCell* rowCell(int row) const;
  // Scrolls so that ladder row `row` stands at the bottom of the screen.
  void scrollToRow(int row);

 private:
  int tableIndexOfRow(int row) const { return rowCount() - 1 - row; }
  void scrollToCurrentRow();
  void scrollBy(float dy);
  // The list and its buttons, placed for the visible size.
  void layoutColumn();
  engine::Node* addButton(const char* name, const char* image, float left, void (GuankaList::*handler)());

  GuankaListDelegate* delegate_;  // non-owning
  engine::Ref<engine::TableView> listView_;
  engine::Size rowSize_;
  int currentIndex_ = 0;
  int totalNumber_ = kTotalNumber;
};

}  // namespace vorlane
