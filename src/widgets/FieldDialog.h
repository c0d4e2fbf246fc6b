#pragma once
// A dialog that asks for one line of text: a title, a note, a field and one button on the kit's
// panel, with the close button under it. The panel stands above the screen's centre, clear of
// a keyboard, and narrow screens shrink it whole. The field has the keyboard from the start, so
// Backspace edits it instead of closing the dialog, and Enter does what the button does. The
// number dialog and the save dialog are made of it.

#include <functional>
#include <string>

#include "engine/core/EditBox.h"
#include "engine/core/Label.h"
#include "widgets/DialogBase.h"
#include "widgets/ImageButton.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/TextButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

class FieldDialog : public DialogBase, private engine::EditBoxDelegate {
 public:
  static constexpr int kNoticeDepth = 450;
  static constexpr float kButtonHeight = 175;
  static constexpr float kFieldBottom = 258;
  static constexpr engine::Size kFieldSize{1010, 130};
  static constexpr engine::Size kEditSize{1010, 90};
  static constexpr float kEditInset = 24;  // keeps the text off the field's rounded border
  static constexpr float kPanelLift = 250;  // above the screen's centre, clear of a keyboard
  static constexpr float kCloseButtonSide = 130;
  static constexpr float kCloseButtonDrop = 330;  // from the panel's lower edge to its centre

  const char* kind() const override { return "FieldDialog"; }

  // The button and Enter in the field.
  virtual void saveButtonClicked() = 0;
  void exitButtonClicked() { close(); }
  void exitDialogByBackKey() override { close(); }
  void onEnterTransitionFinished() override;

  // The parts, for pages and tests.
  engine::EditBox& editBox() const { return *edit_; }
  engine::Node& content() const { return *content_; }
  engine::Node& panel() const { return *panel_; }
  TextButton& button() const { return *button_; }
  ImageButton* closeButton() const { return closeButton_.get(); }
  engine::Label* titleLabel() const { return title_.get(); }
  engine::Label* noteLabel() const { return note_.get(); }
  InforNotifyLayer* notifyLayer() const { return notify_.get(); }

 protected:
  // What one dialog shows; `setUpField` gives the field its kind of text and first value.
  struct Look {
    std::string title, note, buttonText;
    float noteFontSize = 45;
    float noteGapBelowField = 15;
    std::function<void(engine::EditBox&)> setUpField;
  };
  FieldDialog() = default;
  bool initFieldDialog(const Look& look);

  engine::Ref<engine::Node> content_, panel_;
  engine::Ref<TextButton> button_;
  engine::Ref<ImageButton> closeButton_;
  engine::Ref<engine::EditBox> edit_;
  engine::Ref<engine::Label> title_, note_;
  engine::Ref<InforNotifyLayer> notify_;

 private:
  void editBoxReturn(engine::EditBox&) override { saveButtonClicked(); }
};

}  // namespace vorlane
