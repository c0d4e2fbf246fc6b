/*
 * Shows a long list with cell nodes only for the rows that overlap the view. reloadData reads the
 * row count and heights from the data source and sizes the container; layoutCells turns the scroll
 * offset into a first and last row, recycles cells outside that range and asks the source for the
 * missing ones. Cells move between shown_, keyed by row, and the spare_ queue, from which the
 * source may take them back. Layout runs after a reload, on scrolling and as a scheduled step, so
 * a row already shown is left as it is. A press is held in pressed_ until the touch ends, a drag
 * starts or its cell leaves the view.
 */
#include "engine/core/TableView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace vorlane::engine {

Ref<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
  return makeRef<TableView>(source, viewSize);
}

TableView::TableView(TableViewDataSource* source, Size viewSize)
    : ScrollView(viewSize, Direction::Vertical), source_(source) {}

void TableView::onEnter() {
  ScrollView::onEnter();
  // The spring-back after a scroll moves the rows by an action; follow it every frame.
  schedule("table.layout", [this](float) { layoutCells(); }, 0);
}

// Container y grows upward, so tops are measured down from the inner height: with 320 and rows of
// 40, row 2 has its top at 240.
float TableView::rowTop(std::size_t index) const {
  if (!rowOffsets_.empty()) return innerSize().height - rowOffsets_[std::min(index, rowOffsets_.size() - 1)];
  return innerSize().height - static_cast<float>(index) * cellSize_.height;
}

float TableView::rowHeight(std::size_t index) const {
  if (rowOffsets_.empty() || index + 1 >= rowOffsets_.size()) return cellSize_.height;
  return rowOffsets_[index + 1] - rowOffsets_[index];
}

void TableView::reloadData() {
  for (auto& [index, cell] : shown_) {
    cell->removeFromParent(Cleanup::No);
    spare_.push_back(cell);
  }
  shown_.clear();
  pressed_ = nullptr;
  count_ = source_ ? source_->numberOfCellsInTableView(*this) : 0;
  cellSize_ = source_ ? source_->cellSizeForTable(*this) : Size{};
  // layoutCells divides by this height, so a list without a usable one becomes empty and gets a
  // harmless divisor of 1.
  if (cellSize_.height <= 0) {
    if (count_ > 0) logError("TableView: rows must have a positive height");
    count_ = 0;
    cellSize_.height = 1;
  }
  rowOffsets_.clear();
  float listHeight = count_ * cellSize_.height;
  float listWidth = cellSize_.width;
  for (std::size_t i = 0; i < count_; ++i) {
    const Size own = source_->tableCellSizeForIndex(*this, i);
    // While rowOffsets_ is empty the rows are found by plain division. Once it has begun, rows of
    // the common height must be added too.
    if (own.height == cellSize_.height && rowOffsets_.empty()) continue;
    if (rowOffsets_.empty()) {
      // The first row of another height: every row from here on gets its offset.
      rowOffsets_.reserve(count_ + 1);
      // For heights 40, 40, 60, 40 this writes 0, 40, 80 at row 2; the rows then add 140 and 180,
      // the last being the list's end.
      for (std::size_t k = 0; k <= i; ++k) rowOffsets_.push_back(static_cast<float>(k) * cellSize_.height);
    }
    float height = own.height;
    if (height <= 0) {
      logError("TableView: row " + std::to_string(i) + " must have a positive height");
      height = cellSize_.height;
    }
    listWidth = std::max(listWidth, own.width);
    rowOffsets_.push_back(rowOffsets_.back() + height);
  }
  if (!rowOffsets_.empty()) listHeight = rowOffsets_.back();
  // Short lists start at the top of the view.
  float height = std::max(contentSize().height, listHeight);
  setInnerSize({std::max(contentSize().width, listWidth), height});
  layoutCells();
}

void TableView::didScroll() { layoutCells(); }

void TableView::recycle(std::size_t index) {
  auto it = shown_.find(index);
  if (it == shown_.end()) return;
  // This reference keeps the cell alive once the map entry is gone.
  Ref<TableViewCell> cell = it->second;
  shown_.erase(it);
  if (cell == pressed_) pressed_ = nullptr;
  cell->removeFromParent(Cleanup::No);
  spare_.push_back(cell);
}

