#pragma once
// The view of one settings row: its grey background (two shades when the switch has an
// explanation), the title, the switch picture or the entry's arrow, the explanation, and the
// line along the bottom. Built once and laid out again for each row it shows.

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/TableView.h"
#include "shell/SettingItem.h"

namespace vorlane {

class SettingCell : public engine::TableViewCell {
 public:
  static constexpr float kRowHeight = 200;
  static constexpr float kRowWithDetailHeight = 350;
  static constexpr float kSideMargin = 50;
  static constexpr float kTitleFontSize = 65;
  static constexpr float kDetailFontSize = 45;
  static constexpr float kLineHeight = 4;
  static constexpr engine::Color kUpperBackground{238, 238, 238, 255};
  static constexpr engine::Color kLowerBackground{220, 220, 220, 255};
  static constexpr engine::Color kPressedBackground{222, 222, 222, 255};
  static constexpr engine::Color kDetailText{153, 153, 153, 255};

  static engine::Ref<SettingCell> createCell();
  const char* kind() const override { return "SettingCell"; }
  std::string text() const override { return title_ ? title_->text() : std::string(); }

  // 350 for a switch with an explanation, 200 for the others; an explanation too long for its
  // half (a narrow window, a long translation) makes its row taller rather than spill over.
  static float heightFor(const SettingItem& item, float width);
  void updateCellWithItem(SettingItem* item, float width);
  // The row under the finger looks pressed until it is let go.
  void setHighlighted(bool highlighted);

  engine::Label* title() const { return title_.get(); }
  engine::Label* detail() const { return detail_.get(); }
  // The switch picture or the arrow.
  engine::Sprite* accessory() const { return accessory_.get(); }

 private:
  bool init();

  engine::Ref<engine::ColorLayer> upper_, lower_, middleLine_, bottomLine_;
  engine::Ref<engine::Label> title_, detail_;
  engine::Ref<engine::Sprite> accessory_;
};

}  // namespace vorlane
