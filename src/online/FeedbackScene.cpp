/*
 * Builds the feedback page, posts the typed text and shows the outcome. layoutPage makes the
 * page's parts both at the start and after a resize, which carries the text, caret and editing
 * state over. busy_ and feedbackTag_ describe the one sending that may be under way: sendClicked
 * sets them, and the answer, the back button or leaving the screen clears them.
 */
#include "online/FeedbackScene.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "online/ServerAnswer.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {
constexpr const char* kFeedbackPrefix = "HtppUploadFeedback";
constexpr Color kHintColour{102, 102, 102, 255};
}  // namespace

Ref<Scene> FeedbackScene::createScene() { return makePageScene(create()); }

Ref<FeedbackScene> FeedbackScene::create() {
  auto page = makeRef<FeedbackScene>();
  if (!page->init()) return nullptr;
  return page;
}

// The manager holds this page as a bare pointer, so a running task must be cancelled before the
// object goes. An empty tag is ignored, and no manager is created just for this.
FeedbackScene::~FeedbackScene() {
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(feedbackTag_);
}

std::string FeedbackScene::localized(const std::string& key) const {
  return LocalizableUtil::getInstance()->getStringForKey(key);
}

bool FeedbackScene::init() { return SceneBase2::init(SceneSwitchSlideFromLeft) && layoutPage(); }

void FeedbackScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  // Made again for the new width; the text typed so far, its caret and a sending under way stay.
  const std::string typed = editor_ ? editor_->value() : std::string();
  const std::size_t caret = editor_ ? editor_->caret() : 0;
  const bool editing = editor_ && editor_->isEditing();
  // The hint and the white area have no members and are found by the names layoutPage gives them;
  // the names must agree, or old parts would stay under the new ones.
  for (Node* part : std::initializer_list<Node*>{header_.get(), childByName("hint"), childByName("feedback-area"),
                                                 editor_.get(), button_.get(), indicator_.get(), notice_.get()}) {
    if (part != nullptr) part->removeFromParent();
  }
  indicator_ = nullptr;
  if (!layoutPage()) return;
  editor_->setValue(typed);
  // The caret is an offset into the text, so it is restored after the text.
  editor_->setCaret(caret);
  if (editing) editor_->beginEditing();
  // The indicator is a new object and does not know of the sending that is still running.
  if (busy_ && indicator_) indicator_->startAnimating();
}

// Works from the top down, with each y taken from the part above. Fails when the header, button or
// notice cannot be made; a missing indicator is tolerated, hence the null tests elsewhere.
bool FeedbackScene::layoutPage() {
  const Size visible = Engine::current()->visibleSize();
  header_ = HeaderLayer::create();
  if (!header_) return false;
  header_->setTitle(localized("ME_PAGE_LIST_ITEM_FEEDBACK"));
  header_->setPosition(0, visible.height - header_->contentSize().height);
  header_->setBackSelector([this] { backClicked(); });
  addChild(header_, 10);

  float hintSize = kFontSize;
  // A width of 1080 gives 60 * 1080 / 1440 = 45.
  if (visible.width < 1440) hintSize = std::floor(kFontSize * visible.width / 1440);
  auto hint = Label::create(localized("FEEDBACK_INPUT_INDICATOR"), hintSize, kHintColour);
  hint->setWrapWidth(visible.width - 80);
  // Anchored at its top left corner, the hint grows downwards when it wraps, and the editor area
  // moves down by its height.
  hint->setAnchorPoint({0, 1});
  hint->setPosition(40, header_->position().y - 100);
  hint->setName("hint");
  addChild(hint);

  const float areaTop = hint->position().y - hint->contentSize().height - 25;
  const Size area{visible.width - 80, kEditorHeight};
  auto white = ColorLayer::create(kit::kWhite, area);
  white->setPosition(40, areaTop - area.height);
  white->setName("feedback-area");
  addChild(white);
  // A margin inside the white area keeps the text off its edges.
  constexpr float kInset = 24;
  // At a visible width of 1080 the white area is 1000 by 600 and the editor 952 by 552.
  editor_ = TextEditor::create({area.width - 2 * kInset, area.height - 2 * kInset}, kFontSize);
  editor_->setFontColor(kit::kTitleText);
  editor_->setPlaceholderColor(kit::kSeparatorGrey);
  editor_->setMaxBytes(kMaxFeedbackBytes);
  editor_->setPosition(40 + kInset, white->position().y + kInset);
  editor_->setName("feedback-editor");
  addChild(editor_, 1);

  // The button's upper edge lies 190 below the white area; the indicator further down uses that
  // gap, starting 30 above the button.
  const float buttonCentre = white->position().y - 190 - kButtonHeight / 2;
  button_ = Image9SpriteButton::createButton({visible.width - 80, kButtonHeight}, "blue-btn.png", "blue-btn-press.png",
                                             localized("FEEDBACK_BTN_SUBMIT"), {250, 250, 250, 255},
                                             selector(this, &FeedbackScene::sendClicked));
  if (!button_) return false;
  button_->setPosition(visible.width / 2, buttonCentre);
  button_->setName("send");
  addChild(button_);
  indicator_ = ActivityIndicator::create();
  if (indicator_) {
    indicator_->setPosition(visible.width / 2,
                            buttonCentre + kButtonHeight / 2 + 30 + indicator_->getActivitySize().height / 2);
    addChild(indicator_);
  }
  notice_ = InforNotifyLayer::create();
  if (!notice_) return false;
  addChild(notice_, kNoticeDepth);
  return true;
}

