/*
 * Runs the login page and the register page from one class, with pageType_ choosing the layout and
 * the meaning of status codes. Both send their form through submit, and the register page also
 * asks the server whether a name is taken once its editing ends. Answers arrive in
 * didReceiveResponseData, which tells a name check from a form by its tag. A successful form goes
 * through account::adoptSession before the page closes. busy_ covers a form under way, not a name
 * check, and cancelTasks ends whatever is running when the page leaves.
 */
#include "online/LoginScene.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "online/AccountSession.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "online/OnlinePages.h"
#include "online/RegInforSelectScene.h"
#include "online/ScoreUtility.h"
#include "online/ServerAnswer.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "widgets/ImageButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {
// Answers are sorted by searching their tag for this prefix, so the other two prefixes must not
// contain it.
constexpr const char* kExistPrefix = "ExistTask";
constexpr const char* kLoginPrefix = "HttpLoginTask";
constexpr const char* kRegisterPrefix = "HttpRegisterTask";

std::string newTag(const char* prefix) {
  return prefix + std::to_string(ExtendHttpProtocolAsyn::getInstance()->getUniqueNumber());
}
}  // namespace

Ref<Scene> LoginScene::createScene(LoginSceneType type) { return makePageScene(create(type)); }

Ref<LoginScene> LoginScene::create(LoginSceneType type) {
  auto page = makeRef<LoginScene>(type);
  if (!page->init()) return nullptr;
  return page;
}

// The manager keeps bare pointers to its receivers, so nothing may still be running when the page
// is destroyed.
LoginScene::~LoginScene() { cancelTasks(); }

std::string LoginScene::localized(const std::string& key) const {
  return LocalizableUtil::getInstance()->getStringForKey(key);
}

bool LoginScene::init() { return SceneBase2::init(SceneSwitchSlideFromLeft) && layoutPage(); }

void LoginScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  // Made again for the new width around what the player typed, the message, the chosen head
  // icon and a request under way. The old name line must not start a name check as it goes.
  const auto editing = [](const Ref<TextInputLayer>& input) {
    return input && input->editBox() && input->editBox()->isEditing();
  };
  const std::string name = nameInput_ ? nameInput_->getEditText() : std::string();
  const std::string password = passwordInput_ ? passwordInput_->getEditText() : std::string();
  const std::string message = messageLabel_ ? messageLabel_->text() : std::string();
  const bool nameEditing = editing(nameInput_), passwordEditing = editing(passwordInput_);
  if (nameInput_) nameInput_->setEditDelegate(nullptr);
  // A copy, because removeFromParent changes the child list during the loop; its references also
  // keep the removed parts alive until the function ends.
  const std::vector<Ref<Node>> parts = children();
  for (const auto& part : parts) {
    if (part.get() != pageBackground()) part->removeFromParent();
  }
  // layoutPage judges its success by these members, so leftovers of the old layout would hide a
  // failure and receive the text below.
  nameInput_ = passwordInput_ = nullptr;
  headSprite_ = nullptr;
  messageLabel_ = nullptr;
  indicator_ = nullptr;
  button_ = nullptr;
  if (!layoutPage()) return;
  if (nameInput_->editBox()) nameInput_->editBox()->setValue(name);
  if (passwordInput_->editBox()) passwordInput_->editBox()->setValue(password);
  // The saved message is already translated, so it is set directly rather than through
  // showMessage, which expects a key.
  if (messageLabel_) messageLabel_->setText(message);
  // The new layout starts with the default head picture, so an earlier choice has to be put back.
  if (headSprite_ && headChoice_->headIndex >= 0 && !headChoice_->headImage.empty()) {
    if (auto chosen = Sprite::create(getImagePathWidthName(headChoice_->headImage))) headSprite_->setFrame(chosen->frame());
  }
  // Typing goes on where it was, rather than replacing the text as a fresh tap on the line would.
  for (auto [input, wasEditing] : {std::pair{nameInput_.get(), nameEditing}, std::pair{passwordInput_.get(), passwordEditing}}) {
    if (!wasEditing || !input->editBox()) continue;
    input->editBox()->beginEditing();
    input->editBox()->placeCaretAtEnd();
  }
  // The request was not cancelled, but the indicator is new and has to be started again.
  if (busy_ && indicator_) indicator_->startAnimating();
}

