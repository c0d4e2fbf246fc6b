#pragma once
// The feedback page: a multi-line editor and a send button. The text goes to the server exactly
// as typed (UTF-8), with the anonymous device id; on success the editor empties, otherwise the
// text stays for another try. Open it with FeedbackScene::createScene() or
// online::openFeedbackPage().

#include <string>

#include "engine/core/TextEditor.h"
#include "online/ExtendHttpProtocolDelegate.h"
#include "shell/SceneBase2.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/HeaderLayer.h"
#include "widgets/Image9SpriteButton.h"
#include "widgets/InforNotifyLayer.h"

namespace vorlane {

class FeedbackScene : public SceneBase2, public ExtendHttpProtocolDelegate {
 public:
  static constexpr float kFontSize = 60;
  static constexpr float kEditorHeight = 600;
  static constexpr float kButtonHeight = 176;
  // The server takes feedback of up to 8 KiB.
  static constexpr std::size_t kMaxFeedbackBytes = 8 * 1024;
  static constexpr int kNoticeDepth = 450;

  static engine::Ref<engine::Scene> createScene();
  static engine::Ref<FeedbackScene> create();
  ~FeedbackScene() override;
  const char* kind() const override { return "FeedbackScene"; }

  void sendClicked();
  void backClicked();
  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void* context) override;
  void onExit() override;
  // The window was resized: the page is laid out again around the same text.
  void visibleSizeDidChange() override;

  engine::TextEditor* editor() const { return editor_.get(); }
  ActivityIndicator* indicator() const { return indicator_.get(); }
  InforNotifyLayer* notice() const { return notice_.get(); }
  bool isBusy() const { return busy_; }

 private:
  bool init();
  bool layoutPage();
  std::string localized(const std::string& key) const;
  void showNotice(const std::string& text);

  engine::Ref<HeaderLayer> header_;
  engine::Ref<engine::TextEditor> editor_;
  engine::Ref<Image9SpriteButton> button_;
  engine::Ref<ActivityIndicator> indicator_;
  engine::Ref<InforNotifyLayer> notice_;
  bool busy_ = false;
  std::string feedbackTag_;
};

}  // namespace vorlane
