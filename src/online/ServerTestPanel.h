#pragma once
// The about page's hidden server test panel: a grey strip along the bottom of the page with a
// number field and two buttons that ask the server for that many made-up stage ("GuanKa") or
// score ("Score") records. Five taps on the about page's icon, each within a second of the one
// before, show it; five more hide it. The texts are the testers' own and not localised.

#include <ctime>

#include "engine/core/EditBox.h"
#include "engine/core/Layer.h"
#include "widgets/TextButton.h"

namespace vorlane {

class ServerTestPanel : public engine::ColorLayer {
 public:
  static constexpr engine::Color kStripColour{225, 225, 225, 255};
  static constexpr engine::Color kFieldText{75, 196, 185, 255};
  static constexpr float kHeight = 600;
  static constexpr int kTapsToToggle = 5;

  // Hidden until the taps show it.
  static engine::Ref<ServerTestPanel> create();
  ServerTestPanel();
  const char* kind() const override { return "ServerTestPanel"; }

  // One tap on the icon at `seconds` (whole seconds of the wall clock); answers whether this tap
  // showed or hid the panel.
  bool iconTapped(std::time_t seconds);

  void guankaClicked();
  void scoreClicked();
  void onExit() override;

  engine::EditBox* numberField() const { return field_.get(); }

 private:
  bool init();

  engine::Ref<engine::EditBox> field_;
  engine::Ref<TextButton> guanka_, score_;
  std::time_t lastTap_ = 0;
  int count_ = 0;
};

}  // namespace vorlane
