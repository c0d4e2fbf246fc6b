#pragma once
// The bar at the top of a page: back arrow, bold title and up to two picture buttons or one
// text button on the right. Placed by its bottom-left corner; as wide as the screen.

#include <string>

#include "engine/core/Label.h"
#include "widgets/ImageButton.h"
#include "widgets/LayerBase.h"
#include "widgets/TextButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

class PageHeaderLayer : public LayerBase {
 public:
  static constexpr float kTextButtonFontSize = 60;

  static engine::Ref<PageHeaderLayer> createHeader(Selector back, const std::string& title);
  const char* kind() const override { return "PageHeaderLayer"; }
  std::string text() const override { return title_ ? title_->text() : std::string(); }

  // Each replaces any button already in its place.
  ImageButton* AddRightImageButton_1(const std::string& normal, const std::string& pressed, Selector selector);
  ImageButton* AddRightImageButton_2(const std::string& normal, const std::string& pressed, Selector selector);
  TextButton* AddRightTextButton(const std::string& text, SenderSelector selector);
  void setRightTextBtnText(const std::string& text);
  void setRightTextBtnSelector(SenderSelector selector);
  engine::Point getAnchorPosForRight_1() const;

  void setTitle(const std::string& title) { title_->setText(title); }
  engine::Label& title() const { return *title_; }

 private:
  bool init(Selector back, const std::string& title);
  ImageButton* putImageButton(engine::Ref<ImageButton>& slot, int n, const std::string& normal,
                              const std::string& pressed, Selector selector);

  engine::Ref<engine::Label> title_;
  engine::Ref<ImageButton> right1_, right2_;
  engine::Ref<TextButton> rightText_;
};

}  // namespace vorlane
