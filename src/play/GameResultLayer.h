#pragma once
// The dialog that follows a won game: a cup, a title, the points earned (when there are any),
// a play-again button, a next button when there is a following game, and a close button under
// the panel. Each button closes the dialog; play again and next tell the delegate first.
//
//   auto dialog = GameResultLayer::create(GameTypeNormal, "+200", page, /*hasNext=*/true);
//   if (dialog) dialog->showOn(*page);

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "play/ResultDialogDelegate.h"
#include "widgets/DialogBase.h"
#include "widgets/ImageButton.h"

namespace vorlane {

// The kind of game that was won; it picks the title.
enum GameType : int {
  GameTypeNormal = 0,  // normal play and numbered deals
  GameTypeFight = 1,   // stages
  GameTypeLoad = 2,    // saved games
};

class GameResultLayer : public DialogBase {
 public:
  // The layout, in design pixels of the 1440 x 2560 box the dialog is drawn in.
  static constexpr float kBoxWidth = 1440;
  static constexpr float kBoxHeight = 2560;
  static constexpr float kPanelWidth = 1142;
  static constexpr float kPanelHeight = 1350;
  static constexpr float kCupBottomBelowPanelTop = 483;
  static constexpr float kTitleTopBelowPanelTop = 577;
  static constexpr float kScoreGapBelowTitle = 60;
  static constexpr float kCaptionGap = 10;
  static constexpr float kPlayAgainGapBelowTitle = 250;
  static constexpr float kNextGapBelowPlayAgain = 30;
  // Without a next button the rest of the panel's content sits this much lower.
  static constexpr float kLowerWithoutNext = 80;
  static constexpr float kCloseGapBelowPanel = 170;
  static constexpr float kCloseButtonSide = 130;
  static constexpr float kSummaryGap = 14;
  static constexpr engine::Color kTitleColour{75, 196, 185, 255};
  static constexpr engine::Color kScoreColour{253, 119, 81, 255};
  static constexpr engine::Color kPlayAgainColour{74, 171, 140, 255};

  // None when the dialog cannot be built (no engine running).
  static engine::Ref<GameResultLayer> create(GameType type, const std::string& text, ResultDialogDelegate* delegate,
                                             bool hasNext);
  const char* kind() const override { return "GameResultLayer"; }

  // A line under the panel's buttons: the time, the moves and the help the game took.
  void showSummary(const std::string& text);
  engine::Label* summaryLabel() const { return summary_.get(); }

  // The buttons' actions; each answers at most once between them.
  void playAgain();
  void nextOne();
  // Closes without telling the delegate (the close button).
  void hideDialog();
  void exitDialogByBackKey() override { hideDialog(); }

  // The parts, for pages and tests; the optional ones are none when left out.
  GameType type() const { return type_; }
  bool hasNext() const { return hasNext_; }
  engine::Node& box() const { return *box_; }
  engine::Node& panel() const { return *panel_; }
  engine::Label& titleLabel() const { return *title_; }
  engine::Label* scoreLabel() const { return score_.get(); }
  engine::Label* captionLabel() const { return caption_.get(); }
  ImageButton& playAgainButton() const { return *playAgainButton_; }
  ImageButton* nextButton() const { return nextButton_.get(); }
  ImageButton& closeButton() const { return *closeButton_; }

 private:
  bool init(const std::string& text);
  void buildPanel();
  // A picture button with its text on its centre, its top edge at `top`.
  engine::Ref<ImageButton> addTextButton(const std::string& picture, const std::string& key, engine::Color colour,
                                         float top, Selector selector);
  std::string localized(const std::string& key) const;

  GameType type_ = GameTypeNormal;
  ResultDialogDelegate* delegate_ = nullptr;  // non-owning: the page that showed the dialog
  bool hasNext_ = false;
  bool answered_ = false;
  engine::Ref<engine::Node> box_;
  engine::Ref<engine::Node> panel_;
  engine::Ref<engine::Sprite> cup_;
  engine::Ref<engine::Label> title_, score_, caption_, summary_;
  engine::Ref<ImageButton> playAgainButton_, nextButton_, closeButton_;
};

}  // namespace vorlane
