#pragma once
// The settings page: seven on/off switches and three entries (check for update, feedback,
// about) in a scrolling list under a header. A switch is stored the moment it flips and
// announced under its notice, so every page alive follows it at once.
//
//   engine.pages().push(SettingScene::createScene(), PageTransition::slideInFromRight(0.4f));

#include <vector>

#include "engine/core/TableView.h"
#include "shell/SceneBase2.h"
#include "shell/SettingCell.h"
#include "shell/SettingItem.h"

namespace vorlane {

class HeaderLayer;

class SettingScene : public SceneBase2,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
 public:
  static engine::Ref<engine::Scene> createScene();
  // The settings page inside `scene`, if it holds one.
  static SettingScene* findIn(engine::Node* scene);
  const char* kind() const override { return "SettingScene"; }

  // One row as the table of rows describes it; a switch reads its value (default 1) now.
  engine::Ref<SettingItem> createSettingItemWithType(SettingItemId id);

  // The three entries. Updates come with the system's packages on the desktop: the host is
  // asked all the same, and the player is told where updates come from.
  void settingCheckUpdate();
  void settingFeedback();
  void settingAbout();

  // A resized window lays the page out again.
  void visibleSizeDidChange() override;
  // The up and down arrows scroll the page, as the wheel does.
  void onKeyReleased(int keyCode) override;

  // Flips the switch or runs the entry of row `index` (top first), as a tap on it does.
  void activateRow(std::size_t index);

  const std::vector<engine::Ref<SettingItem>>& items() const { return items_; }
  engine::TableView* tableView() const { return tableView_.get(); }
  HeaderLayer* header() const { return header_.get(); }

  // TableViewDataSource.
  engine::Size cellSizeForTable(engine::TableView& table) override;
  engine::Size tableCellSizeForIndex(engine::TableView& table, std::size_t index) override;
  engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, std::size_t index) override;
  std::size_t numberOfCellsInTableView(engine::TableView& table) override;
  // TableViewDelegate.
  void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;
  void tableCellHighlight(engine::TableView& table, engine::TableViewCell& cell) override;
  void tableCellUnhighlight(engine::TableView& table, engine::TableViewCell& cell) override;

 private:
  bool initPage();
  bool layoutPage();
  void initItems();

  engine::Ref<HeaderLayer> header_;
  engine::Ref<engine::TableView> tableView_;
  std::vector<engine::Ref<SettingItem>> items_;
};

}  // namespace vorlane