bool LoginScene::layoutPage() {
  const Size visible = Engine::current()->visibleSize();
  header_ = HeaderLayer::create();
  if (!header_) return false;
  header_->setPosition(0, visible.height - header_->contentSize().height);
  header_->setBackSelector([this] { backClicked(); });
  addChild(header_, 10);
  const float headerBottom = header_->position().y;
  if (pageType_ == LoginSceneRegister) {
    header_->setTitle(localized("LOGIN_SCENE_BTN_REGISTER"));
    header_->enableRightTextButtonWith(localized("LOGIN_SCENE_TITLE"), [this] { openLoginPage(); });
    if (header_->rightButton()) header_->rightButton()->setName("login");
    buildRegisterPage(headerBottom);
  } else {
    header_->setTitle(localized("LOGIN_SCENE_TITLE"));
    buildLoginPage(headerBottom);
  }
  // The build functions return nothing and stop at the first part they cannot make; a null member
  // here is how that failure is noticed.
  return nameInput_ && passwordInput_ && button_;
}

// `top` is the upper edge of the line, while the position is its centre, hence the half height.
// The answer is null when the line cannot be made, and callers stop there.
Ref<TextInputLayer> LoginScene::addInput(const char* icon, const char* placeholderKey, float top, bool password) {
  const Size visible = Engine::current()->visibleSize();
  auto input = TextInputLayer::createInput({visible.width, kLineHeight}, icon, localized(placeholderKey));
  if (!input) return nullptr;
  input->setPosition(visible.width / 2, top - kLineHeight / 2);
  if (input->editBox()) {
    input->editBox()->setPasswordMode(password);
    // The server keeps names of up to 64 bytes and passwords of up to 128.
    input->editBox()->setMaxLength(password ? 64 : 32);
  }
  addChild(input);
  return input;
}

void LoginScene::addMessageLabel(float top) {
  const Size visible = Engine::current()->visibleSize();
  messageLabel_ = Label::create("", kMessageFontSize, kMessageColour);
  // A throwaway label measures the height of one line. The message box is two lines high, so a
  // centre one line below `top` puts its upper edge exactly at `top`.
  const float oneLine = Label::create("Ag", kMessageFontSize)->contentSize().height;
  messageLabel_->setBoxSize({visible.width - 160, 2 * oneLine});
  messageLabel_->setAlignment(HAlign::Centre, VAlign::Top);
  messageLabel_->setPosition(visible.width / 2, top - oneLine);
  messageLabel_->setName("message");
  addChild(messageLabel_);
}

// Both pages use this with their own action. Without a button the page counts as failed; without
// an indicator it still works, which is why the indicator is tested before each use.
void LoginScene::addButton(const char* titleKey, float centreY, void (LoginScene::*action)()) {
  const Size visible = Engine::current()->visibleSize();
  button_ = Image9SpriteButton::createButton({visible.width - 80, kButtonHeight}, "blue-btn.png", "blue-btn-press.png",
                                             localized(titleKey), {250, 250, 250, 255}, selector(this, action));
  if (!button_) return;
  button_->setPosition(visible.width / 2, centreY);
  button_->setName("submit");
  addChild(button_);
  indicator_ = ActivityIndicator::create();
  if (indicator_) {
    indicator_->setPosition(visible.width / 2, centreY + kButtonHeight / 2 + 50 + indicator_->getActivitySize().height / 2);
    addChild(indicator_);
  }
}

