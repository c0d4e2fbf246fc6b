#pragma once
// A menu over the page: a centred popup list (type 0), a sheet that slides up from the bottom
// edge (type 1) or a list that drops down under an anchor with an arrow (type 2). A touch on a
// row chooses its item; a touch anywhere else dismisses the menu. The back key, handled by the
// page as for any open dialog, removes it without a call.
//
// The popup and the drop-down call the chosen item at once; the sheet first slides away. The
// delegate hears didMenuHideFinished once the menu has gone: with the chosen item after the
// sheet, otherwise with none, and not at all for the sheet's stage-ladder item (the stage list
// opens instead and keeps the menu's after-effects for itself).

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "play/MenuLayerDelegate.h"
#include "play/SdMenuItem.h"
#include "widgets/DialogBase.h"

namespace vorlane {

enum MenuType : int { MenuPopup = 0, MenuSheet = 1, MenuDropDown = 2 };

class MenuLayer : public DialogBase {
 public:
  static constexpr engine::Color kDimming{0, 0, 0, 60};
  static constexpr engine::Color kMoreAppText{79, 114, 220, 255};
  static constexpr float kSheetFontSize = 75;
  static constexpr float kSheetRowPadding = 90;   // added to the text's height
  static constexpr float kListFontSize = 60;
  static constexpr float kListRowPadding = 100;   // added to the text's height, separator apart
  static constexpr float kListTextInset = 50;
  static constexpr float kListEndMargin = 30;     // above the first row and below the last
  static constexpr float kDropDownMinWidth = 580;
  static constexpr float kPopupMinWidth = 960;
  static constexpr float kListWidthPadding = 100; // added to the widest text
  static constexpr float kArrowOverhang = 25;     // panel's right edge past the arrow's centre
  static constexpr float kSeparatorHeight = 3;
  static constexpr float kBackShadow = 12;        // "menu-back.png" around its card
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kSlideRate = 2.5f;
  static constexpr float kAfterSlideSeconds = 0.03f;

  // `anchor` (page coordinates) is where the drop-down's arrow points; the other types ignore
  // it. A sheet is `sheetWidth` wide in the middle of the page (0: the page's width). None when
  // there are no items or the type is unknown. `delegate` is not owned.
  static engine::Ref<MenuLayer> create(std::vector<engine::Ref<SdMenuItem>> items, MenuLayerDelegate* delegate,
                                       MenuType type, engine::Point anchor = {}, float sheetWidth = 0);
  MenuLayer(std::vector<engine::Ref<SdMenuItem>> items, MenuLayerDelegate* delegate, MenuType type);
  const char* kind() const override { return "MenuLayer"; }

  // Slides the sheet up into place; the other types are in place from the start.
  void show();
  // The sheet slides down and then answers (boardDownFinish); the other types go at once.
  void hideSelf();
  // Goes at once, telling the delegate that nothing was chosen.
  void hideSelfImediately();
  void menuItemClicked(int index);
  // A touch outside the rows.
  void backButtonClicked();
  // The end of the sheet's slide down: the chosen item runs, then the delegate hears of it.
  void boardDownFinish();
  // Removes the menu without a call, as the back key does.
  void exitDialogByBackKey() override;

  // The parts, for pages and tests.
  MenuType type() const { return type_; }
  engine::Node& panel() const { return *panel_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // The touch area of row `index` (its text is the row's text); none out of range.
  engine::Node* row(int index) const;
  engine::Sprite* arrow() const { return arrow_.get(); }
  SdMenuItem* chosenItem() const { return chosen_.get(); }
  bool isHiding() const { return state_ != State::Open; }

 private:
  enum class State { Open, Hiding, Done };

  bool init(engine::Point anchor);
  void layOutSheet();
  void layOutList(engine::Point anchor);
  engine::Ref<engine::Node> makeRow(int index, engine::Size size, float fontSize, const char* normalImage,
                                    engine::Point textAt, engine::Point textAnchor);
  // Takes the menu off the page, then calls `item` (if any) and tells the delegate `told`.
  void finish(SdMenuItem* item, SdMenuItem* told, bool tellDelegate);

  std::vector<engine::Ref<SdMenuItem>> items_;
  MenuLayerDelegate* delegate_;  // non-owning: the page that opened the menu
  MenuType type_;
  engine::Ref<engine::Node> panel_;
  engine::Ref<engine::Sprite> arrow_;
  std::vector<engine::Ref<engine::Node>> rows_;
  engine::Ref<SdMenuItem> chosen_;
  float panelHeight_ = 0;
  float sheetWidth_ = 0;
  State state_ = State::Open;
};

}  // namespace vorlane
