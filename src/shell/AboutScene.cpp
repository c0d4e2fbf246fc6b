/*
 * Lays out the about page from top to bottom and hides a test panel behind repeated taps on the
 * icon. layoutPage() places the parts for the current visible size, and a size change removes them
 * and runs it again. The panel is built on first use and hands the typed number to a shared upload
 * service. That service is not owned by the page, so cleanup() cancels its work before the page
 * goes.
 */
#include "shell/AboutScene.h"

#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"
#include "host/HostBridge.h"
#include "online/ServerTestUploads.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "widgets/HeaderLayer.h"
#include "widgets/ImageButton.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/TextButton.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kIconGapBelowHeader = 200;
constexpr float kVersionGap = 15;
constexpr float kCopyrightGap = 40;
constexpr float kCopyright2Gap = 10;
constexpr float kSuggestionGap = 100;

std::string localized(const char* key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

}  // namespace

// Setup can fail, so it runs apart from construction, and a page that failed is dropped here
// before it gets a scene around it.
Ref<Scene> AboutScene::createScene() {
  auto page = makeRef<AboutScene>();
  if (!page->initPage()) return nullptr;
  return makePageScene(page);
}

// Accepts the page itself or a scene that holds it as a direct child; deeper nodes are not
// searched.
AboutScene* AboutScene::findIn(Node* scene) {
  if (scene == nullptr) return nullptr;
  if (auto* page = dynamic_cast<AboutScene*>(scene)) return page;
  for (const Ref<Node>& child : scene->children())
    if (auto* page = dynamic_cast<AboutScene*>(child.get())) return page;
  return nullptr;
}

// Plain text replacement rather than formatting: only the first "%d" changes and other percent
// signs in a translation stay as they are. "2001-%d" with 2030 gives "2001-2030", and a text
// without "%d" comes back unchanged.
std::string AboutScene::copyrightText(const std::string& format, int year) {
  std::string text = format;
  if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(year));
  return text;
}

int AboutScene::currentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 1970;
  // tm_year counts from 1900, so 130 means 2030.
  return local.tm_year + 1900;
}

// The notice layer is added here and not in layoutPage(), so a size change leaves it in place.
bool AboutScene::initPage() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  setName("about");
  if (!layoutPage()) return false;
  notifyLayer_ = InforNotifyLayer::create();
  if (notifyLayer_) addChild(notifyLayer_, static_cast<int>(kNoticeDepth));
  return true;
}

void AboutScene::visibleSizeDidChange() {
  SceneBase2::visibleSizeDidChange();
  // Made again for the new size; the test panel keeps whether it shows and what was typed.
  const bool panelShown = testPanel_ && testPanel_->isVisible();
  // Read before the parts are removed, since the field is rebuilt from nothing below.
  const std::string typed = numberField_ ? numberField_->value() : std::string();
  for (Node* part : std::initializer_list<Node*>{header_.get(), icon_.get(), iconButton_.get(), version_.get(),
                                                 copyright_.get(), copyright2_.get(), suggestion_.get(),
                                                 testPanel_.get()}) {
    if (part != nullptr) part->removeFromParent();
  }
  // iconClicked() takes a null panel as the sign to build one; a pointer left here would make it
  // toggle a panel that is no longer in the tree.
  testPanel_ = nullptr;
  numberField_ = nullptr;
  layoutPage();
  if (panelShown) {
    // The builder leaves the panel hidden, so it has to be shown again explicitly.
    buildTestPanel();
    testPanel_->setVisible(true);
    numberField_->setValue(typed);
  }
}

bool AboutScene::layoutPage() {
  const Size visible = Engine::current()->visibleSize();
  const float s = visible.width < 1440 ? visible.width / 1440 : 1.0f;
  // Sizes are cut to whole numbers after scaling: at a width of 720 the scale is 0.5 and size 45
  // becomes 22, not 22.5.
  const auto fontSize = [s](float size) { return std::trunc(size * s); };

  header_ = HeaderLayer::create();
  // The header is the one part the page cannot do without; a missing icon only moves the texts up.
  if (!header_) return false;
  header_->setTitle(localized("SETTING_NAME_ABOUT"));
  header_->setBackSelector([this] { goback(this, TouchPhase::Ended); });
  header_->setPosition(0, visible.height - header_->contentSize().height);
  addChild(header_, 2);

  // Each item hangs below the previous one: y is the bottom of what is placed so far.
  float y = header_->position().y - kIconGapBelowHeader;
  icon_ = Sprite::create(getImagePathWidthName("icon.png"));
  if (icon_) {
    icon_->setName("icon");
    icon_->setScale(2);
    // The content size does not include the scale, so it is doubled by hand here and for the
    // button's width.
    const float h = icon_->contentSize().height * 2;
    icon_->setPosition(visible.width / 2, y - h / 2);
    addChild(icon_, 1);
    // The button covers the icon as drawn and lies one level above it, which is what makes the
    // picture take taps.
    iconButton_ = ImageButton::createButton({icon_->contentSize().width * 2, h}, "", "", [this] { iconClicked(); });
    if (iconButton_) {
      iconButton_->setName("icon-button");
      iconButton_->setPosition(icon_->position());
      addChild(iconButton_, 2);
    }
    y -= h;
  }

  // Places a text under the previous one and moves y down to its lower edge. With y at 1000, a gap
  // of 15 and a text 60 high, the centre lands at 955 and y becomes 925. Since y is captured by
  // reference, the order of the calls below is the order on the page.
  const auto below = [&](const std::string& text, float gap, float size, Color colour, const char* name) {
    auto label = Label::create(text, fontSize(size), colour);
    label->setName(name);
    label->setAlignment(HAlign::Centre);
    label->setWrapWidth(visible.width - 100);
    // Measured after the wrap width is set, because a text that breaks into several lines is
    // taller and pushes the next ones further down.
    const float h = label->contentSize().height;
    label->setPosition(visible.width / 2, y - gap - h / 2);
    addChild(label, 1);
    y -= gap + h;
    return label;
  };
  version_ = below(HostBridge::getAppVersionName(), kVersionGap, 54, kVersionColour, "version");
  copyright_ = below(copyrightText(localized("ABOUT_COPYRIGHT"), currentYear()), kCopyrightGap, 45, kVersionColour,
                     "copyright");
  copyright2_ = below(localized("ABOUT_COPYRIGHT2"), kCopyright2Gap, 45, kVersionColour, "copyright2");
  suggestion_ = below(localized("ABOUT_SUGGESTION"), kSuggestionGap, 60, {102, 102, 102, 255}, "suggestion");
  return true;
}

