#pragma once
// The play header across the top of the visible area: new game (the normal page) or close
// (numbered deals, stages, saved games) on the left, then from the right edge menu, ranking,
// theme and, on the normal page, the stage ladder; the help page's kind has only a back arrow
// and the title. Every button reports to the delegate.
//
// Everything is laid out in a box 1440 wide and 240 high (wider when the screen is) that
// narrow screens scale down whole, so the header keeps its proportions at any width.
// The buttons are named for scripts and tests: "newgame", "close", "goback", "menu",
// "ranking", "theme" and "stages".

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "play/MainPageHeadLayerDelegate.h"

namespace vorlane {

enum MainPageHeaderType : int { MainHeaderNormal = 0, MainHeaderClose = 1, MainHeaderGoback = 2 };

class MainPageHeadLayer : public engine::ColorLayer {
 public:
  static constexpr float kBoxWidth = 1440;
  static constexpr float kBoxHeight = 240;
  static constexpr float kLeftMargin = 40;
  static constexpr float kRightButtonWidth = 144;
  // Centres of the right-hand buttons, measured from the box's right edge.
  static constexpr float kMenuFromRight = 80;
  static constexpr float kRankingFromRight = 224;
  static constexpr float kThemeFromRight = 368;
  static constexpr float kStagesFromRight = 512;
  // The menu's drop-down points this far left of the button's centre.
  static constexpr float kMenuAnchorShift = 30;

  // None for an unknown type. `delegate` is not owned: the page that carries the header. The
  // header spans `width` design pixels (the visible width when 0).
  static engine::Ref<MainPageHeadLayer> createHead(MainPageHeaderType type, MainPageHeadLayerDelegate* delegate,
                                                   float width = 0);
  MainPageHeadLayer(MainPageHeaderType type, MainPageHeadLayerDelegate* delegate);
  const char* kind() const override { return "MainPageHeadLayer"; }

  // The right-hand buttons of the playing headers.
  void setHeaderBtn();

  void newgameRealBtnClicked();
  void newgameBtnClicked() { newgameRealBtnClicked(); }
  void winFreeCellCloseBtnClicked();
  void gobackButtonClicked();
  void menuBtnClicked();
  void rankBtnClicked();
  void themeBtnClicked();
  void guankaBtnClicked();

  MainPageHeaderType type() const { return type_; }
  // The narrow-screen scale of everything in the header.
  float scale() const { return scale_; }
  engine::Label& headTitleLabel() const { return *title_; }
  // The box the buttons are laid out in.
  engine::Node& box() const { return *box_; }

 private:
  bool init(float width);
  void addLeftButton();
  // Adds an image button centred `fromRight` left of the box's right edge.
  engine::Node* addRightButton(const char* name, const char* image, const char* pressed, float fromRight,
                               void (MainPageHeadLayer::*handler)());
  // Just below the named button, `shift` to the left of its centre, in the page's coordinates.
  engine::Point anchorBelow(const char* name, float shift) const;

  MainPageHeaderType type_;
  MainPageHeadLayerDelegate* delegate_;  // non-owning
  float scale_ = 1;
  engine::Ref<engine::Node> box_;
  engine::Ref<engine::Label> title_;
};

}  // namespace vorlane