void TableView::layoutCells() {
  if (!source_) return;
  if (count_ == 0) {
    // The iterator moves on before recycle erases its entry; erasing from a std::map leaves the
    // other iterators valid.
    for (auto it = shown_.begin(); it != shown_.end();) recycle((it++)->first);
    return;
  }
  // The container's y range that the view shows.
  const float low = -contentOffset().y, high = low + contentSize().height;
  const float top = innerSize().height, h = cellSize_.height;
  // Clamping comes before the cast because converting a negative float to an unsigned type is
  // undefined. count_ is at least 1 here.
  const auto clampIndex = [&](float v) {
    return static_cast<std::size_t>(std::clamp(v, 0.0f, static_cast<float>(count_ - 1)));
  };
  // The rows that overlap the distances from the list's top [top - high, top - low).
  const auto rowAt = [&](float fromTop) -> std::size_t {
    // Finds the first row that starts beyond the distance, so the row before it contains it. The
    // list-end entry is left out since no row starts there.
    const auto after = std::upper_bound(rowOffsets_.begin(), rowOffsets_.end() - 1, fromTop);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - rowOffsets_.begin() - 1));
  };
  const std::size_t first = rowOffsets_.empty() ? clampIndex(std::floor((top - high) / h))
                                                : std::min(rowAt(top - high), count_ - 1);
  // The lower edge is exclusive: with rows of 40, a view covering distances 0 to 80 ends at
  // ceil(2) - 1 = row 1, and one covering 0 to 100 at row 2. nextafter does the same for the
  // offset table.
  const std::size_t last = rowOffsets_.empty() ? clampIndex(std::ceil((top - low) / h) - 1)
                                               : std::min(rowAt(std::nextafter(top - low, -1e30f)), count_ - 1);
  // Recycling comes first so that the source can dequeue these cells for the rows that enter in
  // the same pass.
  for (auto it = shown_.begin(); it != shown_.end();) {
    std::size_t index = (it++)->first;
    if (index < first || index > last) recycle(index);
  }
  for (std::size_t i = first; i <= last; ++i) {
    if (shown_.count(i)) continue;
    Ref<TableViewCell> cell = source_->tableCellAtIndex(*this, i);
    // A row without a cell stays blank and is asked for again at the next layout.
    if (!cell) continue;
    // A data source that made a new cell instead of reusing one leaves the spare unused.
    std::erase(spare_, cell);
    if (cell->parent()) cell->removeFromParent(Cleanup::No);
    cell->index_ = i;
    cell->setAnchorPoint({0, 0});
    cell->setIgnoresAnchorForPosition(false);
    const float rowH = rowHeight(i);
    cell->setContentSize({cellSize_.width, rowH});
    cell->setPosition(0, rowTop(i) - rowH);
    container().addChild(cell);
    shown_[i] = cell;
  }
}

// Recycling leaves a gap that layoutCells fills from the source. Row heights are not read again; a
// changed height needs reloadData.
void TableView::updateCellAtIndex(std::size_t index) {
  if (!shown_.count(index)) return;
  recycle(index);
  layoutCells();
}

Ref<TableViewCell> TableView::dequeueCell() {
  if (spare_.empty()) return nullptr;
  Ref<TableViewCell> cell = spare_.front();
  spare_.pop_front();
  return cell;
}

TableViewCell* TableView::cellAtIndex(std::size_t index) const {
  auto it = shown_.find(index);
  return it == shown_.end() ? nullptr : it->second.get();
}

void TableView::scrollToIndex(std::size_t index, bool animated) {
  if (count_ == 0) return;
  index = std::min(index, count_ - 1);
  // Row top at the view's top: container y + rowTop = view height.
  float y = contentSize().height - rowTop(index);
  // With a view of 100, an inner height of 320 and rows of 40, row 2 gives 100 - 240 = -140. Row 7
  // gives 60 and is held at 0, where the list's end meets the view's bottom.
  setContentOffset({0, std::clamp(y, minOffset().y, 0.0f)}, animated);
}

TableViewCell* TableView::cellAtPoint(Point world) const {
  for (const auto& [index, cell] : shown_)
    if (cell->hitTest(world)) return cell.get();
  return nullptr;
}

void TableView::touchBeganAt(Point world) {
  pressed_ = Ref<TableViewCell>(cellAtPoint(world));
  if (pressed_ && delegate_) delegate_->tableCellHighlight(*this, *pressed_);
}

void TableView::dragDidStart() {
  if (pressed_ && delegate_) delegate_->tableCellUnhighlight(*this, *pressed_);
  pressed_ = nullptr;
}

void TableView::touchEndedAt(Point world, bool wasTap) {
  // Taking the cell out first keeps it alive through both delegate calls, even if one of them
  // reloads the table.
  Ref<TableViewCell> pressed = std::move(pressed_);
  pressed_ = nullptr;
  if (!pressed) return;
  if (delegate_) delegate_->tableCellUnhighlight(*this, *pressed);
  if (wasTap && pressed->parent() && pressed->hitTest(world) && delegate_) delegate_->tableCellTouched(*this, *pressed);
}

}  // namespace vorlane::engine