Node* AboutScene::iconButton() const { return iconButton_.get(); }

// Callers must make sure there is no panel yet: this always adds a new one to the page and leaves
// it hidden.
void AboutScene::buildTestPanel() {
  const Size visible = Engine::current()->visibleSize();
  testPanel_ = ColorLayer::create(kTestPanelColour, {visible.width, kTestPanelHeight});
  testPanel_->setName("test-panel");
  testPanel_->setVisible(false);
  // A touch on the strip's grey stays on the strip.
  auto swallow = TouchListener::create();
  swallow->swallowsTouches = true;
  // A hidden panel stays in the tree with its listener, so without the visibility test it would
  // still swallow touches meant for the page.
  swallow->onBegan = [this](const Touch& touch) {
    return testPanel_->isVisibleInTree() && testPanel_->hitTest(touch.location);
  };
  testPanel_->addTouchListener(swallow);
  addChild(testPanel_, 3);

  if (auto field = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("textfield_bg.png"))) {
    field->setContentSize({visible.width - 40, 200});
    field->setPosition(visible.width / 2, 300);
    testPanel_->addChild(field);
  }
  // The field fills the left half of its background: at a width of 1440 it is 660 wide around 360,
  // so it runs from 30 to 690, inside a background from 20 to 1420.
  numberField_ = EditBox::create({(visible.width - 40) / 2 - 40, 200}, 64);
  numberField_->setName("test-number");
  numberField_->setInputMode(EditBox::InputMode::Digits);
  numberField_->setMaxLength(6);
  numberField_->setFontColor(kVersionColour);
  numberField_->setPlaceholder("0");
  numberField_->setIgnoresAnchorForPosition(false);
  numberField_->setAnchorPoint({0.5f, 0.5f});
  numberField_->setPosition(visible.width / 4, 300);
  testPanel_->addChild(numberField_, 1);

  // The panel is for whoever runs the server: its words are not translated.
  const auto button = [this](const char* title, float x, Selector action) {
    auto b = TextButton::createButton({280, 160}, title, kit::kOkButtonBackground, kit::kOkButtonText, 70,
                                      [action = std::move(action)](Node*) { action(); });
    if (!b) return;
    b->setName(title);
    b->setPosition(x, 120);
    testPanel_->addChild(b, 1);
  };
  button("GuanKa", 180, [this] { guankaUpload(); });
  button("Score", 500, [this] { scoreUpload(); });
}

// Counts quick taps and toggles the panel on the one numbered kTapsToToggle. Times are cut to
// whole seconds, so taps at 4.9 and 6.1 count as 2 apart. A longer pause makes the current tap the
// first of a new series.
void AboutScene::iconClicked() {
  const long second = static_cast<long>(Engine::current()->now());
  if (second - lastTapSecond_ > kTapGapSeconds) {
    tapCount_ = 1;
  } else if (tapCount_ >= kTapsToToggle - 1) {
    tapCount_ = 0;
    if (!testPanel_) buildTestPanel();
    testPanel_->setVisible(!testPanel_->isVisible());
    // Editing is ended when the panel hides, so that input does not go on in a field nobody can
    // see.
    if (!testPanel_->isVisible() && numberField_) numberField_->endEditing();
  } else {
    ++tapCount_;
  }
  // Updated on every tap, so the pause is measured from the previous tap and not from the start of
  // the series.
  lastTapSecond_ = second;
}

// The field exists only once the panel has been built; before that there is no number to send. The
// text goes on as typed, without being converted here.
void AboutScene::guankaUpload() {
  if (numberField_) ServerTestUploads::shared().guankaUpload(numberField_->value());
}

void AboutScene::scoreUpload() {
  if (numberField_) ServerTestUploads::shared().scoreUpload(numberField_->value());
}

void AboutScene::cleanup() {
  // An answer that comes after the page has gone has nobody to tell.
  ServerTestUploads::shared().cancel();
  SceneBase2::cleanup();
}

}  // namespace vorlane
