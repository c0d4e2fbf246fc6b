#pragma once
// The rows of the online pages' lists: the ranking row (rank, head icon, name, value) and the
// "me" page's menu row (a title and an arrow). White, with a grey separator at the bottom.
// A row builds its parts once; the page fills the texts and the icon each time it hands the
// row out.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/TableView.h"

namespace vorlane {

class OnlineListRow : public engine::TableViewCell {
 public:
  static constexpr engine::Color kHighlight{237, 237, 237, 255};
  static constexpr float kNumberFontSize = 50;
  static constexpr float kTitleFontSize = 65;
  static constexpr float kIconScale = 0.6f;

  static engine::Ref<OnlineListRow> createRankingRow(float width, float height);
  static engine::Ref<OnlineListRow> createMenuRow(float width, float height);
  const char* kind() const override { return "OnlineListRow"; }

  void setHighlight();
  void resetHighlight();

  // Sets the title, shrinking the font when the text would not fit on one line.
  void setTitle(const std::string& text);
  // The ranking row's icon, by head icon index.
  void setHead(int headIndex);

  engine::Label* titleLabel() const { return title_.get(); }
  engine::Label* numberLabel() const { return number_.get(); }
  engine::Label* valueLabel() const { return value_.get(); }
  engine::Sprite* iconSprite() const { return icon_.get(); }
  int headIndex() const { return headIndex_; }

 private:
  bool initCommon(float width, float height);
  bool initRanking();
  bool initMenu();

  float width_ = 0, height_ = 0;
  engine::Ref<engine::ColorLayer> background_, separator_;
  engine::Ref<engine::Label> title_, number_, value_;
  engine::Ref<engine::Sprite> icon_;
  int headIndex_ = -2;
};

}  // namespace vorlane
