#pragma once
// One row of the stage ladder: five stages on a stretch of road, drawn on one of three
// pictures that join into one road whatever their order. Each stage shows a flag and its
// number, coloured as won, current or locked. The row is as wide as the screen (at most 1440)
// and as high as its picture at that width; rows are reused as the ladder scrolls, so updateWith sets
// everything a row shows.

#include <array>
#include <initializer_list>
#include <string>

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/TableView.h"

namespace vorlane {

// `format` with each "%d" in turn replaced by the next number; the rest is kept as it is.
std::string fillNumbers(const std::string& format, std::initializer_list<int> numbers);

class GuankaItemDelegate {
 public:
  // A stage of a row was tapped (not dragged across).
  virtual void itemClicked(int row, int slot) = 0;

 protected:
  ~GuankaItemDelegate() = default;
};

class StageTableCell : public engine::TableViewCell {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kFontSize = 55;
  // Rows are never wider than this (the pictures' width in design pixels).
  static constexpr float kMaxWidth = 1440;
  static constexpr engine::Color kWonText{255, 232, 118, 255};
  static constexpr engine::Color kCurrentText{194, 128, 48, 255};
  static constexpr engine::Color kLockedText{220, 220, 220, 255};

  // `delegate` is not owned: the list that shows the row. None when the pictures are missing.
  static engine::Ref<StageTableCell> createCell(GuankaItemDelegate* delegate);
  explicit StageTableCell(GuankaItemDelegate* delegate) : delegate_(delegate) {}
  const char* kind() const override { return "StageTableCell"; }

  // Shows row `row` of a ladder of `total` stages when the player's current stage is `current`.
  void updateWith(int total, int current, int row);

  // The row's size on this screen.
  engine::Size rowSize() const { return contentSize(); }
  int row() const { return row_; }
  engine::Sprite& flag(int slot) const { return *slots_[static_cast<std::size_t>(slot)].flag; }
  engine::Label& label(int slot) const { return *slots_[static_cast<std::size_t>(slot)].label; }
  engine::Node& button(int slot) const { return *slots_[static_cast<std::size_t>(slot)].button; }

 private:
  struct Slot {
    engine::Ref<engine::Sprite> flag;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Node> button;
  };
  enum Flag { FlagWon, FlagCurrent, FlagLocked };

  bool init();
  void installTouch(int slot);

  GuankaItemDelegate* delegate_;  // non-owning
  int row_ = 0;
  engine::Ref<engine::Node> picture_;  // the background's layer, in picture pixels
  engine::Ref<engine::Sprite> background_;
  std::array<engine::SpriteFrame, 3> backgrounds_;
  std::array<engine::SpriteFrame, 3> flags_;
  std::array<Slot, kSlots> slots_;
  engine::Point touchStart_;
  bool moved_ = false;
};

}  // namespace vorlane