// Stacks the page downwards from the header: a gap of 80, the name line, 3, the password line, 25,
// the message box, 100, then the button. The message box keeps its place while empty, so a message
// never covers the button.
void LoginScene::buildLoginPage(float headerBottom) {
  nameInput_ = addInput("name.png", "LOGIN_SCENE_NAME_PLACEHOLDER", headerBottom - 80, false);
  if (!nameInput_) return;
  nameInput_->setName("name");
  const float passwordTop = nameInput_->position().y - kLineHeight / 2 - 3;
  passwordInput_ = addInput("password.png", "LOGIN_SCENE_PASSWORD_PLACEHOLDER", passwordTop, true);
  if (!passwordInput_) return;
  passwordInput_->setName("password");
  const float messageTop = passwordTop - kLineHeight - 25;
  addMessageLabel(messageTop);
  const float messageBottom = messageTop - messageLabel_->contentSize().height;
  addButton("LOGIN_SCENE_TITLE", messageBottom - 100 - kButtonHeight / 2, &LoginScene::loginClicked);
}

// The layout hangs from the size of the default head picture, so a picture of another height moves
// everything below it.
void LoginScene::buildRegisterPage(float headerBottom) {
  const Size visible = Engine::current()->visibleSize();
  headSprite_ = Sprite::create(getImagePathWidthName(account::headImageName(-1)));
  if (!headSprite_) return;
  const Size icon = headSprite_->contentSize();
  const float iconTop = headerBottom - 105;
  headSprite_->setPosition(visible.width / 2, iconTop - icon.height / 2);
  headSprite_->setName("head");
  addChild(headSprite_);
  // A button without pictures, as large as the icon and one layer above it, takes the taps. If it
  // cannot be made, the page still works with the default head.
  if (auto tapArea = ImageButton::createButton(icon, "", "", selector(this, &LoginScene::headClicked))) {
    tapArea->setPosition(headSprite_->position());
    tapArea->setName("head-button");
    addChild(tapArea, 1);
  }
  auto caption = Label::create(localized("REGISTER_HEAD_SELECT_TEXT"), 50, kCaptionColour);
  caption->setAnchorPoint({0.5f, 1});
  caption->setPosition(visible.width / 2, iconTop - icon.height - 10);
  addChild(caption);

  // The caption begins 10 below the icon and has to fit into the gap of 113 before the name line.
  const float iconBottom = iconTop - icon.height;
  nameInput_ = addInput("name.png", "LOGIN_SCENE_NAME_PLACEHOLDER", iconBottom - 113, false);
  if (!nameInput_) return;
  nameInput_->setName("name");
  // Set on the register page alone, so the login page never hears the edit events that start a
  // name check.
  nameInput_->setEditDelegate(this);
  const float passwordTop = nameInput_->position().y - kLineHeight / 2 - 3;
  passwordInput_ = addInput("password.png", "LOGIN_SCENE_PASSWORD_PLACEHOLDER", passwordTop, true);
  if (!passwordInput_) return;
  passwordInput_->setName("password");
  addMessageLabel(passwordTop - kLineHeight - 5);
  const float passwordCentre = passwordInput_->position().y;
  // Measured from the password line rather than from the message box: the button's upper edge lies
  // one line height plus 180 below that line's centre.
  addButton("LOGIN_SCENE_BTN_REGISTER", passwordCentre - kLineHeight - 180 - kButtonHeight / 2,
            &LoginScene::registerClicked);
}

void LoginScene::onEnter() {
  SceneBase2::onEnter();
  onScreen_ = true;
  // Back from the head icon page: show what was chosen there.
  if (headSprite_ && headChoice_->headIndex >= 0 && !headChoice_->headImage.empty()) {
    if (auto chosen = Sprite::create(getImagePathWidthName(headChoice_->headImage))) {
      // Swapping the frame keeps the sprite, its position and the tap area; if the chosen picture
      // cannot be loaded, the previous one stays.
      headSprite_->setFrame(chosen->frame());
    }
  }
}

void LoginScene::onExit() {
  // Off the screen no answer may reach the page, and the edit boxes ending their editing now
  // must not start a name check.
  onScreen_ = false;
  cancelTasks();
  SceneBase2::onExit();
}

