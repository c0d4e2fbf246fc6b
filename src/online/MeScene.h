#pragma once
// The "me" page: the player's head icon, name and score on a panel (or, logged out, an
// invitation to log in or register that opens the register page), and a list of two further
// pages, the saved games and the feedback. Tapping the icon changes it; the new icon is kept
// locally and sent to the server, whose answer does not matter.

#include <string>
#include <vector>

#include "engine/core/TableView.h"
#include "online/ExtendHttpProtocolDelegate.h"
#include "online/RegInforItem.h"
#include "shell/SceneBase2.h"
#include "widgets/HeaderLayer.h"

namespace vorlane {

class MeScene : public SceneBase2,
                public ExtendHttpProtocolDelegate,
                public engine::TableViewDataSource,
                public engine::TableViewDelegate {
 public:
  static constexpr float kPanelHeight = 490;
  static constexpr float kRowHeight = 200;

  static engine::Ref<engine::Scene> createScene();
  static engine::Ref<MeScene> create();
  ~MeScene() override;
  const char* kind() const override { return "MeScene"; }

  // Rebuilds the panel from the stored account.
  void updatePageData();
  void headIconChanged();
  void backClicked();
  // The window was resized: the page is laid out again for the new width.
  void visibleSizeDidChange() override;

  void didReceiveResponseData(const std::string&, int, const std::string&, void*) override {}
  engine::Size cellSizeForTable(engine::TableView& table) override;
  engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, std::size_t index) override;
  std::size_t numberOfCellsInTableView(engine::TableView&) override { return entries_.size(); }
  void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;
  void tableCellHighlight(engine::TableView& table, engine::TableViewCell& cell) override;
  void tableCellUnhighlight(engine::TableView& table, engine::TableViewCell& cell) override;

  engine::Node* panel() const { return panel_.get(); }
  engine::TableView* table() const { return table_.get(); }
  int currentHeadIndex() const { return currentHeadIndex_; }
  const std::string& updateHeadTag() const { return updateHeadTag_; }

 private:
  bool layoutParts();
  bool init();
  void openHeadPage();

  engine::Ref<HeaderLayer> header_;
  engine::Ref<engine::Node> panel_;
  engine::Ref<engine::TableView> table_;
  std::vector<std::string> entries_;
  engine::Ref<RegInforItem> headChoice_ = RegInforItem::create();
  int currentHeadIndex_ = -1;
  std::string updateHeadTag_;
};

}  // namespace vorlane
