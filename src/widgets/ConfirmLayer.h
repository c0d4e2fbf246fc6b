#pragma once
// A confirmation: title, message and an OK button on a panel over a dimmed page, with a close
// button under the panel. Any of the three texts may be empty, which leaves its part out. The
// dialog answers its delegate at most once, then removes itself.

#include <string>

#include "engine/core/Label.h"
#include "widgets/ConfirmLayerDelegate.h"
#include "widgets/DialogBase.h"
#include "widgets/ImageButton.h"
#include "widgets/PanelText.h"
#include "widgets/TextButton.h"

namespace vorlane {

class ConfirmLayer : public DialogBase {
 public:
  static constexpr float kOkButtonHeight = 175;
  static constexpr float kMinPanelHeight = 550;
  static constexpr float kTextWrapWidth = kPanelTextWrapWidth;
  static constexpr float kCloseButtonSide = 130;
  static constexpr float kCloseButtonGap = 200;

  static engine::Ref<ConfirmLayer> create(const std::string& title, const std::string& message,
                                          const std::string& okText, ConfirmLayerDelegate* delegate,
                                          engine::Ref<engine::RefCounted> context = nullptr);
  const char* kind() const override { return "ConfirmLayer"; }

  void okClicked();
  void closeClicked();
  void exitDialogByBackKey() override { closeClicked(); }

  // The parts, for pages and tests; the optional ones are none when their text was empty.
  engine::Node& content() const { return *content_; }
  engine::Node& panel() const { return *panel_; }
  TextButton* okButton() const { return okButton_.get(); }
  ImageButton* closeButton() const { return closeButton_.get(); }
  engine::Label* titleLabel() const { return title_.get(); }
  engine::Label* messageLabel() const { return message_.get(); }

 private:
  bool init(const std::string& title, const std::string& message, const std::string& okText);

  ConfirmLayerDelegate* delegate_ = nullptr;  // non-owning
  engine::Ref<engine::RefCounted> context_;
  engine::Ref<engine::Node> content_, panel_;
  engine::Ref<TextButton> okButton_;
  engine::Ref<ImageButton> closeButton_;
  engine::Ref<engine::Label> title_, message_;
  bool answered_ = false;
};

}  // namespace vorlane
