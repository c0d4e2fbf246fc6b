#pragma once
// The save dialog: the player names the game on the table and saves it. The field starts with
// the game's name and the time, so a quick save needs no typing. A name that cannot be a file
// name, one already taken, or a save that fails keeps the dialog open with the text and a
// notice saying why; the close button and the back key leave without saving.

#include <string>

#include "engine/core/EditBox.h"
#include "engine/core/Label.h"
#include "play/SaveDataDelegate.h"
#include "widgets/DialogBase.h"
#include "widgets/ImageButton.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/TextButton.h"

namespace vorlane {

class SaveDataLayer : public DialogBase, private engine::EditBoxDelegate {
 public:
  static constexpr int kNoticeDepth = 450;
  static constexpr float kButtonHeight = 175;
  static constexpr float kFieldBottom = 258;
  static constexpr engine::Size kFieldSize{1010, 130};
  static constexpr engine::Size kEditSize{1010, 90};
  static constexpr float kEditInset = 24;  // keeps the text off the field's rounded border
  static constexpr float kTextWrapWidth = 1010;
  static constexpr float kPanelLift = 250;  // above the screen's centre, clear of a keyboard
  static constexpr float kCloseButtonSide = 130;
  static constexpr float kCloseButtonDrop = 330;  // from the panel's lower edge to its centre
  static constexpr float kNoticeGap = 30;         // between the panel and a notice under it
  // Longest name in characters; longer texts make unwieldy file names and list rows.
  static constexpr std::size_t kMaxNameLength = 60;

  // `delegate` is not owned; none makes the button just close the dialog.
  static engine::Ref<SaveDataLayer> create(const std::string& title, const std::string& message,
                                           const std::string& buttonText, SaveDataDelegate* delegate);
  explicit SaveDataLayer(SaveDataDelegate* delegate) : delegate_(delegate) {}
  const char* kind() const override { return "SaveDataLayer"; }

  void saveButtonClicked();
  void exitButtonClicked() { close(); }
  void exitDialogByBackKey() override { close(); }
  void showAlertWithText(const std::string& text);

  void onEnterTransitionFinished() override;

  // The parts, for pages and tests.
  engine::EditBox& editBox() const { return *edit_; }
  engine::Node& panel() const { return *panel_; }
  TextButton& button() const { return *button_; }
  ImageButton* closeButton() const { return closeButton_.get(); }
  InforNotifyLayer* notifyLayer() const { return notify_.get(); }

 private:
  bool init(const std::string& title, const std::string& message, const std::string& buttonText);
  engine::Ref<engine::Label> addText(const std::string& text, float fontSize, engine::Color colour, float gapBelow,
                                     float& top);
  void editBoxReturn(engine::EditBox&) override { saveButtonClicked(); }

  SaveDataDelegate* delegate_;  // non-owning
  engine::Ref<engine::Node> content_, panel_;
  engine::Ref<TextButton> button_;
  engine::Ref<ImageButton> closeButton_;
  engine::Ref<engine::EditBox> edit_;
  engine::Ref<InforNotifyLayer> notify_;
  bool saved_ = false;
};

}  // namespace vorlane
