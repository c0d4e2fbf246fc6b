/*
 * Builds list rows of three kinds (menu, ranking and saved game) from one class, and shortens text
 * to fit a given width. createCell checks the size and kind, and init then lays down a background
 * and a separator and hands over to one builder according to cellKind. Each builder works inwards
 * from fixed columns at the row's edges and gives the remaining width to the title. Labels are
 * created empty or emptied once measured, so a row has no text of its own until it is filled in.
 */
#include "content/TableCell.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/ImagePath.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kSeparatorInset = 40;
constexpr float kSeparatorHeight = 4;

// Width of `text` in the label's font.
float textWidth(const Label& label, const std::string& text) {
  // Measured from the label's style alone, so trial lengths can be tested without changing what
  // the label shows.
  return Engine::current()->textMeasurer().measure(label.style(), text, 0).width;
}

// The box is fixed here, so later texts are aligned inside it and its position need not be worked
// out again.
Ref<Label> boxLabel(const std::string& sizingText, float fontSize, HAlign h, VAlign v, Size box) {
  auto label = Label::create(sizingText, fontSize, TableCell::kText);
  label->setAlignment(h, v);
  label->setBoxSize(box);
  return label;
}

// Drops the last character of UTF-8 text (a whole code point).
void dropLastCharacter(std::string& text) {
  if (text.empty()) return;
  // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them finds the lead
  // byte. For "aé" (61 C3 A9) it passes A9, stops at C3 and leaves "a"; cutting one byte would
  // leave a broken character.
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

}  // namespace

// A width of zero or less means no limit. Otherwise characters are dropped from the end until the
// rest fits together with the ellipsis; if none fits, the ellipsis stands alone, even when it is
// wider than the limit.
void setTextFitting(Label& label, const std::string& text, float width) {
  if (width <= 0 || textWidth(label, text) <= width) {
    label.setText(text);
    return;
  }
  static const std::string kEllipsis = "\u2026";
  std::string shortened = text;
  while (!shortened.empty() && textWidth(label, shortened + kEllipsis) > width) dropLastCharacter(shortened);
  label.setText(shortened + kEllipsis);
}

Ref<TableCell> TableCell::createCell(float width, float height, TableCellType kind) {
  if (width <= 0 || height <= 0) {
    logError("list row: the size must be positive");
    return nullptr;
  }
  // The switch in init() has no default, so a kind let through here without a case there would
  // give a row with no content.
  if (kind != TableCellSavedGame && kind != TableCellMenu && kind != TableCellRanking) {
    logError("list row: unknown kind " + std::to_string(static_cast<int>(kind)));
    return nullptr;
  }
  auto cell = makeRef<TableCell>(width, height, kind);
  if (!cell->init()) return nullptr;
  return cell;
}

TableCell::TableCell(float w, float h, TableCellType kind) : cellKind(kind), width(w), height(h) {}

bool TableCell::init() {
  setContentSize({width, height});
  background = ColorLayer::create(kWhite, {width, height});
  addChild(background, -1);
  // Inset on both sides: a row 1440 wide gets a line of 1360. Below 80 the difference would be
  // negative, hence the floor at 0.
  separator = ColorLayer::create(kSeparator, {std::max(0.0f, width - 2 * kSeparatorInset), kSeparatorHeight});
  separator->setPosition(kSeparatorInset, 0);
  addChild(separator, 1);
  switch (cellKind) {
    case TableCellMenu:
      buildMenuRow();
      break;
    case TableCellRanking:
      buildRankingRow();
      break;
    case TableCellSavedGame:
      buildSavedGameRow();
      break;
  }
  return true;
}

void TableCell::buildMenuRow() {
  if (auto arrow = Sprite::create(getImagePathWidthName("cell_arrow.png"))) {
    arrow->setPosition(width - 40 - arrow->contentSize().width / 2, height / 2);
    addChild(arrow);
  }
  titleLabel = boxLabel("", 65, HAlign::Left, VAlign::Middle, {width - 120, height});
  titleLabel->setPosition(60 + (width - 120) / 2, height / 2);
  addChild(titleLabel);
}

