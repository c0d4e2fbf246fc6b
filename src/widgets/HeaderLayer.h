/*
 * Declares a header whose title and back action can change after creation, while its right-hand
 * button is swapped through the enable and disable methods.
 */
#pragma once
// The simpler page header: back arrow, title and at most one right-hand button, picture or text.

#include <string>

#include "engine/core/Label.h"
#include "widgets/ImageButton.h"
#include "widgets/LayerBase.h"
#include "widgets/TextButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

class HeaderLayer : public LayerBase {
 public:
  static engine::Ref<HeaderLayer> create();
  const char* kind() const override { return "HeaderLayer"; }
  std::string text() const override { return title_ ? title_->text() : std::string(); }

  // Needs the label that init creates, so call it on a header obtained from create().
  void setTitle(const std::string& title) { title_->setText(title); }
  void setBackSelector(Selector back) { back_ = std::move(back); }
  void enableRightButtonWith(const std::string& image, Selector selector);
  void enableRightTextButtonWith(const std::string& text, Selector selector);
  void disableRightButton();

  engine::Label& title() const { return *title_; }
  engine::Node* rightButton() const { return right_.get(); }

 private:
  bool init();

  engine::Ref<engine::Label> title_;
  // Held as a plain node because it may be an ImageButton or a TextButton; null when the slot is
  // empty.
  engine::Ref<engine::Node> right_;
  Selector back_;
};

}  // namespace vorlane