// Empty tags are ignored by the manager, so this may be called at any time and more than once.
// Waiting ends here too, because a cancelled task brings no answer that would end it.
void LoginScene::cancelTasks() {
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) {
    manager->cancelTask(loginTag_);
    manager->cancelTask(registerTag_);
    manager->cancelTask(existTag_);
  }
  loginTag_.clear();
  registerTag_.clear();
  existTag_.clear();
  stopWaiting();
}

void LoginScene::stopWaiting() {
  busy_ = false;
  if (indicator_) indicator_->stopAnimating();
}

void LoginScene::showMessage(const std::string& key) {
  if (messageLabel_) messageLabel_->setText(key.empty() ? std::string() : localized(key));
}

void LoginScene::backClicked() {
  cancelTasks();
  goback(this, TouchPhase::Ended);
}

// The register page stays below the new login page, and answerSucceeded counts on that when it
// removes two levels.
void LoginScene::openLoginPage() { online::pushPage(create(LoginSceneLogin)); }

void LoginScene::headClicked() {
  // The selection page is handed the shared choice object, and onEnter reads it when the player
  // comes back.
  online::pushPage(RegInforSelectScene::create(headChoice_.get(), RegInforSelectHead, ""));
}

// The name is about to change, so a running check would report on an outdated one and write its
// message while the player types.
void LoginScene::editBoxEditingDidBegin(EditBox& box) {
  if (nameInput_ && &box == nameInput_->editBox() && !existTag_.empty()) {
    ExtendHttpProtocolAsyn::getInstance()->cancelTask(existTag_);
    existTag_.clear();
  }
}

void LoginScene::editBoxEditingDidEnd(EditBox& box) {
  if (!onScreen_ || !nameInput_ || &box != nameInput_->editBox()) return;
  startNameCheck();
}

void LoginScene::startNameCheck() {
  // The answer to a check also calls stopWaiting, so a check started during a registration would
  // clear busy_ too early and let the form be sent twice.
  if (busy_ || pageType_ != LoginSceneRegister) return;
  const std::string name = account::encodeInput(nameInput_->getEditText());
  if (name.empty()) return;
  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  manager->cancelTask(existTag_);
  existTag_ = newTag(kExistPrefix);
  const std::string url =
      getGlobalHostName() + "fcexist.action?username=" + ExtendHttpProtocolAsyn::urlescape1(name) + "&t=fcuser";
  // The name has already been through urlescape1, hence the final true. A refused check is dropped
  // silently, since the registration's own answer also reports a taken name.
  if (!manager->asynHttpGetTask(existTag_, this, url, nullptr, true)) existTag_.clear();
  // The old message may concern an earlier name.
  showMessage("");
}

void LoginScene::loginClicked() { submit(false); }

void LoginScene::registerClicked() { submit(true); }