void TableCell::buildRankingRow() {
  // The boxes are as wide as the widest text they take; the name fills what is left between.
  numberLabel = Label::create("99999", 50, kText);
  // The width must be read while the sample digits are still in the label, before the box is set
  // and the text emptied.
  const float numberWidth = numberLabel->contentSize().width + 5;
  numberLabel->setAlignment(HAlign::Right, VAlign::Middle);
  numberLabel->setBoxSize({numberWidth, height});
  numberLabel->setPosition(numberWidth / 2 + 20, height / 2);
  numberLabel->setText("");
  addChild(numberLabel);

  // Running left edge for what comes next. With numberWidth 150 the number's box ends at 170, so
  // the icon starts at 250; without the icon picture the name moves into its place.
  float iconRight = numberLabel->position().x + numberWidth / 2 + 80;
  iconSprite = Sprite::create(getImagePathWidthName("default-head.png"));
  if (iconSprite) {
    iconSprite->setScale(0.6f);
    const float iconWidth = iconSprite->contentSize().width * 0.6f;
    iconSprite->setPosition(iconRight + iconWidth / 2, height / 2);
    iconRight += iconWidth;
    addChild(iconSprite);
  }

  const float visibleWidth = Engine::current()->visibleSize().width;
  valueLabel = Label::create("00000000", 50, kText);
  const float valueWidth = valueLabel->contentSize().width + 5;
  valueLabel->setAlignment(HAlign::Left, VAlign::Middle);
  valueLabel->setBoxSize({valueWidth, height});
  // Placed from the visible screen's width, not the row's own.
  valueLabel->setPosition(visibleWidth - 20 - valueWidth / 2, height / 2);
  valueLabel->setText("");
  addChild(valueLabel);

  // A long name cut short to its box would otherwise touch the head icon and the value.
  constexpr float kNameGap = 24;
  iconRight += kNameGap;
  const float valueLeft = valueLabel->position().x - valueWidth / 2 - kNameGap;
  const float titleWidth = std::max(1.0f, valueLeft - iconRight);
  titleLabel = boxLabel(" ", 65, HAlign::Centre, VAlign::Middle, {titleWidth, height});
  titleLabel->setPosition(iconRight + titleWidth / 2, height / 2);
  addChild(titleLabel);
}

void TableCell::buildSavedGameRow() {
  unmarkedMark = Sprite::create(getImagePathWidthName("item-select-n.png"));
  markedMark = Sprite::create(getImagePathWidthName("item-select-y.png"));
  // The fallback width keeps the columns computable when the picture is missing. In a row 1440
  // wide, 72 puts the mark's centre at 1344 and ends the text column at 1248.
  const float markWidth = unmarkedMark ? unmarkedMark->contentSize().width : 72;
  const float markCentre = width - 60 - markWidth / 2;
  for (const auto& mark : {unmarkedMark, markedMark}) {
    if (!mark) continue;
    mark->setPosition(markCentre, height / 2);
    // Both marks share one spot and start hidden, so a new row shows neither.
    mark->setVisible(false);
    addChild(mark, 1);
  }

  numberLabel = Label::create("999", 70, kText);
  const float numberWidth = numberLabel->contentSize().width + 5;
  numberLabel->setAlignment(HAlign::Left, VAlign::Middle);
  numberLabel->setBoxSize({numberWidth, height});
  numberLabel->setPosition(numberWidth / 2 + 60, height / 2);
  numberLabel->setText("");
  addChild(numberLabel);

  const float columnLeft = numberLabel->position().x + numberWidth / 2 + 5;
  const float columnWidth = std::max(1.0f, (markCentre - markWidth / 2) - 60 - columnLeft);
  titleLabel = boxLabel("", 70, HAlign::Left, VAlign::Bottom, {columnWidth, height / 2});
  // The title sits at the bottom of the upper half and the detail at the top of the lower half, so
  // the two lines meet mid-row. The detail's extra 15 keeps them apart: at height 200 the title's
  // box ends at 100 and the detail's starts at 85.
  titleLabel->setPosition(columnLeft + columnWidth / 2, height * 3 / 4);
  addChild(titleLabel);
  detailLabel = boxLabel("", 45, HAlign::Left, VAlign::Top, {columnWidth, height / 2});
  detailLabel->setColor(kDetailText);
  detailLabel->setPosition(columnLeft + columnWidth / 2, height / 4 - 15);
  addChild(detailLabel);
}

void TableCell::setHighlight() { background->setColor(kHighlight); }

void TableCell::resetHighlight() { background->setColor(kWhite); }

}  // namespace vorlane
