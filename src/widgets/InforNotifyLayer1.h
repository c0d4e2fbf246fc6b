#pragma once
// A modal notice for longer texts: the text scrolls inside a box of at most half the screen's
// height, nothing under it reacts, and a tap anywhere (not a scroll) dismisses it. It carries
// the dialog tag, so the back key closes it like any open dialog.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/ScrollView.h"

namespace vorlane {

class InforNotifyLayer1 : public engine::Layer {
 public:
  static constexpr float kFontSize = 80;
  static constexpr float kBackMargin = 50;

  static engine::Ref<InforNotifyLayer1> create(const std::string& text);
  const char* kind() const override { return "InforNotifyLayer1"; }
  std::string text() const override { return label_ ? label_->text() : std::string(); }

  // Adds the notice to `page` at the dialog depth.
  void showOn(engine::Node& page);
  void dismiss();

  engine::ScrollView& scrollView() const { return *scroll_; }
  engine::Label& label() const { return *label_; }

 private:
  bool init(const std::string& text);

  engine::Ref<engine::ScrollView> scroll_;
  engine::Ref<engine::Label> label_;
};

}  // namespace vorlane
