#pragma once
// The saved-games page: every game saved under a name, oldest at the top and numbered from the
// newest ("1." at the bottom). A tap opens the game on a play page of its own; the button at
// the bottom switches to delete mode, where taps mark rows, and leaving it deletes the marked
// files. The folder is scanned on a worker (FileFinder) behind a spinner; a folder that cannot
// be read lists nothing. The list is read once per opening.

#include <string>
#include <vector>

#include "content/TableCell.h"
#include "engine/core/Label.h"
#include "engine/core/TableView.h"
#include "play/SavedItem.h"
#include "shell/SceneBase2.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/HeaderLayer.h"
#include "widgets/TextButton.h"

namespace vorlane {

class LoadGameScene : public SceneBase2,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
 public:
  static constexpr float kRowHeight = 285;
  static constexpr float kBottomBarHeight = 200;
  static constexpr engine::Size kDeleteButtonSize{400, 200};
  static constexpr engine::Color kBottomBar{226, 226, 226, 255};
  static constexpr engine::Color kDeleteButton{75, 196, 185, 255};
  // How often the page looks whether the scan has ended.
  static constexpr float kPollSeconds = 0.1f;

  static engine::Ref<engine::Scene> createScene(const std::string& directory, SceneSwitchType switchType);
  LoadGameScene() = default;
  const char* kind() const override { return "LoadGameScene"; }
  bool init(const std::string& directory, SceneSwitchType switchType);

  void startLoadList();
  // Fills the list once the scan has ended; the argument is the scheduler's.
  void updateList(float seconds);
  void deleteAndSaveButtonClicked(engine::Node* sender);
  // Deletes the files of the items from..to (clamped) and drops them from the list.
  void removeItemFromIndex(int from, int to);

  // TableViewDataSource and TableViewDelegate.
  engine::Size cellSizeForTable(engine::TableView& table) override;
  engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, std::size_t index) override;
  std::size_t numberOfCellsInTableView(engine::TableView& table) override;
  void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;
  void tableCellHighlight(engine::TableView& table, engine::TableViewCell& cell) override;
  void tableCellUnhighlight(engine::TableView& table, engine::TableViewCell& cell) override;

  // What the page shows, for tests.
  const std::vector<engine::Ref<SavedItem>>& items() const { return items_; }
  engine::Label* emptyLabel() const { return emptyLabel_.get(); }
  ActivityIndicator* spinner() const { return spinner_.get(); }
  engine::TableView* listView() const { return listView_.get(); }
  TextButton* deleteButton() const { return deleteButton_.get(); }
  bool normalMode() const { return normalMode_; }
  bool isLoading() const { return loading_; }

 private:
  void reloadKeepingOffset();
  // The window was resized: header, bar and list are placed again; the rows and the mode stay.
  void visibleSizeDidChange() override;
  void showEmpty();

  std::string directory_;
  std::vector<engine::Ref<SavedItem>> items_;
  engine::Ref<HeaderLayer> header_;
  engine::Ref<engine::Label> emptyLabel_;
  engine::Ref<ActivityIndicator> spinner_;
  engine::Ref<engine::TableView> listView_;
  engine::Ref<TextButton> deleteButton_;
  bool normalMode_ = true;
  bool loading_ = true;
};

}  // namespace vorlane
