#pragma once
// The theme dialog: two face-card styles and five table backgrounds, each choice stored at once
// and announced, so the table and the pages behind the dialog change while it stays open. A
// press on the margin around the panel, or the back key, closes it.
//
//   if (auto dialog = ThemeSelectLayer::create()) dialog->showOn(page);

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "widgets/DialogBase.h"
#include "widgets/ImageButton.h"

namespace vorlane {

class ThemeSelectLayer : public DialogBase {
 public:
  static constexpr engine::Size kPanelSize{1280, 1080};
  static constexpr float kDesignWidth = 1200;
  // The panel's inner area (in panel units): presses there never close the dialog.
  static constexpr engine::Rect kInnerArea{40, 54, 1200, 1000};
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kNotifyDelay = 0.01f;

  static engine::Ref<ThemeSelectLayer> create();
  const char* kind() const override { return "ThemeSelectLayer"; }
  // A choice made just before the dialog closed is still announced.
  void onExit() override;

  // Adds the dialog centred on `page`.
  void showOn(engine::Node& page);

  void cardClicked(engine::Node* sender);
  void backgroundClicked(engine::Node* sender);
  void buttonClicked();
  bool backTouchedBegan(const engine::Touch& touch);
  // An invisible button of `size` with `tag`; a press released on it calls `handler` with it.
  static engine::Ref<ImageButton> createTransparentBtnWith(engine::Size size, int tag, SenderSelector handler);
  void updateCardSelect();
  void updateBackgroundSelect();
  void notifyCardChanged(float seconds);
  void notifyBoardChanged(float seconds);

  int cardType() const { return cardType_; }
  int backgroundType() const { return backgroundType_; }
  engine::Node* contentLayer() const { return contentLayer_.get(); }
  engine::Node* panel() const { return panel_.get(); }
  engine::Sprite* cardPreview(int i) const { return cardPreviews_[i].get(); }
  engine::Sprite* backgroundPreview(int i) const { return backgroundPreviews_[i].get(); }
  ImageButton* cardButton(int i) const { return cardButtons_[i].get(); }
  ImageButton* backgroundButton(int i) const { return backgroundButtons_[i].get(); }
  engine::Sprite* cardMarker() const { return cardMarker_.get(); }
  engine::Sprite* backgroundMarker() const { return backgroundMarker_.get(); }

 private:
  bool initLayer();
  engine::Ref<engine::Sprite> addPicture(const std::string& name, int zOrder);

  engine::Ref<engine::Node> contentLayer_;
  engine::Ref<engine::Node> panel_;
  engine::Ref<engine::Label> cardLabel_, backgroundLabel_;
  std::vector<engine::Ref<engine::Sprite>> cardPreviews_, backgroundPreviews_;
  std::vector<engine::Ref<ImageButton>> cardButtons_, backgroundButtons_;
  engine::Ref<engine::Sprite> cardMarker_, backgroundMarker_;
  engine::Ref<ImageButton> closeButton_;
  int cardType_ = 0;
  int backgroundType_ = 0;
};

}  // namespace vorlane
