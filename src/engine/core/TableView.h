#pragma once
// A vertical list of rows on a scroll view, index 0 at the top. Rows are all as high as
// cellSizeForTable says unless the data source gives a row its own height. Only the rows on screen
// exist as nodes; rows scrolled away wait in a queue for reuse (dequeueCell), so a list of
// 15000 rows costs no more than a screenful. The data source hands out rows; the delegate
// hears of taps and of the pressed row.

#include <cstddef>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/ScrollView.h"

namespace vorlane::engine {

class TableView;

class TableViewCell : public Node {
 public:
  static Ref<TableViewCell> create() { return makeRef<TableViewCell>(); }
  const char* kind() const override { return "TableViewCell"; }
  // The row this cell shows; only valid while it is on the table.
  std::size_t index() const { return index_; }

 private:
  friend class TableView;
  std::size_t index_ = 0;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size cellSizeForTable(TableView& table) = 0;
  virtual Ref<TableViewCell> tableCellAtIndex(TableView& table, std::size_t index) = 0;
  virtual std::size_t numberOfCellsInTableView(TableView& table) = 0;
  // A row's own size, for lists whose rows differ in height; asked once per row on reloadData.
  virtual Size tableCellSizeForIndex(TableView& table, std::size_t) { return cellSizeForTable(table); }
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void tableCellTouched(TableView& table, TableViewCell& cell) = 0;
  virtual void tableCellHighlight(TableView&, TableViewCell&) {}
  virtual void tableCellUnhighlight(TableView&, TableViewCell&) {}
};

class TableView : public ScrollView {
 public:
  static Ref<TableView> create(TableViewDataSource* source, Size viewSize);
  TableView(TableViewDataSource* source, Size viewSize);
  const char* kind() const override { return "TableView"; }

  void setDataSource(TableViewDataSource* source) { source_ = source; }
  void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }

  // Asks the data source again for everything and shows the top of the list.
  void reloadData();
  // Asks again for one row if it is on screen.
  void updateCellAtIndex(std::size_t index);
  // A cell no longer on screen, for the data source to fill; none when the queue is empty.
  Ref<TableViewCell> dequeueCell();
  // The cell on screen for a row, or none.
  TableViewCell* cellAtIndex(std::size_t index) const;
  std::size_t cellCount() const { return count_; }
  // Scrolls so that the row is at the top of the view (as far as the list allows).
  void scrollToIndex(std::size_t index, bool animated = false);

  void onEnter() override;

 protected:
  void didScroll() override;
  void touchBeganAt(Point world) override;
  void dragDidStart() override;
  void touchEndedAt(Point world, bool wasTap) override;

 private:
  void layoutCells();
  void recycle(std::size_t index);
  TableViewCell* cellAtPoint(Point world) const;
  float rowTop(std::size_t index) const;
  float rowHeight(std::size_t index) const;

  TableViewDataSource* source_;           // non-owning
  TableViewDelegate* delegate_ = nullptr;  // non-owning
  std::size_t count_ = 0;
  Size cellSize_;
  // Distance from the list's top to each row's top edge, and to the list's end (count_ + 1
  // entries); empty while every row is cellSize_ high.
  std::vector<float> rowOffsets_;
  std::map<std::size_t, Ref<TableViewCell>> shown_;
  std::deque<Ref<TableViewCell>> spare_;
  Ref<TableViewCell> pressed_;
};

}  // namespace vorlane::engine
