#pragma once
// The prompt that asks the player to rate the game: a title, a message and two buttons side by
// side at the bottom of the panel. Either button settles the question for good ("-1" under
// "KWakeUserCommentKey"); the left one also opens the store's rating page. The back key only
// closes it, so it comes back at the next start of the normal play page.

#include "engine/core/Label.h"
#include "widgets/DialogBase.h"
#include "widgets/TextButton.h"

namespace vorlane {

class ReqCommentLayer : public DialogBase {
 public:
  static constexpr float kPanelWidth = 1150;
  static constexpr float kButtonHeight = 175;
  static constexpr float kTextWrapWidth = 1010;
  static constexpr float kMessageBottom = 258;
  static constexpr float kTextBase = 178;  // where the texts start without the message
  static constexpr float kTitleGap = 30.666666f;
  static constexpr float kPanelTopMargin = 92;
  static constexpr engine::Color kOkColour{75, 196, 185, 255};
  static constexpr engine::Color kCancelColour{102, 102, 102, 255};

  // None when the prompt cannot be built (no engine running).
  static engine::Ref<ReqCommentLayer> createLayer();
  const char* kind() const override { return "ReqCommentLayer"; }

  // The left button: rate now.
  void okButtonClicked();
  // The right button: no, thanks.
  void latterButtonClicked();
  // Closes without touching the schedule.
  void exitDialog();
  void exitDialogByBackKey() override { exitDialog(); }

  // The parts, for tests; the texts are none when their string is empty.
  engine::Node& content() const { return *content_; }
  engine::Node& panel() const { return *panel_; }
  TextButton& okButton() const { return *okButton_; }
  TextButton& latterButton() const { return *latterButton_; }
  engine::Label* titleLabel() const { return title_.get(); }
  engine::Label* messageLabel() const { return message_.get(); }

 private:
  bool init();
  engine::Ref<engine::Label> addText(const std::string& key, float fontSize, engine::Color colour);

  engine::Ref<engine::Node> content_, panel_;
  engine::Ref<TextButton> okButton_, latterButton_;
  engine::Ref<engine::Label> title_, message_;
  bool answered_ = false;
};

}  // namespace vorlane