void LoginScene::submit(bool registering) {
  if (busy_) return;
  // The button takes the touch before the lines hear it: the keyboard goes away here.
  for (TextInputLayer* line : {nameInput_.get(), passwordInput_.get()})
    if (line && line->editBox()) line->editBox()->endEditing();
  // Blank fields end the attempt without a message. The test comes after the editing has ended,
  // and ending it may already have started a name check.
  if (account::trimSpaces(nameInput_->getEditText()).empty() ||
      account::trimSpaces(passwordInput_->getEditText()).empty())
    return;
  const std::string name = account::encodeInput(nameInput_->getEditText());
  const std::string password = account::encodeInput(passwordInput_->getEditText());
  if (name.empty() || password.empty()) return showMessage("REGISTER_SCENE_INVALID_TEXT");

  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  // A reference, so that the lines below set and clear the member belonging to this kind of form.
  std::string& tag = registering ? registerTag_ : loginTag_;
  manager->cancelTask(tag);
  tag = newTag(registering ? kRegisterPrefix : kLoginPrefix);
  std::string url, body;
  // Base64 text needs no escaping inside a JSON string.
  if (registering) {
    // Ending the editing above may have started this check a moment ago; its answer would stop the
    // waiting and overwrite the form's message.
    manager->cancelTask(existTag_);
    existTag_.clear();
    // Local progress travels with the registration, because adoptSession afterwards replaces the
    // local score and guanka with those in the answer, or with 0 where they are missing.
    ScoreUtility* scores = ScoreUtility::getInstance();
    url = getGlobalHostName() + "fcregister.action?t=fcuser";
    body = "{\"name\":\"" + name + "\",\"pwd\":\"" + password + "\",\"head\":\"" +
           std::to_string(headChoice_->headIndex) + "\",\"guanka\":" + std::to_string(scores->getGuankaIndex()) +
           ",\"score\":" + std::to_string(scores->getScore()) + "}";
  } else {
    url = getGlobalHostName() + "fclogin.action?t=fcuser";
    body = "{\"name\":\"" + name + "\", \"pwd\":\"" + password + "\"}";
  }
  showMessage("");
  if (!manager->asynHttpPostTask(tag, this, url, body)) {
    tag.clear();
    return showMessage("REGISTER_SCENE_FAILURE");
  }
  // Set only after the task was accepted: a refused one brings no answer to reset it, and the
  // button would stay dead.
  busy_ = true;
  if (indicator_) indicator_->startAnimating();
}

void LoginScene::didReceiveResponseData(const std::string& tag, int code, const std::string& data, void*) {
  stopWaiting();
  const auto answer = parseServerAnswer(code, data);
  if (tag.find(kExistPrefix) != std::string::npos) {
    existTag_.clear();
    // A failed check stays silent, as the player can still register.
    if (!answer) return;
    const int status = answerStatus(*answer);
    showMessage(status == 0 ? "" : status == 1 ? "REGISTER_SCENE_USERNAME_EXIST" : "REGISTER_SCENE_INVALID_TEXT");
    return;
  }
  // busy_ lets one form run at a time, so clearing both tags loses nothing.
  loginTag_.clear();
  registerTag_.clear();
  if (!answer) return showMessage("REGISTER_SCENE_FAILURE");
  const int status = answerStatus(*answer);
  if (status == 0) {
    // Status 0 without a usable token still counts as a failure, and nothing has been stored then.
    if (!account::adoptSession(*answer)) return showMessage("REGISTER_SCENE_FAILURE");
    return answerSucceeded();
  }
  // The codes depend on the request: 1 means wrong credentials for a login but a taken name for a
  // name check, while a registration reports a taken name with 2.
  if (pageType_ == LoginSceneLogin && status == 1) return showMessage("REGISTER_SCENE_USERNAME_PWD_WRONG");
  if (pageType_ == LoginSceneRegister && status == 2) return showMessage("REGISTER_SCENE_USERNAME_EXIST");
  showMessage("REGISTER_SCENE_FAILURE");
}

void LoginScene::answerSucceeded() {
  Engine* engine = Engine::current();
  if (!engine) return;
  PageStack& pages = engine->pages();
  if (pageType_ == LoginSceneLogin) {
    // The login page and the register page under it go; the bottom page always stays.
    const int level = pages.levelOf(static_cast<Scene*>(parent()));
    // From level 3 this returns to level 1, removing login and register; from level 2 the maximum
    // keeps the target at 1 instead of 0. At level 1 nothing is popped.
    if (level > 1) (void)pages.popToLevel(std::max(1, level - 2), PageTransition::slideInFromLeft(kSlideSeconds));
    return;
  }
  scheduleOnce(
      "login.back",
      [this](float) {
        Engine* engine = Engine::current();
        // During the delay the player may have gone back or opened another page, so going back
        // happens only while this page is still the running one.
        if (engine && engine->runningPage() == parent()) goback(this, TouchPhase::Ended);
      },
      kSuccessBackDelay);
}

}  // namespace vorlane
