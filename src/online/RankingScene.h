#pragma once
// The ranking page: the server's list of players twenty at a time, the logged-in player's own
// entry on top. The first page loads as the page opens; the next one whenever the list is
// scrolled to its end, for as long as the server says there are more. Anyone may look; the
// entry rule with its one-time register offer is online::openRankingEntry.

#include <string>
#include <vector>

#include "engine/core/TableView.h"
#include "online/ExtendHttpProtocolDelegate.h"
#include "online/RankingItem.h"
#include "online/RankingPageType.h"
#include "shell/SceneBase2.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/StatusLayers.h"

namespace vorlane {

class RankingScene : public SceneBase2,
                     public ExtendHttpProtocolDelegate,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
 public:
  static constexpr int kRowsPerPage = 20;
  static constexpr float kRowHeight = 200;
  static constexpr float kFirstFetchDelay = 0.4f;
  // How near the end of the list (in design pixels) scrolling asks for the next page.
  static constexpr float kLoadMoreSlack = 5;
  static constexpr int kNoticeDepth = 450;
  static constexpr float kTitleMargin = 16;

  static engine::Ref<engine::Scene> createScene(RankingPageType type);
  static engine::Ref<RankingScene> create(RankingPageType type);
  explicit RankingScene(RankingPageType type) : pageType_(type) {}
  ~RankingScene() override;
  const char* kind() const override { return "RankingScene"; }

  void startFetchData();
  void backClicked();

  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void* context) override;
  engine::Size cellSizeForTable(engine::TableView& table) override;
  engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, std::size_t index) override;
  std::size_t numberOfCellsInTableView(engine::TableView& table) override;
  void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}
  // The window was resized: the page is laid out again around the rows it has.
  void visibleSizeDidChange() override;

  // What the page shows, own entry first.
  const std::vector<engine::Ref<RankingItem>>& items() const { return items_; }
  RankingPageType pageType() const { return pageType_; }
  int lastPage() const { return lastPage_; }
  bool hasMore() const { return hasMore_; }
  bool isFetching() const { return fetching_; }
  engine::TableView* table() const { return table_.get(); }
  WaitLayer* waitLayer() const { return wait_.get(); }
  ErrorLayer* errorLayer() const { return error_.get(); }
  LoadingLayer* loadingLayer() const { return loading_.get(); }
  InforNotifyLayer* notice() const { return notice_.get(); }

 private:
  void makeTable();
  bool init();
  void tableScrolled();
  void rebuildItems();
  std::string localized(const std::string& key) const;

  RankingPageType pageType_;
  engine::Ref<PageHeaderLayer> header_;
  engine::Ref<WaitLayer> wait_;
  engine::Ref<ErrorLayer> error_;
  engine::Ref<engine::TableView> table_;
  engine::Ref<LoadingLayer> loading_;
  engine::Ref<InforNotifyLayer> notice_;
  engine::Ref<RankingItem> own_;
  std::vector<engine::Ref<RankingItem>> rows_, items_;
  int lastPage_ = -1;
  bool hasMore_ = false;
  bool fetching_ = false;
  bool quietScroll_ = false;
  std::string fetchTag_;
  float firstPageHeight_ = 0;
};

}  // namespace vorlane
