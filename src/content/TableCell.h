#pragma once
// One row of the game's plain lists, in one of three layouts: a saved game (name, time, number
// and delete marks), a menu entry (title and arrow) and a ranking entry (place, head picture,
// name and value). A row builds its pictures and labels once; the page that hands it out for
// an index fills the texts and shows or hides the marks, so a reused row carries nothing of
// its previous index once the page has set it.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/TableView.h"

namespace vorlane {

enum TableCellType : int { TableCellSavedGame = 4, TableCellMenu = 8, TableCellRanking = 19 };

class TableCell : public engine::TableViewCell {
 public:
  static constexpr engine::Color kWhite{255, 255, 255, 255};
  static constexpr engine::Color kHighlight{237, 237, 237, 255};
  static constexpr engine::Color kSeparator{213, 213, 213, 255};
  static constexpr engine::Color kText{51, 51, 51, 255};
  static constexpr engine::Color kDetailText{153, 153, 153, 255};

  // None for a size that is not positive or an unknown kind.
  static engine::Ref<TableCell> createCell(float width, float height, TableCellType kind);
  TableCell(float width, float height, TableCellType kind);
  const char* kind() const override { return "TableCell"; }
  std::string text() const override { return titleLabel ? titleLabel->text() : std::string(); }

  void setHighlight();
  void resetHighlight();

  int index = 0;
  TableCellType cellKind;
  float width, height;
  engine::Ref<engine::ColorLayer> background;
  engine::Ref<engine::ColorLayer> separator;
  engine::Ref<engine::Label> titleLabel;
  engine::Ref<engine::Label> detailLabel;  // saved game
  engine::Ref<engine::Label> numberLabel;  // saved game, ranking
  engine::Ref<engine::Sprite> iconSprite;  // ranking
  engine::Ref<engine::Label> valueLabel;   // ranking
  engine::Ref<engine::Sprite> unmarkedMark, markedMark;  // saved game

 private:
  bool init();
  void buildMenuRow();
  void buildRankingRow();
  void buildSavedGameRow();
};

// Sets `text` on the label, cut short with an ellipsis when it is wider than `width`, so a long
// name stays on its line instead of running into its neighbours.
void setTextFitting(engine::Label& label, const std::string& text, float width);

}  // namespace vorlane
