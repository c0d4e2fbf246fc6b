#pragma once
// The about page: the application's icon, its version, the copyright lines and an invitation to
// send suggestions. The icon also hides the server test panel.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "shell/SceneBase2.h"

namespace vorlane {

class HeaderLayer;
class ImageButton;
class InforNotifyLayer;

class AboutScene : public SceneBase2 {
 public:
  static constexpr engine::Color kVersionColour{75, 196, 185, 255};
  static constexpr float kNoticeDepth = 450;

  static engine::Ref<engine::Scene> createScene();
  static AboutScene* findIn(engine::Node* scene);
  const char* kind() const override { return "AboutScene"; }

  // "ABOUT_COPYRIGHT" with its one "%d" replaced by `year`; the text comes from a string table
  // and is never used as a printf format.
  static std::string copyrightText(const std::string& format, int year);
  static int currentYear();

  // A tap on the icon (the test panel counts them).
  void iconClicked();

  engine::Sprite* icon() const { return icon_.get(); }
  engine::Label* versionLabel() const { return version_.get(); }
  engine::Label* copyrightLabel() const { return copyright_.get(); }
  engine::Label* copyright2Label() const { return copyright2_.get(); }
  engine::Label* suggestionLabel() const { return suggestion_.get(); }
  HeaderLayer* header() const { return header_.get(); }

 private:
  bool initPage();

  engine::Ref<HeaderLayer> header_;
  engine::Ref<engine::Sprite> icon_;
  engine::Ref<ImageButton> iconButton_;
  engine::Ref<engine::Label> version_, copyright_, copyright2_, suggestion_;
  engine::Ref<InforNotifyLayer> notifyLayer_;
};

}  // namespace vorlane
