#pragma once
// The about page: the application's icon, its version, the copyright lines and an invitation to
// send suggestions. Five quick taps on the icon show (and five more hide) the server test
// panel, which asks the server for made-up stage or score records.

#include <string>

#include "engine/core/EditBox.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "shell/SceneBase2.h"

namespace vorlane {

class HeaderLayer;
class ImageButton;
class InforNotifyLayer;
class ServerTestPanel;

class AboutScene : public SceneBase2 {
 public:
  static constexpr engine::Color kVersionColour{75, 196, 185, 255};
  static constexpr float kNoticeDepth = 450;
  static constexpr float kTestPanelHeight = 600;
  static constexpr engine::Color kTestPanelColour{225, 225, 225, 255};
  // Taps further apart than this (in whole seconds) start the count again.
  static constexpr int kTapGapSeconds = 1;
  static constexpr int kTapsToToggle = 5;

  static engine::Ref<engine::Scene> createScene();
  static AboutScene* findIn(engine::Node* scene);
  const char* kind() const override { return "AboutScene"; }

  // "ABOUT_COPYRIGHT" with its one "%d" replaced by `year`; the text comes from a string table
  // and is never used as a printf format.
  static std::string copyrightText(const std::string& format, int year);
  static int currentYear();

  // A tap on the icon: the fifth in a row shows or hides the test panel.
  void iconClicked();
  // The panel's two buttons: the number in its field of test records; nothing for anything but
  // a whole number above 0, or while a request is in flight.
  void guankaUpload();
  void scoreUpload();
  void cleanup() override;
  // A resized window lays the page out again.
  void visibleSizeDidChange() override;

  engine::Sprite* icon() const { return icon_.get(); }
  engine::Label* versionLabel() const { return version_.get(); }
  engine::Label* copyrightLabel() const { return copyright_.get(); }
  engine::Label* copyright2Label() const { return copyright2_.get(); }
  engine::Label* suggestionLabel() const { return suggestion_.get(); }
  HeaderLayer* header() const { return header_.get(); }
  engine::Node* iconButton() const;
  engine::ColorLayer* testPanel() const { return testPanel_.get(); }
  engine::EditBox* numberField() const { return numberField_.get(); }

 private:
  bool initPage();
  bool layoutPage();
  void buildTestPanel();

  engine::Ref<HeaderLayer> header_;
  engine::Ref<engine::Sprite> icon_;
  engine::Ref<ImageButton> iconButton_;
  engine::Ref<engine::Label> version_, copyright_, copyright2_, suggestion_;
  engine::Ref<InforNotifyLayer> notifyLayer_;
  engine::Ref<engine::ColorLayer> testPanel_;
  engine::Ref<engine::EditBox> numberField_;
  int tapCount_ = 0;
  long lastTapSecond_ = -100;
};

}  // namespace vorlane
