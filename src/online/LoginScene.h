#pragma once
// The register page (the account's entry point: head icon, name, password, with a live check
// whether the name is free) and the login page reached from its header. A successful answer
// takes over the server's state (account::adoptSession) and returns to the page that opened
// the register page. Nothing the player typed is kept: the password is sent once, Base64
// encoded as the protocol wants, and never stored, logged or shown.

#include <string>

#include "engine/core/EditBox.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "online/ExtendHttpProtocolDelegate.h"
#include "online/RegInforItem.h"
#include "shell/SceneBase2.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/HeaderLayer.h"
#include "widgets/Image9SpriteButton.h"
#include "widgets/TextInputLayer.h"

namespace vorlane {

enum LoginSceneType : int { LoginSceneLogin = 0, LoginSceneRegister = 1 };

class LoginScene : public SceneBase2, public ExtendHttpProtocolDelegate, public engine::EditBoxDelegate {
 public:
  static constexpr float kLineHeight = 196;
  static constexpr float kButtonHeight = 176;
  static constexpr float kMessageFontSize = 60;
  static constexpr engine::Color kMessageColour{214, 54, 54, 255};
  static constexpr engine::Color kCaptionColour{73, 169, 138, 255};
  static constexpr float kSuccessBackDelay = 0.2f;

  static engine::Ref<engine::Scene> createScene(LoginSceneType type);
  static engine::Ref<LoginScene> create(LoginSceneType type);
  explicit LoginScene(LoginSceneType type) : pageType_(type) {}
  ~LoginScene() override;
  const char* kind() const override { return "LoginScene"; }

  // The buttons.
  void loginClicked();
  void registerClicked();
  void headClicked();
  void openLoginPage();
  void backClicked();

  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void* context) override;
  void editBoxEditingDidBegin(engine::EditBox& box) override;
  void editBoxEditingDidEnd(engine::EditBox& box) override;

  void onEnter() override;
  void onExit() override;
  // The window was resized: the page is laid out again around what was typed.
  void visibleSizeDidChange() override;

  LoginSceneType pageType() const { return pageType_; }
  bool isBusy() const { return busy_; }
  TextInputLayer* nameInput() const { return nameInput_.get(); }
  TextInputLayer* passwordInput() const { return passwordInput_.get(); }
  engine::Label* messageLabel() const { return messageLabel_.get(); }
  engine::Sprite* headSprite() const { return headSprite_.get(); }
  RegInforItem& headChoice() const { return *headChoice_; }
  ActivityIndicator* indicator() const { return indicator_.get(); }
  Image9SpriteButton* button() const { return button_.get(); }
  const std::string& existTag() const { return existTag_; }

 private:
  bool layoutPage();
  bool init();
  void buildRegisterPage(float headerBottom);
  void buildLoginPage(float headerBottom);
  engine::Ref<TextInputLayer> addInput(const char* icon, const char* placeholderKey, float top, bool password);
  void addButton(const char* titleKey, float centreY, void (LoginScene::*action)());
  void addMessageLabel(float top);
  void startNameCheck();
  void submit(bool registering);
  void showMessage(const std::string& key);
  void stopWaiting();
  void cancelTasks();
  void answerSucceeded();
  std::string localized(const std::string& key) const;

  LoginSceneType pageType_;
  engine::Ref<HeaderLayer> header_;
  engine::Ref<TextInputLayer> nameInput_, passwordInput_;
  engine::Ref<RegInforItem> headChoice_ = RegInforItem::create();
  engine::Ref<engine::Sprite> headSprite_;
  engine::Ref<engine::Label> messageLabel_;
  engine::Ref<ActivityIndicator> indicator_;
  engine::Ref<Image9SpriteButton> button_;
  bool busy_ = false;
  bool onScreen_ = false;
  std::string loginTag_, registerTag_, existTag_;
};

}  // namespace vorlane