void FeedbackScene::sendClicked() {
  if (busy_ || editor_->value().empty()) return;
  // Made now if the start-up never made it.
  const std::string device = FcUserDefault::ensureDeviceId();
  const std::string url = getGlobalHostName() + "fcfeedback.action?userid=" +
                          ExtendHttpProtocolAsyn::urlescape1(device) + "&t=fcfeedback";
  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  // A fresh number for each sending keeps the manager from refusing the tag as a duplicate.
  feedbackTag_ = kFeedbackPrefix + std::to_string(manager->getUniqueNumber());
  if (!manager->asynHttpPostTask(feedbackTag_, this, url, editor_->value())) {
    // A refused task never calls back, so the tag is cleared here, and busy_ is set only once the
    // task has been accepted.
    feedbackTag_.clear();
    return showNotice(localized("REGISTER_SCENE_FAILURE"));
  }
  busy_ = true;
  if (indicator_) indicator_->startAnimating();
}

// The tag needs no check, because busy_ allows one sending at a time and a cancelled one is not
// reported.
void FeedbackScene::didReceiveResponseData(const std::string&, int code, const std::string& data, void*) {
  busy_ = false;
  feedbackTag_.clear();
  if (indicator_) indicator_->stopAnimating();
  const auto answer = parseServerAnswer(code, data);
  // An unusable answer or a missing status counts as a failure too, since an empty optional never
  // equals "0".
  const bool sent = answer && answerString(*answer, "status") == std::optional<std::string>("0");
  if (sent) editor_->setValue("");
  showNotice(localized(sent ? "Done" : "REGISTER_SCENE_FAILURE"));
}

void FeedbackScene::showNotice(const std::string& text) {
  const Rect area = editor_->worldRect();
  notice_->showText(text, {area.x + area.width / 2, area.y + area.height / 2}, false);
}

void FeedbackScene::backClicked() {
  // Cancelled before the page starts to leave, so a late answer cannot show a notice on the way
  // out.
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(feedbackTag_);
  feedbackTag_.clear();
  busy_ = false;
  goback(this, TouchPhase::Ended);
}

void FeedbackScene::onExit() {
  // The answer of a page that has gone would find nobody to show it to.
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(feedbackTag_);
  feedbackTag_.clear();
  busy_ = false;
  if (indicator_) indicator_->stopAnimating();
  SceneBase2::onExit();
}

}  // namespace vorlane
