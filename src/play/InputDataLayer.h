#pragma once
// The number dialog: the player types a numbered deal (type 0) or a stage to jump to (type 1).
// The number is checked against its range, remembered for the next opening and handed to the
// delegate; anything else leaves the dialog open. The field has the keyboard from the start,
// and Enter does what the button does.

#include <string>

#include "engine/core/EditBox.h"
#include "engine/core/Label.h"
#include "play/InputDataLayerDelegate.h"
#include "widgets/DialogBase.h"
#include "widgets/ImageButton.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/TextButton.h"

namespace vorlane {

enum InputLayerType : int { InputLayerGameNumber = 0, InputLayerStageNumber = 1 };

class InputDataLayer : public DialogBase, private engine::EditBoxDelegate {
 public:
  static constexpr int kLargestGameNumber = 9999999;
  static constexpr int kNoticeDepth = 450;
  static constexpr float kButtonHeight = 175;
  static constexpr float kFieldBottom = 258;
  static constexpr engine::Size kFieldSize{1010, 130};
  static constexpr engine::Size kEditSize{1010, 90};
  static constexpr float kEditInset = 24;  // keeps the digits off the field's rounded border
  static constexpr float kTextWrapWidth = 1010;
  static constexpr float kPanelLift = 250;      // above the screen's centre, clear of a keyboard
  static constexpr float kCloseButtonSide = 130;
  static constexpr float kCloseButtonDrop = 330;  // from the panel's lower edge to its centre

  // `delegate` is not owned; none makes the button just close the dialog.
  static engine::Ref<InputDataLayer> create(InputLayerType type, const std::string& title,
                                            const std::string& note, const std::string& buttonText,
                                            InputDataLayerDelegate* delegate);
  InputDataLayer(InputLayerType type, InputDataLayerDelegate* delegate) : type_(type), delegate_(delegate) {}
  const char* kind() const override { return "InputDataLayer"; }

  void saveButtonClicked();
  void exitButtonClicked() { close(); }
  void exitDialogByBackKey() override { close(); }
  // A notice over the dialog, for callers that want to say why a number was refused.
  void showAlertWithText(const std::string& text);

  void onEnterTransitionFinished() override;

  // The parts, for pages and tests.
  InputLayerType type() const { return type_; }
  engine::EditBox& editBox() const { return *edit_; }
  engine::Node& content() const { return *content_; }
  engine::Node& panel() const { return *panel_; }
  TextButton& button() const { return *button_; }
  ImageButton* closeButton() const { return closeButton_.get(); }
  engine::Label* titleLabel() const { return title_.get(); }
  engine::Label* noteLabel() const { return note_.get(); }
  InforNotifyLayer* notifyLayer() const { return notify_.get(); }

 private:
  bool init(const std::string& title, const std::string& note, const std::string& buttonText);
  engine::Ref<engine::Label> addText(const std::string& text, float fontSize, engine::Color colour,
                                     float gapBelow, float& top);
  void editBoxReturn(engine::EditBox&) override { saveButtonClicked(); }

  InputLayerType type_;
  InputDataLayerDelegate* delegate_;  // non-owning
  engine::Ref<engine::Node> content_, panel_;
  engine::Ref<TextButton> button_;
  engine::Ref<ImageButton> closeButton_;
  engine::Ref<engine::EditBox> edit_;
  engine::Ref<engine::Label> title_, note_;
  engine::Ref<InforNotifyLayer> notify_;
  bool answered_ = false;
};

}  // namespace vorlane
